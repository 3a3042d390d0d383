// SPDX-License-Identifier: MIT
// Palette edits that keep the picture's look, and the ramp.
#include "ops/palette_order.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Moves palette entries while rewriting the picture's indices to match, so the cells keep their
// colours, and blends a ramp between two entries. Maps run from old index to new; a swap or sort
// starts from the identity, so entries outside it stay put, and returns its map with the result.
// The ramp changes colours only, so cells using its inner entries change their look.
IndexMap identityMap() {
    IndexMap map{};
    std::iota(map.begin(), map.end(), 0);
    return map;
}

// Integer weights adding up to 1000 keep ties exact; white gives 255,000.
int lightness(const PaletteTable& palette, int entry) {
    return 299 * palette[3 * entry] + 587 * palette[3 * entry + 1] + 114 * palette[3 * entry + 2];
}

// The picture with every cell's index taken through the map.
Picture remapped(const Picture& picture, const IndexMap& map) {
    Picture out = picture;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = static_cast<std::int16_t>(map[out.at(x, y) & 0xFF]);
    return out;
}

// numerator / denominator to the nearest integer, ties to the even one; both at least 0. Exact,
// where a real's quotient could land a hair beside a tie.
int nearestQuotient(int numerator, int denominator) {
    int quotient = numerator / denominator, twiceRest = 2 * (numerator % denominator);
    // 5 / 2 is a tie and stays at the even 2, while 7 / 2 goes from 3 up to 4.
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 == 1)) ++quotient;
    return quotient;
}

}  // namespace

RemappedPicture swappedEntries(const ColouredPicture& coloured, int a, int b) {
    IndexMap map = identityMap();
    std::swap(map[a], map[b]);
    PaletteTable palette = coloured.palette;
    for (int c = 0; c < 3; ++c) std::swap(palette[3 * a + c], palette[3 * b + c]);
    return {{remapped(coloured.picture, map), palette}, map};
}

RemappedPicture sortedByLightness(const ColouredPicture& coloured, int low, int high) {
    std::vector<int> order(high - low + 1);
    std::iota(order.begin(), order.end(), low);
    // Stable, so equally light entries keep their order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return lightness(coloured.palette, a) < lightness(coloured.palette, b);
    });
    IndexMap map = identityMap();
    PaletteTable palette = coloured.palette;
    for (int place = low; place <= high; ++place) {
        int from = order[place - low];
        // order lists old entries by new place, and the map is its inverse: order {2, 3, 1} from
        // place 1 sends 2 to 1, 3 to 2 and 1 to 3.
        map[from] = place;
        // Reads the original palette, since the copy is already partly overwritten.
        for (int c = 0; c < 3; ++c) palette[3 * place + c] = coloured.palette[3 * from + c];
    }
    return {{remapped(coloured.picture, map), palette}, map};
}

PaletteTable rampedPalette(const PaletteTable& palette, int low, int high) {
    PaletteTable ramped = palette;
    int span = high - low;
    // The ends stay as they are, and with nothing between them the loop never divides by a span of
    // 0.
    for (int entry = low + 1; entry < high; ++entry)
        for (int c = 0; c < 3; ++c) {
            // From 10 to 20 over a span of 4, the first step is 50 / 4, giving 12, and the third
            // 70 / 4, giving 18.
            int from = palette[3 * low + c], to = palette[3 * high + c];
            ramped[3 * entry + c] =
                static_cast<std::uint8_t>(nearestQuotient(from * (high - entry) + to * (entry - low), span));
        }
    return ramped;
}

std::array<bool, 256> usedEntries(const Picture& picture) {
    std::array<bool, 256> used{};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) used[picture.at(x, y) & 0xFF] = true;
    return used;
}
