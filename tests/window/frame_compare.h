// SPDX-License-Identifier: MIT
// Comparing what the window shows with the headless frame, and pictures of the differences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "window/headless_run.h"
#include "window/x_session.h"

struct FrameComparison {
    bool fits = false;  // the window holds the frame at a whole scale
    int scale = 0;
    int differing = 0;  // frame pixels that differ, or whose square in the window is not one colour
    int firstX = -1, firstY = -1;
    std::vector<std::uint32_t> seen;  // the window scaled back to 320 × 200, 0xRRGGBB
    std::vector<std::uint8_t> state;  // per frame pixel: 0 same, 1 differs, 2 under the pointer

    bool matches() const { return fits && differing == 0; }
};

// Scales the window back down by the frame's whole factor (the frame centred in it, bars
// around) and compares it pixel for pixel with the expected frame; the pointer's rectangle is
// left out in both, since only the window draws the pointer.
FrameComparison compareWithFrame(const WindowImage& window, const ExpectedFrame& expected);

// Writes base.expected.png, base.seen.png and base.diff.png (differences red, the pointer's
// rectangle blue, the rest the expected frame darkened); false when a file cannot be written.
bool writeComparison(const std::string& base, const FrameComparison& comparison, const ExpectedFrame& expected);

// Writes 0xRRGGBB pixels as a PNG file.
bool writeRgbPng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels);
