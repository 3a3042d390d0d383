// SPDX-License-Identifier: MIT
// Lifting a rectangle of cells out of a picture and dropping it at another place.
#pragma once

#include "core/picture.h"

// A block of cells taken out of a picture, and the picture without them.
struct LiftedBlock {
    Picture block;
    Picture rest;  // the picture with the block's cells at 0
};

// The cells of columns x1..x2 and rows y1..y2 (inside the picture), lifted out.
LiftedBlock liftBlock(const Picture& picture, int x1, int y1, int x2, int y2);

// The picture with the block's cells written from column x, row y on (the block inside it).
Picture droppedBlock(const Picture& picture, const Picture& block, int x, int y);
