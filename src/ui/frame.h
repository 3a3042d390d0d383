// SPDX-License-Identifier: MIT
// Bevelled frames and the timed message box.
#pragma once

#include <string_view>

// Draws the grooved frame whose outline runs from (x, y) to (x + w, y + h) in colour c, with
// c - 1 and c + 1 for the bevel.
void drawFrame(int x, int y, int w, int h, int colour);

// Shows one or two centred lines in a box for some seconds or until a key, then puts back what
// was under the box. The pointer is left alone.
void showMessage(std::string_view line1, std::string_view line2, int colour, float seconds);
// Shows one centred line in the same box until a key or a mouse button, then puts back what was
// under the box; the key is used up and the button's release waited for. The pointer is left alone.
void showNotice(std::string_view line, int colour);
