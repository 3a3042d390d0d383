// SPDX-License-Identifier: MIT
// Turning a picture a quarter round.
#include "ops/rotate.h"

Picture rotatedPicture(const Picture& picture) {
    int w = picture.width, h = picture.height;
    Picture rotated;
    allocatePicture(rotated, h, w);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) rotated.at(h - 1 - y, x) = picture.at(x, y);
    return rotated;
}
