// SPDX-License-Identifier: MIT
// The picture's storage rule.
#include "core/picture.h"

void allocatePicture(Picture& picture, int width, int height) {
    picture.width = width;
    picture.height = height;
    picture.cells.assign(static_cast<std::size_t>(width + 1) * (height + 1), 0);
}
