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
    // White lies at 15 and 255: the lower index wins. (250, 10, 10) is 62, 2, 2 in 6 bits,
    // nearest to 63, 0, 0 at 32.
    writeBytes("t.png", rgbaPng(4, 1, rgba({{0, 0, 0}, {255, 255, 255}, {170, 0, 0}, {250, 10, 10}})));
    ConvertRun run = convert({"from-png", "t.png", "t.BIN"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(cellsOf("t.BIN"), (Bytes{0, 15, 4, 32}));
    EXPECT_EQ(paletteOf("t.BIN"), paletteBytes(defaultPalette));
}

TEST_F(FromPngTest, ColoursFarFromEveryEntryBecomeZeroAsInTheEditor) {
    // Entry 0 is white, all others black: a grey of 18 (6 bits) lies 972 from black and is
    // mapped there, a grey of 20 lies 1200 from black and more from white, so it becomes 0.
    PaletteTable palette{};
    palette[0] = palette[1] = palette[2] = 63;
    writeBytes("w.PAL", paletteBytes(palette));
    writeBytes("g.png", rgbaPng(4, 1, rgba({{0, 0, 0}, {72, 72, 72}, {80, 80, 80}, {255, 255, 255}})));
    ConvertRun run = convert({"from-png", "g.png", "g.BIN", "--palette", "w.PAL"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(cellsOf("g.BIN"), (Bytes{1, 1, 0, 0}));
    EXPECT_EQ(paletteOf("g.BIN"), paletteBytes(palette));
}

TEST_F(FromPngTest, IndexedPngKeepsItsIndicesAndBringsItsPaletteInSixBits) {
    Bytes colours;  // 16 colours: libpng packs the pixels 4 bits each
    for (int i = 0; i < 16; ++i) colours.insert(colours.end(), {static_cast<std::uint8_t>(i * 16), 255, 4});
    Bytes indices{15, 0, 7, 3, 3, 9};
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
    EXPECT_EQ(cellsOf("i.BIN"), (Bytes{0, 15}));
}

TEST_F(FromPngTest, FullyTransparentPixelsBecomeIndexZero) {
    Bytes pixels = rgba({{255, 255, 255}, {255, 255, 255}});
    pixels[3] = 0;    // transparent
    pixels[7] = 100;  // partly transparent: keeps its colour
    writeBytes("t.png", rgbaPng(2, 1, pixels));
    ASSERT_EQ(convert({"from-png", "t.png", "t.MSK"}).status, exitDone);
    EXPECT_EQ(cellsOf("t.MSK"), (Bytes{255, 0}));  // empty, painted

    // An indexed PNG's transparent entry does the same, whatever index it has.
    writeBytes("p.png", indexedPngWithAlpha(3, 1, {2, 1, 0}, {10, 20, 30, 255, 200, 100, 50, 255, 9, 9, 9, 0}));
    ASSERT_EQ(convert({"from-png", "p.png", "p.BIN"}).status, exitDone);
    EXPECT_EQ(cellsOf("p.BIN"), (Bytes{0, 1, 0}));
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
}

TEST_F(FromPngTest, BsvGetsItsPaletteBesideNamedAsTheEditorNamesIt) {
    writeBytes("a.png", rgbaPng(1, 1, rgba({{0, 0, 0}})));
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
