// SPDX-License-Identifier: MIT
// Lifting a rectangle of cells out of a picture and dropping it at another place.
#include "ops/move.h"

LiftedBlock liftBlock(const Picture& picture, const CellBox& area) {
    LiftedBlock lifted{{}, picture};
    allocatePicture(lifted.block, area.width(), area.height());
    for (int i = 0; i < lifted.block.width; ++i)
        for (int j = 0; j < lifted.block.height; ++j) {
            lifted.block.at(i, j) = picture.at(area.x1 + i, area.y1 + j);
            lifted.rest.at(area.x1 + i, area.y1 + j) = 0;
        }
    return lifted;
}

Picture droppedBlock(const Picture& picture, const Picture& block, int x, int y) {
    Picture dropped = picture;
    for (int i = 0; i < block.width; ++i)
        for (int j = 0; j < block.height; ++j) dropped.at(x + i, y + j) = block.at(i, j);
    return dropped;
}
