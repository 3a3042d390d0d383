// SPDX-License-Identifier: MIT
// to-png: the pictures, masks, palettes and screens the editor's files show, as indexed PNGs.
#include "convert/convert_test_support.h"
#include "core/memory_image_format.h"

namespace {

// Each test writes small files it builds in memory, runs the to-png command on them through
// convert, then decodes the PNG that was left and compares its size, indices, palette or alpha
// with the cells it started from. Unscaled pictures and screens go through expectPngOf, while
// masks, swatches and enlarged pictures are checked by hand because their palette or size differs.
// Two parameterized suites vary one choice each: where a BSV gets its colours, and whether colour
// 0 is transparent.
class ToPngTest : public ConvertTest {};

// Expects a PNG to hold the picture's indices and the palette as the window shows it.
void expectPngOf(const DecodedPng& png, const PictureCells& picture, const PaletteTable& palette) {
    // An ASSERT here leaves only this helper, not the calling test, so the size checks below guard
    // just the loops that follow them.
    ASSERT_FALSE(png.failure) << english(png.failure);
    ASSERT_TRUE(png.indexed);
    EXPECT_EQ(png.width, picture.width);
    EXPECT_EQ(png.height, picture.height);
    EXPECT_EQ(png.indices, picture.cells);
    ASSERT_EQ(png.palette.size(), 256u);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) {
            // Only the low 6 bits count, and the top two of those are repeated at the bottom so
            // that 0..63 spreads over 0..255: 32 gives 128 | 2 = 130.
            int v = palette[3 * i + c] & 0x3F;
            ASSERT_EQ(png.palette[i][c], (v << 2) | (v >> 4)) << "entry " << i;
        }
}

}  // namespace

TEST_F(ToPngTest, BinAndBsvPicturesComeOutWithTheirCellsAndPalettes) {
    PictureCells picture = patternPicture(17, 9);
    writeBytes("a.BIN", binFileBytes(patternPalette(), picture));
    writeBytes("b.BSV", bsvFileBytes(blockOf(picture)));
    // The BSV is built from the block alone, so its colours must come from this PAL of the same
    // base name; the BIN carries its own palette.
    writeBytes("b.PAL", paletteBytes(patternPalette()));
    ConvertRun run = convert({"to-png", "a.BIN", "b.BSV"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_NE(run.out.find("2 files converted."), std::string::npos) << run;
    expectPngOf(pngAt("a.png"), picture, patternPalette());
    expectPngOf(pngAt("b.png"), picture, patternPalette());
}

TEST_F(ToPngTest, PaletteComponentsWidenAsTheWindowShowsThem) {
    PaletteTable palette{};
    palette[0] = 63;  // full
    palette[1] = 21;
    palette[2] = 1;
    palette[3] = 200;  // above 63: the registers keep its low 6 bits, 8
    writeBytes("p.BIN", binFileBytes(palette, blankPicture(1, 1)));
    ASSERT_EQ(convert({"to-png", "p.BIN"}).status, exitDone);
    DecodedPng png = pngAt("p.png");
    // 63 gives 252 | 3 = 255, 21 gives 84 | 1 = 85, and 1 gives 4 | 0 = 4.
    EXPECT_EQ(png.palette[0], (Rgb8{255, 85, 4}));
    EXPECT_EQ(png.palette[1][0], 32);
}

// Where a BSV picture's colours come from: the PAL beside it, found without regard to case,
// the palette named with --palette instead, or the default palette when there is none.
struct PaletteSource {
    const char* what;
    const char* besideName;  // the companion written, or nullptr
    bool paletteOption;
    int expectedSource;  // 0 default, 1 the companion, 2 the --palette file
};

class BsvPaletteTest : public ToPngTest, public ::testing::WithParamInterface<PaletteSource> {};

TEST_P(BsvPaletteTest, BsvIsShownInTheRightPalette) {
    const PaletteSource& source = GetParam();
    PaletteTable companion = patternPalette(), chosen{};
    // One value throughout makes a flat palette, each component of which widens to 28.
    chosen.fill(7);
    writeBytes("hus.BSV", bsvFileBytes(blockOf(patternPicture(5, 4))));
    if (source.besideName) writeBytes(source.besideName, paletteBytes(companion));
    // Written in every case, so the cases without the option also show that a PAL with another
    // base name is not picked up.
    writeBytes("other.PAL", paletteBytes(chosen));
    std::vector<std::string> words{"to-png", "hus.BSV"};
    if (source.paletteOption) words.insert(words.end(), {"--palette", "other.PAL"});
    ConvertRun run = convert(words);
    ASSERT_EQ(run.status, exitDone) << run;
    const PaletteTable& expected = source.expectedSource == 0   ? defaultPalette
                                   : source.expectedSource == 1 ? companion
                                                                : chosen;
    expectPngOf(pngAt("hus.png"), patternPicture(5, 4), expected);
    // Comparing two truth values checks both ways: the message must appear when the default
    // palette is used and must be absent otherwise.
    EXPECT_EQ(run.err.find("default palette") != std::string::npos, source.expectedSource == 0) << run;
}

INSTANTIATE_TEST_SUITE_P(Sources, BsvPaletteTest,
                         ::testing::Values(PaletteSource{"none_beside", nullptr, false, 0},
                                           PaletteSource{"beside", "hus.PAL", false, 1},
                                           PaletteSource{"beside_in_lower_case", "hus.pal", false, 1},
                                           PaletteSource{"chosen_over_the_one_beside", "hus.PAL", true, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ToPngTest, ScaleMakesEachPixelASquare) {
    PictureCells picture = blankPicture(2, 2);
    picture.cells = {1, 2, 3, 4};
    writeBytes("s.BIN", binFileBytes(defaultPalette, picture));
    for (int scale : {3, 64}) {  // 64 is the largest
        SCOPED_TRACE(scale);
        // The second round writes s.png over the one the first round left, hence --force.
        ASSERT_EQ(convert({"to-png", "--scale", std::to_string(scale), "--force", "s.BIN"}).status, exitDone);
        DecodedPng png = pngAt("s.png");
        int side = 2 * scale;
        ASSERT_EQ(png.width, side);
        ASSERT_EQ(png.height, side);
        // Integer division maps each output pixel back to its cell: at scale 3, columns 0 to 2
        // belong to cell 0 and 3 to 5 to cell 1.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                ASSERT_EQ(png.indices[y * side + x], picture.at(x / scale, y / scale)) << x << "," << y;
    }
}

TEST_F(ToPngTest, MaskIsBlackWhereThePictureIsPaintedAndWhiteWhereItIsEmpty) {
    PictureCells picture = blankPicture(3, 1);
    picture.cells = {0, 9, 0};
    // The mask file stores painted cells as 0 and empty ones as 255, so the row 0, 9, 0 is written
    // as 255, 0, 255; the PNG turns that into index 1 for painted and 0 for empty.
    writeBytes("m.MSK", maskFileBytes(defaultPalette, picture));
    ASSERT_EQ(convert({"to-png", "m.MSK"}).status, exitDone);
    DecodedPng png = pngAt("m.png");
    ASSERT_EQ(png.palette.size(), 2u);
    EXPECT_EQ(png.palette[0], (Rgb8{255, 255, 255}));
    EXPECT_EQ(png.palette[1], (Rgb8{0, 0, 0}));
    EXPECT_EQ(png.indices, (Bytes{0, 1, 0}));
}

TEST_F(ToPngTest, PaletteBecomesASwatchInIndexOrderNamedApartFromItsPicture) {
    writeBytes("hus.PAL", paletteBytes(patternPalette()));
    ASSERT_EQ(convert({"to-png", "hus.PAL", "--scale", "2"}).status, exitDone);
    // The suffix leaves hus.png free for a picture called hus.
    DecodedPng png = pngAt("hus-palette.png");
    ASSERT_EQ(png.width, 32);
    ASSERT_EQ(png.height, 32);
    // Sixteen squares a row, two pixels wide each, make 32 pixels. Entry 17 is at row 1, column 1,
    // so its top left pixel is 1 * 2 * 32 + 2 = 66. Only that corner of each square is checked.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(png.indices[(i / 16) * 2 * 32 + (i % 16) * 2], i);
    // Component 15 is the red of entry 5, as entries take three components each.
    EXPECT_EQ(png.palette[5][0], widenComponent(patternPalette()[15]));
}

TEST_F(ToPngTest, ScreenImageFillsTheScreenFromTheTopWithItsPalette) {
    // Half a screen, as a splash may be: the lower half stays colour 0.
    Bytes rows(320 * 100);
    // Values run from 1 to 251 and are never 0, so image rows can't pass for the empty half. As
    // 320 is no multiple of 251, neighbouring rows differ: the first starts at 1, the second at
    // 70.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(i % 251 + 1);
    writeBytes("vorpel.bsv", memoryImageBytes(rows, 0xA0000000));
    writeBytes("vorpel.PAL", paletteBytes(patternPalette()));
    ConvertRun run = convert({"to-png", "vorpel.bsv"});
    ASSERT_EQ(run.status, exitDone) << run;
    PictureCells screen = blankPicture(320, 200);
    std::copy(rows.begin(), rows.end(), screen.cells.begin());
    expectPngOf(pngAt("vorpel.png"), screen, patternPalette());
}

TEST_F(ToPngTest, OutputGoesToTheNamedFileOrFolder) {
    writeBytes("a.BIN", binFileBytes(defaultPalette, patternPicture(3, 3)));
    writeBytes("b.BIN", binFileBytes(defaultPalette, patternPicture(4, 4)));
    std::filesystem::create_directory("out");
    ASSERT_EQ(convert({"to-png", "a.BIN", "-o", "single.png"}).status, exitDone);
    EXPECT_EQ(pngAt("single.png").width, 3);
    // With two inputs the output names a folder, and each PNG keeps its input's base name; the
    // widths 3 and 4 tell them apart.
    ASSERT_EQ(convert({"to-png", "a.BIN", "b.BIN", "--output=out"}).status, exitDone);
    EXPECT_EQ(pngAt("out/a.png").width, 3);
    EXPECT_EQ(pngAt("out/b.png").width, 4);
}

// Colour 0, the empty cell, comes out transparent in pictures and masks unless --opaque is given.
struct TransparencyOut {
    const char* what;
    std::string input;
    bool opaque;
};

class TransparencyOutTest : public ToPngTest, public ::testing::WithParamInterface<TransparencyOut> {};

TEST_P(TransparencyOutTest, ColourZeroIsTransparentUnlessOpaqueIsAsked) {
    const TransparencyOut& c = GetParam();
    PictureCells picture = blankPicture(3, 1);
    picture.cells = {0, 9, 0};
    writeBytes("a.BIN", binFileBytes(defaultPalette, picture));
    writeBytes("a.BSV", bsvFileBytes(blockOf(picture)));
    writeBytes("a.MSK", maskFileBytes(defaultPalette, picture));
    // All three inputs share the base name a, so a fixed output name lets every case read the same
    // file.
    std::vector<std::string> words{"to-png", c.input, "-o", "out.png"};
    if (c.opaque) words.push_back("--opaque");
    ASSERT_EQ(convert(words).status, exitDone);
    DecodedPng png = pngAt("out.png");
    std::uint8_t empty = c.opaque ? 255 : 0;
    // Pixels take four bytes with alpha last, so bytes 3, 7 and 11 are the alphas of the three
    // cells; the painted middle one stays 255 in every case.
    EXPECT_EQ((Bytes{png.rgba[3], png.rgba[7], png.rgba[11]}), (Bytes{empty, 255, empty}));
    ConvertRun info = convert({"info", "out.png"});
    EXPECT_NE(info.out.find(c.opaque ? "opaque" : "with transparency: 2 of 3 pixels"), std::string::npos) << info;
}

INSTANTIATE_TEST_SUITE_P(Files, TransparencyOutTest,
                         ::testing::Values(TransparencyOut{"bin", "a.BIN", false},
                                           TransparencyOut{"bsv", "a.BSV", false},
                                           TransparencyOut{"mask", "a.MSK", false},
                                           TransparencyOut{"bin_opaque", "a.BIN", true},
                                           TransparencyOut{"mask_opaque", "a.MSK", true}),
                         [](const auto& info) { return std::string(info.param.what); });
