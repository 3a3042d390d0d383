// SPDX-License-Identifier: MIT
// PNG pictures in the editor: indexed PNGs opened and saved back exactly, the questions before a
// mapping or a move of an opaque index 0 (a "Nej" changes nothing), the refusal of a picture too
// large, and F9's file as libpng reads it.
#include "files/png.h"

#include <gtest/gtest.h>

#include "core/palette_table.h"
#include "files/file_test_support.h"
#include "files/png_test_support.h"

namespace {

using pngtest::Bytes;

// A palette of 6-bit values unlike the default one in every entry.
PaletteTable sixBitPalette() {
    PaletteTable palette{};
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<std::uint8_t>((i * 5 + 3) % 64);
    return palette;
}

// What the work is, for telling that a declined open changed nothing.
struct Work {
    std::vector<std::int16_t> cells;
    int width = 0, height = 0;
    PaletteTable palette{};
    std::string fileName, file;
    char modified = 'F';
    std::vector<std::uint8_t> screen;

    bool operator==(const Work&) const = default;
};

Work workNow() {
    Work work{{},
              state.work.picture.width,
              state.work.picture.height,
              state.work.palette,
              state.work.fileName,
              state.work.file,
              state.work.modifiedFlag,
              headless::screenPixels()};
    for (int y = 0; y < work.height; ++y)
        for (int x = 0; x < work.width; ++x) work.cells.push_back(state.work.picture.at(x, y));
    return work;
}

class PngTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
        headless::run([] { state.work.modifiedFlag = 'T'; });
        before = workNow();
    }

    // Opens a.png, answering each question with the keys given, one after the other.
    bool open(std::initializer_list<const char*> answers, const std::string& name = "a.png") {
        for (const char* key : answers) {
            headless::wait(0.5);
            headless::pressKey(key);
        }
        headless::wait(0.5);
        bool opened = false;
        EXPECT_EQ(headless::run([&] { opened = openPngAt(name); }).ending, headless::Ending::returned);
        return opened;
    }

    Work before;
};

// Three rows of five pixels using every index of the palette's first entries but 0, then 0.
Bytes someIndices(int entries) {
    Bytes indices;
    for (int i = 0; i < 15; ++i) indices.push_back(static_cast<std::uint8_t>(1 + i % (entries - 1)));
    indices[7] = 0;
    return indices;
}

}  // namespace

// The files F9 writes, and those of other programs that keep index 0 transparent or unused.
TEST_F(PngTest, IndexedPngsOfSixBitPalettesOpenAndSaveBackExactly) {
    struct Case {
        const char* what;
        int bitDepth, entries;
        Bytes alphas;
        bool zeroUsed;
    };
    const Case cases[] = {
        {"8 bits, 256 entries, index 0 transparent", 8, 256, {0}, true},
        {"4 bits, 16 entries, index 0 unused and opaque", 4, 16, {}, false},
        {"2 bits, 4 entries, index 0 transparent", 2, 4, {0, 255, 255}, true},
    };
    PaletteTable palette = sixBitPalette();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes indices = someIndices(c.entries);
        if (!c.zeroUsed) indices[7] = 1;
        writeBytes("a.png",
                   pngtest::indexedPng(5, 3, indices, pngtest::widened(palette, c.entries), c.alphas, c.bitDepth));
        ASSERT_TRUE(open({}));
        ASSERT_EQ(state.work.picture.width, 5);
        ASSERT_EQ(state.work.picture.height, 3);
        for (int i = 0; i < 15; ++i) EXPECT_EQ(state.work.picture.at(i % 5, i / 5), indices[i]) << "pixel " << i;
        for (int i = 0; i < 3 * c.entries; ++i) EXPECT_EQ(state.work.palette[i], palette[i]) << "palette byte " << i;
        EXPECT_EQ(state.work.modifiedFlag, 'F');
        EXPECT_EQ(state.work.file, "a.png");

        ASSERT_EQ(runConfirmedSave([] { savePng("b"); }).ending, headless::Ending::returned);
        pngtest::IndexedFile saved = pngtest::readIndexed("b.png");
        ASSERT_TRUE(saved.read);
        EXPECT_EQ(saved.bitDepth, 8);
        EXPECT_EQ(saved.indices, indices);
        ASSERT_EQ(saved.palette.size(), 256u);
        std::vector<Rgb8> wanted = pngtest::widened(palette, c.entries);
        EXPECT_EQ(std::vector<Rgb8>(saved.palette.begin(), saved.palette.begin() + c.entries), wanted);
        EXPECT_EQ(saved.alphas, Bytes{0}) << "only entry 0 is transparent";
        EXPECT_EQ(state.work.file, "b.png");
        EXPECT_EQ(state.work.fileName, "b       ");
    }
}

TEST_F(PngTest, SavingOverALongerFileLeavesNothingOfItBehind) {
    writeFile("c.png", std::string(20000, 'x'));
    ASSERT_EQ(runConfirmedSave([] { savePng("c"); }).ending, headless::Ending::returned);
    pngtest::IndexedFile saved = pngtest::readIndexed("c.png");
    ASSERT_TRUE(saved.read);
    EXPECT_LT(readFile("c.png").size(), 2000u);
    EXPECT_EQ(saved.width, 20);
    EXPECT_EQ(saved.indices, Bytes(400, 0));
}

TEST_F(PngTest, TrueColourIsMappedToTheCurrentPaletteOnlyAfterAJa) {
    // Red, a grey no entry holds exactly, and a transparent pixel.
    Bytes rgba = {255, 0, 0, 255, 100, 100, 100, 255, 0, 0, 255, 0};
    writeBytes("a.png", pngtest::rgbaPng(3, 1, rgba));
    headless::wait(0.5);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("png_mapping_question")); });
    EXPECT_FALSE(open({"n"}));
    EXPECT_TRUE(workNow() == before) << "a declined mapping changes nothing, on the screen neither";

    ASSERT_TRUE(open({"j"}));
    ASSERT_EQ(state.work.picture.width, 3);
    EXPECT_EQ(state.work.picture.at(0, 0), nearestOpaqueEntry(defaultPalette, 63, 0, 0));
    EXPECT_EQ(state.work.picture.at(1, 0), nearestOpaqueEntry(defaultPalette, 25, 25, 25));
    EXPECT_EQ(state.work.picture.at(2, 0), 0);
    EXPECT_EQ(state.work.palette, defaultPalette) << "the palette is the one mapped to";
}

TEST_F(PngTest, AnOpaqueIndexZeroIsToldAndMovesOnlyAfterAJa) {
    // A 1-bit picture without tRNS: white index 0 around a black index 1.
    Bytes indices = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    writeBytes("a.png", pngtest::indexedPng(3, 3, indices, {{255, 255, 255}, {0, 0, 0}}, {}, 1));
    headless::wait(0.5);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("png_opaque_zero_message")); });
    headless::pressKey(" ");  // ends the message
    headless::wait(0.5);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("png_opaque_zero_question")); });
    EXPECT_FALSE(open({"n"}));
    EXPECT_TRUE(workNow() == before);

    ASSERT_TRUE(open({" ", "j"}));
    // Index 0 traded places with entry 2, the lowest no pixel uses, and gave it its white.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(state.work.picture.at(i % 3, i / 3), i == 4 ? 1 : 2) << "pixel " << i;
    EXPECT_EQ(std::vector<int>(state.work.palette.begin() + 6, state.work.palette.begin() + 9),
              (std::vector<int>{63, 63, 63}));
}

TEST_F(PngTest, APictureOverAHundredASideIsRefusedWithItsSize) {
    writeBytes("a.png", pngtest::rgbaPng(101, 2, Bytes(101 * 2 * 4, 255)));
    headless::wait(0.5);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("png_too_large")); });
    EXPECT_FALSE(open({}));
    EXPECT_TRUE(workNow() == before);
}

TEST_F(PngTest, ADamagedFileIsRefused) {
    Bytes png = pngtest::rgbaPng(3, 1, Bytes(12, 255));
    png.resize(png.size() - 20);
    writeBytes("a.png", png);
    EXPECT_FALSE(open({}));
    EXPECT_TRUE(workNow() == before);
}
