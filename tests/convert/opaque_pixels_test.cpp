// SPDX-License-Identifier: MIT
// No pixel a PNG shows opaque becomes colour 0, the empty cell, whatever the PNG's colour type: the
// picture taken in and out again has no transparent pixel and its mask no empty cell.
#include <functional>

#include "convert/convert_test_support.h"

namespace {

// A 16 x 16 picture: white, with a red square whose 36 outline cells are black (the square from
// (3, 3) to (12, 12)).
enum class Shade { white, red, black };

// For example, (3, 7) lies on the left edge and is black, (4, 4) is red and (2, 3) is white. The
// outline is asked for first, as its cells are inside too and would otherwise come out red.
Shade shadeAt(int x, int y) {
    bool inside = x >= 3 && x <= 12 && y >= 3 && y <= 12;
    bool outline = inside && (x == 3 || x == 12 || y == 3 || y == 12);
    return outline ? Shade::black : inside ? Shade::red : Shade::white;
}

// Four sides of 10 cells, less the 4 corners counted twice: 4 * 10 - 4 = 36.
constexpr std::size_t outlineCells = 36;

// Builds the rows from the top down, without padding between them. The function must give at least
// as many bytes as there are channels, since that many are copied from its result unchecked.
Bytes squareOf(int channels, const std::function<Bytes(Shade)>& pixel) {
    Bytes out;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Bytes p = pixel(shadeAt(x, y));
            out.insert(out.end(), p.begin(), p.begin() + channels);
        }
    return out;
}

Bytes rgbOf(Shade s) {
    return s == Shade::white ? Bytes{255, 255, 255} : s == Shade::red ? Bytes{255, 0, 0} : Bytes{0, 0, 0};
}
// Red gets a level of its own between black and white, so the three shades stay distinct in grey.
// Black is level 0, which must not be confused with the empty cell.
Bytes greyOf(Shade s) { return s == Shade::white ? Bytes{255} : s == Shade::red ? Bytes{76} : Bytes{0}; }

struct ColourType {
    const char* what;
    Bytes png;
};

// GoogleTest finds this by its name and prints the label in place of the bytes of the PNG.
void PrintTo(const ColourType& c, std::ostream* os) { *os << c.what; }

std::vector<ColourType> colourTypes() {
    // Wraps a colour function so that an opaque alpha follows its channels: 3 bytes become 4 and 1
    // becomes 2. The inner lambda holds the function pointer by value, so it stays valid after
    // withAlpha returns.
    auto withAlpha = [](Bytes (*colour)(Shade)) {
        return [colour](Shade s) {
            Bytes c = colour(s);
            c.push_back(255);
            return c;
        };
    };
    Bytes oneBit;
    // One bit has room for two levels, so red falls together with black at 0.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) oneBit.push_back(shadeAt(x, y) == Shade::white ? 1 : 0);
    Bytes levels = squareOf(1, greyOf);
    return {
        {"rgb", simplePng(16, 16, squareOf(3, rgbOf), PNG_FORMAT_RGB)},
        {"rgba_opaque", simplePng(16, 16, squareOf(4, withAlpha(rgbOf)), PNG_FORMAT_RGBA)},
        {"grey", greyPng(16, 16, levels, 8)},
        {"grey_16_bits", greyPng(16, 16, levels, 16)},
        {"grey_and_alpha_opaque", simplePng(16, 16, squareOf(2, withAlpha(greyOf)), PNG_FORMAT_GA)},
        {"grey_1_bit", greyPng(16, 16, oneBit, 1)},
    };
}

class OpaquePixelsTest : public ConvertTest, public ::testing::WithParamInterface<ColourType> {};

// The cells of a BIN file start at byte 772, after the palette and the size words. The bytes
// before them are left out, since a palette may well hold zeros.
std::size_t zeroCells(const Bytes& bin) {
    return static_cast<std::size_t>(std::count(bin.begin() + 772, bin.end(), 0));
}

// An indexed PNG of the square in black (index 0), white and red, without transparency, as a
// 1-bit indexed picture has it, or a PNG written with --opaque.
Bytes indexedSquare() {
    // Black has index 0, so the 36 outline pixels are the ones in conflict with the empty cell.
    // Entries 0 to 2 are used, which makes 3 the first free one.
    Bytes indices;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            indices.push_back(shadeAt(x, y) == Shade::black ? 0 : shadeAt(x, y) == Shade::white ? 1 : 2);
    return indexedPng(16, 16, indices, {0, 0, 0, 255, 255, 255, 255, 0, 0});
}

}  // namespace

TEST_P(OpaquePixelsTest, StayPaintedThroughTheEditorsFilesAndBack) {
    writeBytes("o.png", GetParam().png);
    ConvertRun in = convert({"from-png", "o.png", "o.BIN"});
    // The checks that stop the test guard the reads below, which need the file this run writes.
    ASSERT_EQ(in.status, exitDone) << in;
    EXPECT_EQ(zeroCells(readBytes("o.BIN")), 0u);
    ASSERT_EQ(convert({"to-png", "o.BIN", "-o", "b.png"}).status, exitDone);
    DecodedPng back = pngAt("b.png");
    // A pixel is four bytes with alpha last, so i + 3 is its alpha and i / 4 its number.
    for (std::size_t i = 0; i < back.rgba.size(); i += 4) EXPECT_EQ(back.rgba[i + 3], 255) << "pixel " << i / 4;
    ASSERT_EQ(convert({"from-png", "o.png", "o.MSK"}).status, exitDone);
    Bytes mask = readBytes("o.MSK");
    // In a mask the empty cell is 255, not 0 as in a BIN file.
    EXPECT_EQ(std::count(mask.begin() + 772, mask.end(), 255), 0) << "empty cells in the mask";
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, OpaquePixelsTest, ::testing::ValuesIn(colourTypes()),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConvertTest, AnIndexedPngUsingAnOpaqueIndexZeroIsRefusedWithItsCount) {
    writeBytes("o.png", indexedSquare());
    ConvertRun run = convert({"from-png", "o.png", "o.BIN"});
    EXPECT_EQ(run.status, exitFailed) << run;
    EXPECT_NE(run.err.find("o.png: 36 pixels use index 0, which the PNG shows opaque"), std::string::npos) << run;
    EXPECT_NE(run.err.find("--opaque-zero remap"), std::string::npos) << run;
    // The refusal must come before any output is made.
    EXPECT_FALSE(exists("o.BIN"));
    // The info command foretells the refusal with the same count, without a conversion being
    // tried.
    ConvertRun info = convert({"info", "o.png"});
    EXPECT_NE(info.out.find("from-png refuses it: 36 pixels use index 0"), std::string::npos) << info;
}

TEST_F(ConvertTest, RemappingGivesIndexZeroAnUnusedEntryWithItsColour) {
    writeBytes("o.png", indexedSquare());
    ConvertRun run = convert({"from-png", "o.png", "o.BIN", "--opaque-zero", "remap"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_NE(run.err.find("note: the 36 pixels of index 0 are drawn in entry 3, which takes its colour"),
              std::string::npos)
        << run;
    Bytes bin = readBytes("o.BIN");
    EXPECT_EQ(zeroCells(bin), 0u);
    // std::count returns a signed number, hence the cast of the unsigned constant.
    EXPECT_EQ(std::count(bin.begin() + 772, bin.end(), 3), static_cast<long>(outlineCells));
    EXPECT_EQ(Bytes(bin.begin() + 9, bin.begin() + 12), (Bytes{0, 0, 0}));  // entry 3 is index 0's black
    // Entry 1 is white, and 255 in eight bits is 63 in the six bits of the file.
    EXPECT_EQ(Bytes(bin.begin() + 3, bin.begin() + 6), (Bytes{63, 63, 63}));
}

TEST_F(ConvertTest, TakingIndexZeroAsEmptyBringsBackAPictureWrittenOpaque) {
    PictureCells picture = patternPicture(9, 4);
    // One empty cell is enough: written with --opaque it becomes a pixel of index 0 that the PNG
    // shows opaque.
    picture.cells[5] = 0;
    Bytes original = binFileBytes(patternPalette(), picture);
    writeBytes("a.BIN", original);
    ASSERT_EQ(convert({"to-png", "a.BIN", "--opaque"}).status, exitDone);
    // Without the option the same PNG is refused, so the success below is due to --opaque-zero
    // alone.
    EXPECT_EQ(convert({"from-png", "a.png", "b.BIN"}).status, exitFailed);
    ASSERT_EQ(convert({"from-png", "a.png", "b.BIN", "--opaque-zero", "empty"}).status, exitDone);
    // The whole file must match, palette and size words as well as cells.
    EXPECT_EQ(readBytes("b.BIN"), original);
}

TEST_F(ConvertTest, WithEveryEntryUsedIndexZeroTakesTheNearestOtherEntry) {
    Bytes indices(256), colours;
    for (int i = 0; i < 256; ++i) {
        // Each index is used exactly once, so no entry is free to take over the colour of index 0.
        // Pixel 0 is the only one that has to move, and its cell is the first one, at byte 772.
        indices[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        colours.insert(colours.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), 0});
    }
    writeBytes("all.png", indexedPng(16, 16, indices, colours));
    ConvertRun run = convert({"from-png", "all.png", "all.BIN", "--opaque-zero", "remap"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_NE(run.err.find("all 256 entries are used"), std::string::npos) << run;
    // (0, 0, 0) is (0, 0, 0) in 6 bits, as are the entries 1..3: the lowest of them takes it.
    EXPECT_EQ(readBytes("all.BIN")[772], 1);
}
