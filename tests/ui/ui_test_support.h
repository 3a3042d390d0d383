// SPDX-License-Identifier: MIT
// Probes shared by the dialog and menu tests: the pointer's range and the screen's pixels.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/screen_layout.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/mouse.h"

inline std::ostream& operator<<(std::ostream& out, const PointerBox& r) {
    return out << "(" << r.xMin << ", " << r.yMin << ")-(" << r.xMax << ", " << r.yMax << ")";
}

// The range the driver keeps the pointer in, found by pushing the pointer into both far corners;
// the pointer is put back where it was.
inline PointerBox pointerRange() {
    PointerDevice kept = driverPointer();
    setPointerPosition(-32000, -32000);
    PointerDevice low = driverPointer();
    setPointerPosition(32000, 32000);
    PointerDevice high = driverPointer();
    setPointerPosition(kept.x, kept.y);
    return {low.x, low.y, high.x, high.y};
}

inline int pixelOf(const std::vector<std::uint8_t>& screen, int x, int y) { return screen[y * screenWidth + x]; }

// How many pixels outside the rectangle differ between two screens.
inline int changesOutside(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int x1, int y1,
                          int x2, int y2) {
    int changed = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if ((x < x1 || x > x2 || y < y1 || y > y2) && pixelOf(a, x, y) != pixelOf(b, x, y)) ++changed;
    return changed;
}
