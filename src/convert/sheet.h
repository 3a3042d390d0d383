// SPDX-License-Identifier: MIT
// Several pictures together: laid in a grid as one sprite sheet, or as the frames of an animated
// GIF, in one palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/png_codec.h"

// How a sheet is laid out.
struct SheetLayout {
    int columns = 0;  // pictures a row; 0 for as square a grid as the count allows
    int spacing = 0;  // pixels of colour 0 between neighbouring cells
};

// The sheet: cells of the largest picture's size, row by row from the top left, each picture at
// its cell's top left and colour 0 where no picture is. The pictures share the first one's
// palette and transparency. An empty picture when the sheet would be larger than largestSide.
IndexedPng sheetOf(const std::vector<IndexedPng>& pictures, const SheetLayout& layout, int largestSide);

// How an animation plays.
struct AnimationTiming {
    int delayMilliseconds = 100;  // each frame's, kept in hundredths of a second
    int loopCount = 0;            // the count the GIF records; 0 plays for ever
};

// The delay a GIF keeps for the milliseconds asked: hundredths of a second, rounded to the
// nearest (ties to even), and never 0 unless 0 is asked, since 0 would play as fast as a viewer
// allows. In milliseconds.
int gifDelayMilliseconds(int milliseconds);

// The bytes of an animated GIF (GIF89a) of the frames, one image each on a screen of the largest
// frame's size, in the first frame's palette with colour 0 transparent; each frame is cleared
// before the next. Empty when giflib fails.
std::vector<std::uint8_t> animatedGif(const std::vector<IndexedPng>& frames, const AnimationTiming& timing);
