// SPDX-License-Identifier: MIT
// Cropping a picture to a rectangle.
#include "ops/crop.h"

Picture croppedPicture(const Picture& picture, int x1, int y1, int x2, int y2) {
    Picture cropped;
    allocatePicture(cropped, x2 - x1 - 1, y2 - y1 - 1);
    for (int x = 0; x < cropped.width; ++x)
        for (int y = 0; y < cropped.height; ++y) cropped.at(x, y) = picture.at(x1 + 1 + x, y1 + 1 + y);
    return cropped;
}
