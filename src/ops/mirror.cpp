// SPDX-License-Identifier: MIT
// Mirroring a picture left to right.
#include "ops/mirror.h"

#include <utility>

#include "core/numbers.h"

Picture mirroredPicture(const Picture& picture) {
    Picture mirrored = picture;
    int w = mirrored.width;
    // Rounding half to even: an odd width either swaps its middle column with itself or leaves it.
    int half = roundToInt(w / 2.0);
    for (int y = 0; y < mirrored.height; ++y)
        for (int x = 0; x < half; ++x) std::swap(mirrored.at(x, y), mirrored.at(w - 1 - x, y));
    return mirrored;
}
