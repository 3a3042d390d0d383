// SPDX-License-Identifier: MIT
// Turning a picture upside down.
#include "ops/flip.h"

Picture flippedPicture(const Picture& picture) {
    Picture flipped = picture;
    int h = picture.height;
    for (int x = 0; x < picture.width; ++x)
        for (int y = 0; y < h; ++y) flipped.at(x, h - 1 - y) = picture.at(x, y);
    return flipped;
}
