// SPDX-License-Identifier: MIT
// Offsetting a picture by half its size, wrapping round.
#include "ops/offset.h"

Picture offsetByHalf(const Picture& picture) {
    int w = picture.width, h = picture.height;
    Picture offset = picture;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) offset.at((x + w / 2) % w, (y + h / 2) % h) = picture.at(x, y);
    return offset;
}
