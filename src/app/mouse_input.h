// SPDX-License-Identifier: MIT
// The main loop's mouse handling: what a press does where, on the reading just taken.
#pragma once

// One pass of mouse handling on the reading just taken; called by the main loop.
void handleMouse();
