// SPDX-License-Identifier: MIT
// Changing a picture's size without scaling it.
#include "ops/resize.h"

#include <algorithm>

Picture resizedPicture(const Picture& picture, int newWidth, int newHeight) {
    Picture resized;
    allocatePicture(resized, newWidth, newHeight);
    // The smaller of each side keeps the copy inside both pictures: 100 × 50 resized to 60 × 80
    // copies 60 × 50 cells, leaving rows 50..79 as allocatePicture made them.
    int keepW = std::min(picture.width, newWidth);
    int keepH = std::min(picture.height, newHeight);
    for (int x = 0; x < keepW; ++x)
        for (int y = 0; y < keepH; ++y) resized.at(x, y) = picture.at(x, y);
    return resized;
}
