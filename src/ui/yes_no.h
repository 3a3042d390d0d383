// SPDX-License-Identifier: MIT
// The yes/no dialog.
#pragma once

#include <string_view>

// Asks a question in a box with the buttons yes ("Ja") and no ("Nej"); 1 for yes, 0 for no. On
// return the box is gone, the pointer is shown and free on the whole screen.
int askYesNo(std::string_view question);
