// SPDX-License-Identifier: MIT
// The splash picture shown during start-up.
#pragma once

#include <string_view>

// Shows a screen memory image with its palette until a key, a mouse button or 3 seconds.
void showSplash(std::string_view name);
