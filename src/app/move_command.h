// SPDX-License-Identifier: MIT
// The " Flyt" command: moving the selected area with the arrow keys.
#pragma once

// Lifts the cells inside the selection outline, slides them with the arrow keys and drops them
// on Enter; the dispatcher runs it for " Flyt" while an area is selected.
void moveSelection();
