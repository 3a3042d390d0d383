// SPDX-License-Identifier: MIT
// The palette edits on their own: a swap and a sort move colours with their cells, so every cell
// shows the red, green and blue it showed before; a ramp grades a range between its ends.
#include "ops/palette_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A palette of distinct colours whose lightness does not follow the index, with two entries
// (12 and 14) equally light.
PaletteTable mixedPalette() {
    PaletteTable palette{};
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<std::uint8_t>((i * 37) % 64);
        palette[3 * i + 1] = static_cast<std::uint8_t>((i * 11) % 64);
        palette[3 * i + 2] = static_cast<std::uint8_t>((i * 53) % 64);
    }
    for (int c = 0; c < 3; ++c) palette[3 * 14 + c] = palette[3 * 12 + c];
    return palette;
}

Picture pictureOf(int w, int h, const std::vector<int>& cells) {
    Picture picture;
    allocatePicture(picture, w, h);
    for (int i = 0; i < w * h; ++i) picture.at(i % w, i / w) = static_cast<std::int16_t>(cells[i]);
    return picture;
}

// Every cell's colour as the palette shows it, row by row.
std::vector<int> shownColours(const ColouredPicture& coloured) {
    std::vector<int> shown;
    for (int y = 0; y < coloured.picture.height; ++y)
        for (int x = 0; x < coloured.picture.width; ++x) {
            int i = coloured.picture.at(x, y);
            shown.push_back(coloured.palette[3 * i] << 12 | coloured.palette[3 * i + 1] << 6 | coloured.palette[3 * i + 2]);
        }
    return shown;
}

int lightnessOf(const PaletteTable& p, int i) { return 299 * p[3 * i] + 587 * p[3 * i + 1] + 114 * p[3 * i + 2]; }

// Every index of 10..17, the ends included, and indices outside it on either side.
const ColouredPicture sample{pictureOf(5, 3, {10, 11, 12, 13, 14, 15, 16, 17, 9, 18, 0, 255, 12, 14, 17}),
                             mixedPalette()};

TEST(PaletteOrderTest, ASwapExchangesTwoEntriesAndThePictureLooksTheSame) {
    for (auto [a, b] : {std::pair{10, 17}, {17, 10}, {0, 255}, {12, 14}, {13, 200}}) {
        RemappedPicture swapped = swappedEntries(sample, a, b);
        EXPECT_EQ(shownColours(swapped.coloured), shownColours(sample)) << a << " and " << b;
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(swapped.coloured.palette[3 * a + c], sample.palette[3 * b + c]);
            EXPECT_EQ(swapped.coloured.palette[3 * b + c], sample.palette[3 * a + c]);
        }
        EXPECT_EQ(swapped.moved[a], b);
        EXPECT_EQ(swapped.moved[b], a);
    }
}

TEST(PaletteOrderTest, ASortOrdersTheRangeByLightnessKeepsTiesAndThePictureLooksTheSame) {
    RemappedPicture sorted = sortedByLightness(sample, 10, 17);
    EXPECT_EQ(shownColours(sorted.coloured), shownColours(sample));
    for (int i = 10; i < 17; ++i)
        EXPECT_LE(lightnessOf(sorted.coloured.palette, i), lightnessOf(sorted.coloured.palette, i + 1)) << i;
    // The two equally light entries keep their order, and the entries outside stay where they are.
    EXPECT_LT(sorted.moved[12], sorted.moved[14]);
    for (int i : {0, 9, 18, 255}) EXPECT_EQ(sorted.moved[i], i);
    for (int i = 0; i < 768; ++i) {
        if (i / 3 < 10 || i / 3 > 17) {
            EXPECT_EQ(sorted.coloured.palette[i], sample.palette[i]) << i / 3;
        }
    }
    // Sorted once, a second sort moves nothing.
    EXPECT_EQ(sortedByLightness(sorted.coloured, 10, 17).coloured.palette, sorted.coloured.palette);
}

struct RampCase {
    std::string name;
    int low, high;
    std::vector<int> lowEnd, highEnd;     // red, green, blue of the two ends
    std::vector<std::vector<int>> inner;  // the entries strictly between, from low up
};

class RampTest : public ::testing::TestWithParam<RampCase> {};

TEST_P(RampTest, TheEntriesBetweenLieOnTheLineBetweenTheEnds) {
    const RampCase& c = GetParam();
    PaletteTable palette = mixedPalette();
    for (int k = 0; k < 3; ++k) {
        palette[3 * c.low + k] = static_cast<std::uint8_t>(c.lowEnd[k]);
        palette[3 * c.high + k] = static_cast<std::uint8_t>(c.highEnd[k]);
    }
    PaletteTable ramped = rampedPalette(palette, c.low, c.high);
    for (int i = 0; i < 256; ++i) {
        std::vector<int> got = {ramped[3 * i], ramped[3 * i + 1], ramped[3 * i + 2]};
        if (i > c.low && i < c.high)
            EXPECT_EQ(got, c.inner[i - c.low - 1]) << "entry " << i;
        else
            EXPECT_EQ(got, (std::vector<int>{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]})) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RampTest,
    ::testing::Values(
        RampCase{"TwoEntriesHaveNoneBetween", 40, 41, {0, 0, 0}, {63, 63, 63}, {}},
        // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, 62.5 to 62.
        RampCase{"ThreeEntriesTieToEven", 5, 7, {0, 1, 63}, {1, 2, 62}, {{0, 2, 62}}},
        RampCase{"EightEntries", 100, 107, {0, 0, 63}, {63, 7, 0},
                 {{9, 1, 54}, {18, 2, 45}, {27, 3, 36}, {36, 4, 27}, {45, 5, 18}, {54, 6, 9}}},
        // A range whose lower end is the lighter one grades downward just the same.
        RampCase{"LighterLowEnd", 200, 204, {63, 40, 20}, {3, 0, 60},
                 {{48, 30, 30}, {33, 20, 40}, {18, 10, 50}}}),
    [](const auto& info) { return info.param.name; });

TEST(PaletteOrderTest, UsedEntriesAreTheCellsIndices) {
    auto used = usedEntries(sample.picture);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(used[i], (i >= 9 && i <= 18) || i == 0 || i == 255) << i;
}

}  // namespace
