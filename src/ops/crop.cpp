// SPDX-License-Identifier: MIT
// Cropping a picture to a rectangle.
#include "ops/crop.h"

Picture croppedPicture(const Picture& picture, const CellBox& area) {
    Picture cropped;
    allocatePicture(cropped, area.width(), area.height());
    for (int x = 0; x < cropped.width; ++x)
        for (int y = 0; y < cropped.height; ++y) cropped.at(x, y) = picture.at(area.x1 + x, area.y1 + y);
    return cropped;
}
