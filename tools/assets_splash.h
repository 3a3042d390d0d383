// SPDX-License-Identifier: MIT
// The title picture shown at start-up: a small evening scene with the name and the version.
#pragma once

#include <cstdint>
#include <vector>

#include "asset_sources.h"
#include "state/editor_state.h"

namespace assets {

// The splash as the screen shows it: 320 × 200 colour indices row by row and its own palette.
struct SplashPicture {
    std::vector<std::uint8_t> pixels;
    PaletteTable palette{};
};

// Composes the splash from the letter shapes of splash.txt (maps titled "big V", "small 9", ...,
// '.' empty and 'X' ink) and the sample pictures, which stand in the scene.
Reading<SplashPicture> composeSplash(const std::vector<PixelMap>& letters, const std::vector<SamplePicture>& samples);

// The legend of the letter shapes.
Legend letterLegend();

}  // namespace assets
