// SPDX-License-Identifier: MIT
// Round trips through PNG: a picture taken out and brought back is the same file again, and a
// mask the same cells.
#include "convert/convert_test_support.h"

namespace {

// The parameter is a picture's width and height. Each test writes a file, turns it into a PNG, and
// turns that back under another name, so what is compared at the end cannot be the file it started
// from.
class RoundTripTest : public ConvertTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

}  // namespace

TEST_P(RoundTripTest, BinToPngToBinGivesTheSameFile) {
    auto [w, h] = GetParam();
    Bytes original = binFileBytes(patternPalette(), patternPicture(w, h));
    writeBytes("a.BIN", original);
    ASSERT_EQ(convert({"to-png", "a.BIN"}).status, exitDone);
    // No -o was given to to-png, so the PNG takes its name from the input: a.BIN becomes a.png.
    ConvertRun run = convert({"from-png", "a.png", "b.BIN"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(readBytes("b.BIN"), original);
}

TEST_P(RoundTripTest, BsvWithItsPaletteToPngToBsvGivesTheSameFiles) {
    auto [w, h] = GetParam();
    Bytes picture = bsvFileBytes(blockOf(patternPicture(w, h)));
    writeBytes("a.BSV", picture);
    writeBytes("a.PAL", paletteBytes(patternPalette()));
    ASSERT_EQ(convert({"to-png", "a.BSV"}).status, exitDone);
    // Only b.BSV is named here, yet b.PAL is read below: from-png has to write the palette beside
    // the picture, as BSV data is compared without one.
    ConvertRun run = convert({"from-png", "a.png", "b.BSV"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(readBytes("b.BSV"), picture);
    EXPECT_EQ(readBytes("b.PAL"), paletteBytes(patternPalette()));
}

// The sizes take in a single cell, an odd width with unequal sides, where swapping width and
// height would show, and a single row.
INSTANTIATE_TEST_SUITE_P(Sizes, RoundTripTest,
                         ::testing::Values(std::pair{1, 1}, std::pair{21, 13}, std::pair{100, 100}, std::pair{100, 1}),
                         [](const auto& info) {
                             // Names such as 21x13 are used because googletest allows only
                             // letters, digits and underscores in them, and they must be unique.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(ConvertTest, MaskToPngToMaskKeepsTheMask) {
    PictureCells picture = patternPicture(9, 7);
    picture.cells[0] = picture.cells[10] = 0;
    Bytes mask = maskFileBytes(patternPalette(), picture);
    writeBytes("m.MSK", mask);
    ASSERT_EQ(convert({"to-png", "m.MSK"}).status, exitDone);
    ASSERT_EQ(convert({"from-png", "m.png", "n.MSK"}).status, exitDone);
    Bytes back = readBytes("n.MSK");
    ASSERT_EQ(back.size(), mask.size());
    EXPECT_TRUE(std::equal(mask.begin() + 768, mask.end(), back.begin() + 768));
    // The PNG holds only white and black, so those are the palette that comes back, with the
    // default palette's other entries.
    PaletteTable palette = defaultPalette;
    for (int c = 0; c < 3; ++c) palette[c] = 63, palette[3 + c] = 0;
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), back.begin()));
}

TEST_F(ConvertTest, TransparentZeroComesBackAsTheMasksEmptyCells) {
    // Colour 0 goes out transparent and comes back as 0; the mask made from the PNG is the mask of
    // the picture, byte for byte, palette and all.
    PictureCells picture = patternPicture(12, 5);
    // In a picture 12 wide these are column 3 of row 0 and column 4 of row 3.
    picture.cells[3] = picture.cells[40] = 0;
    writeBytes("a.BIN", binFileBytes(patternPalette(), picture));
    ASSERT_EQ(convert({"to-png", "a.BIN"}).status, exitDone);
    // Four bytes a pixel, alpha last: byte 15 is the alpha of pixel 3, one of the emptied cells.
    EXPECT_EQ(pngAt("a.png").rgba[4 * 3 + 3], 0);
    ASSERT_EQ(convert({"from-png", "a.png", "a.MSK"}).status, exitDone);
    EXPECT_EQ(readBytes("a.MSK"), maskFileBytes(patternPalette(), picture));
}
