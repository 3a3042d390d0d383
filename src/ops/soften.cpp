// SPDX-License-Identifier: MIT
// The soften filter: each cell moved towards the average colour of its neighbourhood.
#include "ops/soften.h"

#include <cstdint>
#include <vector>

#include "core/numbers.h"
#include "core/palette_table.h"

namespace {

// The softened red, green and blue of every cell, three bytes a cell, column by column.
struct ChannelBuffer {
    int height = 0;
    std::vector<std::uint8_t> values;

    std::uint8_t& at(int x, int y, int c) { return values[(static_cast<std::size_t>(x) * height + y) * 3 + c]; }
};

// Channel c of cell (x, y) moved by the strength towards the rounded average of its neighbourhood.
int softenedComponent(const Picture& picture, const PaletteTable& palette, int x, int y, int c, float strength) {
    auto component = [&](int colour) { return static_cast<int>(palette[3 * colour + c]); };
    int centre = component(picture.at(x, y));
    int sum = 0, count = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || nx > picture.width - 1 || ny < 0 || ny > picture.height - 1) continue;
            ++count;
            sum += component(picture.at(nx, ny));
        }
    int average = roundToInt(static_cast<double>(sum) / count);
    int difference = average - centre;
    // In double the product with the single-precision strength is exact, so the rounding sees the
    // true value: at 1 % a difference of 50 gives just under 0.5 and stays put.
    return roundToInt(centre + difference * static_cast<double>(strength));
}

}  // namespace

Picture softenedPicture(const Picture& picture, const PaletteTable& palette, float strength) {
    int w = picture.width, h = picture.height;
    ChannelBuffer softened{h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)};
    // Every average sees the colours from before the filter.
    for (int c = 0; c < 3; ++c)
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                softened.at(x, y, c) =
                    static_cast<std::uint8_t>(softenedComponent(picture, palette, x, y, c, strength));

    Picture result = picture;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            result.at(x, y) = static_cast<std::int16_t>(
                nearestColourIn(palette, softened.at(x, y, 0), softened.at(x, y, 1), softened.at(x, y, 2)));
    return result;
}
