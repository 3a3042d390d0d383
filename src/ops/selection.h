// SPDX-License-Identifier: MIT
// The selection rectangle as crop and move may use it.
#pragma once

// Whether the whole selection rectangle, outline included, lies inside the picture with at least
// one cell inside the outline; crop, move and resize call it before trusting the rectangle.
bool selectionFitsPicture();
