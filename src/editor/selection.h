// SPDX-License-Identifier: MIT
// The selection rectangle as the commands use it: its outline, the area inside it, and whether
// it still fits the picture.
#pragma once

#include "core/picture.h"

// The rectangle the select tool dragged, outline cells included.
CellBox selectionOutline();
// The selected area: the cells strictly inside the outline.
CellBox selectedArea();
// Whether the whole outline lies inside the picture with at least one cell inside it; crop, move
// and the size changes call it before trusting the rectangle.
bool selectionFitsPicture();
