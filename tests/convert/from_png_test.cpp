// SPDX-License-Identifier: MIT
// from-png: indexed PNGs keep their indices, true-colour ones are mapped by the nearest-colour
// rule, transparency becomes index 0, and the outputs are named as the editor names them.
#include "convert/convert_test_support.h"

namespace {

class FromPngTest : public ConvertTest {
protected:
    // The cells of a BIN picture written by from-png.
    static Bytes cellsOf(const std::string& path) {
        Bytes file = readBytes(path);
        return Bytes(file.begin() + 772, file.end());
    }
    // The palette block of a BIN picture.
    static Bytes paletteOf(const std::string& path) {
        Bytes file = readBytes(path);
        return Bytes(file.begin(), file.begin() + 768);
    }
};

Bytes rgba(std::initializer_list<Rgb8> colours, std::uint8_t alpha = 255) {
    Bytes out;
    for (const Rgb8& c : colours) out.insert(out.end(), {c[0], c[1], c[2], alpha});
    return out;
}

}  // namespace

TEST_F(FromPngTest, TrueColourTakesTheDefaultPalettesNearestEntries) {
    // Opaque black is the first of the black entries 224..231, never the empty 0, and white lies
    // at 15 and 255: the lower index wins. (250, 10, 10) is 62, 2, 2 in 6 bits, nearest to 63, 0,
    // 0 at 32.
    writeBytes("t.png", rgbaPng(4, 1, rgba({{0, 0, 0}, {255, 255, 255}, {170, 0, 0}, {250, 10, 10}})));
    ConvertRun run = convert({"from-png", "t.png", "t.BIN"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(cellsOf("t.BIN"), (Bytes{224, 15, 4, 32}));
    EXPECT_EQ(paletteOf("t.BIN"), paletteBytes(defaultPalette));
}

TEST_F(FromPngTest, ColoursOnlyEntryZeroHoldsTakeTheNearestOtherEntry) {
    // Entry 0 is white, all others black: white, far from every other entry, still takes one of
    // them rather than become the empty cell.
    PaletteTable palette{};
    palette[0] = palette[1] = palette[2] = 63;
    writeBytes("w.PAL", paletteBytes(palette));
    writeBytes("g.png", rgbaPng(4, 1, rgba({{0, 0, 0}, {72, 72, 72}, {80, 80, 80}, {255, 255, 255}})));
    ConvertRun run = convert({"from-png", "g.png", "g.BIN", "--palette", "w.PAL"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(cellsOf("g.BIN"), (Bytes{1, 1, 1, 1}));
    EXPECT_EQ(paletteOf("g.BIN"), paletteBytes(palette));
}

TEST_F(FromPngTest, IndexedPngKeepsItsIndicesAndBringsItsPaletteInSixBits) {
    Bytes colours;  // 16 colours: libpng packs the pixels 4 bits each
    for (int i = 0; i < 16; ++i) colours.insert(colours.end(), {static_cast<std::uint8_t>(i * 16), 255, 4});
    Bytes indices{15, 1, 7, 3, 3, 9};
    writeBytes("i.png", indexedPng(3, 2, indices, colours));
    ConvertRun run = convert({"from-png", "i.png", "i.BIN"});
    ASSERT_EQ(run.status, exitDone) << run;
    Bytes file = readBytes("i.BIN");
    EXPECT_EQ(cellsOf("i.BIN"), indices);
    EXPECT_EQ(file[768], 3);  // width
    EXPECT_EQ(file[770], 2);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((Rgb8{file[3 * i], file[3 * i + 1], file[3 * i + 2]}),
                  (Rgb8{static_cast<std::uint8_t>(i * 4), 63, 1}));
    // The entries the PNG lacks keep the default colours.
    EXPECT_TRUE(std::equal(file.begin() + 48, file.begin() + 768, defaultPalette.begin() + 48));
}

TEST_F(FromPngTest, IndexedPngIsMappedWhenAPaletteIsChosen) {
    writeBytes("i.png", indexedPng(2, 1, {0, 1}, {0, 0, 0, 255, 255, 255}));
    writeBytes("d.PAL", paletteBytes(defaultPalette));
    ASSERT_EQ(convert({"from-png", "i.png", "i.BIN", "--palette", "d.PAL"}).status, exitDone);
    EXPECT_EQ(cellsOf("i.BIN"), (Bytes{224, 15}));
}

// How transparency comes in: which pixels are empty, and which colours the others may take.
struct TransparencyCase {
    const char* what;
    Bytes png;
    std::vector<std::string> options;
    Bytes cells;  // of the BIN picture written
};

void PrintTo(const TransparencyCase& c, std::ostream* os) { *os << c.what; }

class TransparencyTest : public FromPngTest, public ::testing::WithParamInterface<TransparencyCase> {};

std::vector<TransparencyCase> transparencyCases() {
    Bytes alphas = rgba({{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}});
    alphas[3] = 0, alphas[7] = 127, alphas[11] = 128;
    // Black and near-black beside a transparent pixel: the default palette's black entries
    // 224..231 take them, never the empty 0.
    Bytes blacks = rgba({{0, 0, 0}, {8, 8, 8}, {0, 0, 0}});
    blacks[11] = 0;
    // An indexed PNG whose entry 1 is transparent and entry 0 opaque red: red moves to 1.
    Bytes redAndClear = indexedPngWithAlpha(3, 1, {0, 1, 0}, {255, 0, 0, 255, 9, 9, 9, 0});
    return {
        {"below_128_is_empty", rgbaPng(4, 1, alphas), {}, {0, 0, 15, 15}},
        {"threshold_1_keeps_all_but_alpha_0", rgbaPng(4, 1, alphas), {"--alpha-threshold", "1"}, {0, 15, 15, 15}},
        {"threshold_0_keeps_every_pixel", rgbaPng(4, 1, alphas), {"--alpha-threshold=0"}, {15, 15, 15, 15}},
        {"threshold_256_empties_every_pixel", rgbaPng(4, 1, alphas), {"--alpha-threshold", "256"}, {0, 0, 0, 0}},
        {"opaque_black_is_painted_without_transparency", rgbaPng(2, 1, rgba({{0, 0, 0}, {8, 8, 8}})), {}, {224, 224}},
        {"opaque_black_is_not_0_beside_transparency", rgbaPng(3, 1, blacks), {}, {224, 224, 0}},
        {"indexed_opaque_0_trades_places_with_the_transparent_entry", redAndClear, {}, {1, 0, 1}},
        {"indexed_transparent_0_keeps_its_indices",
         indexedPngWithAlpha(3, 1, {0, 1, 2}, {9, 9, 9, 0, 255, 0, 0, 255, 0, 255, 0, 255}),
         {},
         {0, 1, 2}},
        {"indexed_mapped_to_a_palette_keeps_0_empty", redAndClear, {"--palette", "d.PAL"}, {32, 0, 32}},
    };
}

TEST_P(TransparencyTest, TransparentPixelsAloneBecomeColourZero) {
    const TransparencyCase& c = GetParam();
    writeBytes("d.PAL", paletteBytes(defaultPalette));
    writeBytes("t.png", c.png);
    std::vector<std::string> words{"from-png", "t.png", "t.BIN"};
    words.insert(words.end(), c.options.begin(), c.options.end());
    ConvertRun run = convert(words);
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(cellsOf("t.BIN"), c.cells);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransparencyTest, ::testing::ValuesIn(transparencyCases()),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FromPngTest, TradedEntriesKeepTheirColours) {
    writeBytes("t.png", indexedPngWithAlpha(3, 1, {0, 1, 0}, {255, 0, 0, 255, 9, 9, 9, 0}));
    ASSERT_EQ(convert({"from-png", "t.png", "t.BIN"}).status, exitDone);
    Bytes palette = paletteOf("t.BIN");
    EXPECT_EQ(Bytes(palette.begin(), palette.begin() + 6), (Bytes{2, 2, 2, 63, 0, 0}));
}

TEST_F(FromPngTest, ExactTakesOnlyColoursThePaletteHolds) {
    Rgb8 inPalette{widenComponent(42), widenComponent(21), 0};  // default entry 6
    writeBytes("ok.png", rgbaPng(1, 1, rgba({inPalette})));
    ConvertRun run = convert({"from-png", "ok.png", "ok.BIN", "--exact"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(cellsOf("ok.BIN"), Bytes{6});

    // One step off in 8 bits is the same 6-bit colour, but not the colour the palette shows.
    writeBytes("off.png", rgbaPng(2, 1, rgba({inPalette, {inPalette[0], inPalette[1], 1}})));
    run = convert({"from-png", "off.png", "off.BIN", "--exact"});
    EXPECT_EQ(run.status, exitFailed) << run;
    EXPECT_NE(run.err.find("#AA5501 at (1, 0) is not in the palette"), std::string::npos) << run;
    EXPECT_FALSE(exists("off.BIN"));

    // An indexed PNG is held to the palette just the same, not let through with its own.
    writeBytes("i.png", indexedPng(2, 1, {0, 1}, {inPalette[0], inPalette[1], 0, 1, 2, 3}));
    run = convert({"from-png", "i.png", "i.BIN", "--exact"});
    EXPECT_EQ(run.status, exitFailed) << run;
    EXPECT_NE(run.err.find("#010203 at (1, 0) is not in the palette"), std::string::npos) << run;
    EXPECT_FALSE(exists("i.BIN"));
}

TEST_F(FromPngTest, BsvGetsItsPaletteBesideNamedAsTheEditorNamesIt) {
    writeBytes("a.png", rgbaPng(1, 1, rgba({{0, 0, 0}}, 0)));
    ConvertRun run = convert({"from-png", "a.png", "hus.bsv"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(readBytes("hus.bsv"), bsvFileBytes(blockOf(blankPicture(1, 1))));
    EXPECT_EQ(readBytes("hus.PAL"), paletteBytes(defaultPalette));
}

TEST_F(FromPngTest, APaletteBesideInAnotherCaseIsTheOneReplaced) {
    writeBytes("a.png", rgbaPng(1, 1, rgba({{0, 0, 0}})));
    writeBytes("hus.pal", {1, 2, 3});
    ConvertRun run = convert({"from-png", "a.png", "hus.BSV"});
    EXPECT_EQ(run.status, exitFailed) << run;
    EXPECT_NE(run.err.find("hus.pal: it exists"), std::string::npos) << run;
    EXPECT_FALSE(exists("hus.BSV"));

    ASSERT_EQ(convert({"from-png", "a.png", "hus.BSV", "--force"}).status, exitDone);
    EXPECT_EQ(readBytes("hus.pal"), paletteBytes(defaultPalette));
    EXPECT_FALSE(exists("hus.PAL") && !std::filesystem::equivalent("hus.PAL", "hus.pal"));
}
