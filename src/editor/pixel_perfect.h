// SPDX-License-Identifier: MIT
// The pixel-perfect pencil (P): a stroke that turns a corner by a step to the side and a step
// down leaves a diagonal, not an L.
#pragma once

#include "core/picture.h"

// Starts the record of a new stroke: no cells yet, and with the mode on the picture as the stroke
// finds it.
void startPixelPerfectStroke();
// After the pencil went through a cell (and its mirror images) with the mode on: when the
// stroke's last three cells form an L, the corner and its images get back the colour they had
// before the stroke, and the corner no longer counts among the stroke's cells.
void followPixelPerfectStroke(CellPosition cell);
