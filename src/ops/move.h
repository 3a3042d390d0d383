// SPDX-License-Identifier: MIT
// Lifting a rectangle of cells out of a picture and dropping it at another place.
#pragma once

#include "core/picture.h"

// A block of cells taken out of a picture, and the picture without them.
struct LiftedBlock {
    Picture block;
    Picture rest;  // the picture with the block's cells at 0
};

// The cells of an area (inside the picture), lifted out.
LiftedBlock liftBlock(const Picture& picture, const CellBox& area);

// The picture with the block's cells written from column x, row y on (the block inside it).
Picture droppedBlock(const Picture& picture, const Picture& block, int x, int y);
