// SPDX-License-Identifier: MIT
// Lifting a rectangle of cells out of a picture and dropping it at another place.
#include "ops/move.h"

LiftedBlock liftBlock(const Picture& picture, int x1, int y1, int x2, int y2) {
    LiftedBlock lifted{{}, picture};
    allocatePicture(lifted.block, x2 - x1 + 1, y2 - y1 + 1);
    for (int i = 0; i < lifted.block.width; ++i)
        for (int j = 0; j < lifted.block.height; ++j) {
            lifted.block.at(i, j) = picture.at(x1 + i, y1 + j);
            lifted.rest.at(x1 + i, y1 + j) = 0;
        }
    return lifted;
}

Picture droppedBlock(const Picture& picture, const Picture& block, int x, int y) {
    Picture dropped = picture;
    for (int i = 0; i < block.width; ++i)
        for (int j = 0; j < block.height; ++j) dropped.at(x + i, y + j) = block.at(i, j);
    return dropped;
}
