// SPDX-License-Identifier: MIT
// BIN pictures and MSK masks: the saved bytes, kept tails, and opening BIN pictures back.
#include "files/bin.h"

#include <gtest/gtest.h>

#include "files/file_test_support.h"
#include "files/palette.h"

namespace {

class BinTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }

    // Takes the save function as a parameter so that pictures and masks go through the same
    // confirmation. The ASSERT leaves only this helper: after a failed save the calling test still
    // runs on.
    void saveWith(void (*save)(const std::string&), const std::string& name) {
        auto outcome = runConfirmedSave([&] { save(name); });
        ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    }
};

// Builds 768 equal palette bytes, width and height low byte first, then the cells 0..10 repeating.
// The cell count is separate from w * h, so a file can be shorter than its size promises. A width
// of -3 becomes the bytes 0xFD 0xFF.
std::string binFile(int w, int h, int cells, int paletteByte = 5) {
    std::string file(768, static_cast<char>(paletteByte));
    file += bytesOf({w & 0xFF, (w >> 8) & 0xFF, h & 0xFF, (h >> 8) & 0xFF});
    for (int i = 0; i < cells; ++i) file.push_back(static_cast<char>(i % 11));
    return file;
}

}  // namespace

TEST_F(BinTest, SavedPictureIsPaletteSizeAndOneByteACell) {
    paintTestPicture(20, 20);
    state.work.picture.at(3, 4) = 7;
    state.work.picture.at(0, 0) = 0;
    state.work.modifiedFlag = 'T';
    saveWith(saveBin, "hus");
    std::string bin = readFile("hus.BIN");
    // 768 palette bytes, 4 size bytes and 20 * 20 cells make 1172.
    ASSERT_EQ(bin.size(), 1172u);
    EXPECT_EQ(bin.substr(0, 768), std::string(state.work.palette.begin(), state.work.palette.end()));
    EXPECT_EQ(bin.substr(768, 4), bytesOf({0x14, 0, 0x14, 0}));
    // Cells are stored row by row after the 772 bytes in front, so cell (3, 4) is at 772 + 4 * 20
    // + 3 = 855.
    EXPECT_EQ(bin[772 + 4 * 20 + 3], 7);
    // The name is kept without its extension and filled with blanks to eight characters.
    EXPECT_EQ(state.work.fileName, "hus     ");
    EXPECT_EQ(state.work.modifiedFlag, 'F');

    // The picture save has just set the flag to 'F'. It is set back to 'T' so that a mask save
    // that cleared it would be noticed.
    state.work.modifiedFlag = 'T';
    saveWith(saveMask, "hus");
    std::string mask = readFile("hus.MSK");
    ASSERT_EQ(mask.size(), 1172u);
    EXPECT_EQ(static_cast<unsigned char>(mask[772]), 255);  // cell (0, 0) is 0: empty
    EXPECT_EQ(mask[772 + 4 * 20 + 3], 0);                   // painted
    EXPECT_EQ(state.work.modifiedFlag, 'T');                // a mask save changes neither flag nor name
}

TEST_F(BinTest, MaskOfAnEmptyPictureIsAllEmpty) {
    // Nothing is painted after the allocation, so the 3 * 2 = 6 mask bytes must all be 255.
    headless::run([] { allocatePicture(state.work.picture, 3, 2); });
    saveWith(saveMask, "tom");
    EXPECT_EQ(readFile("tom.MSK").substr(772), std::string(6, static_cast<char>(255)));
}

TEST_F(BinTest, MaskConfirmationShowsTheMaskRowByRow) {
    headless::run([] {
        allocatePicture(state.work.picture, 3, 2);
        state.work.picture.at(2, 0) = 9;
    });
    std::vector<std::uint8_t> shown;
    headless::wait(0.5);
    // The wait and this call are queued before the save starts, so the screen is copied while the
    // confirmation is up. The painted cell (2, 0) is then found at index 109 * 320 + 158 + 2 =
    // 35040.
    headless::call([&] { shown = headless::screenPixels(); });
    saveWith(saveMask, "m");
    // Centred on (160, 110), halves to even: the top-left cell at (158, 109).
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(shown[(109 + y) * 320 + 158 + x], x == 2 && y == 0 ? 0 : 255) << "cell " << x << "," << y;
}

TEST_F(BinTest, SmallerSaveOverALargerFileKeepsItsTailAndOpensSmall) {
    paintTestPicture(20, 20);
    saveWith(saveBin, "hus");
    std::string big = readFile("hus.BIN");
    paintTestPicture(10, 10);
    // The last cell gets a value of its own, so that the end of the shorter save can be recognised
    // in the file.
    state.work.picture.at(9, 9) = 200;
    saveWith(saveBin, "hus");
    std::string kept = readFile("hus.BIN");
    // The second save writes 768 + 4 + 100 = 872 bytes over the first 1172. Byte 871 is the new
    // cell (9, 9), and from 872 on the bytes of the larger picture remain.
    ASSERT_EQ(kept.size(), 1172u);
    EXPECT_EQ(kept.substr(872), big.substr(872));
    EXPECT_EQ(static_cast<unsigned char>(kept[871]), 200);

    auto saved = state.work.picture;
    // A different picture is put in place first, so the matching cells below must come from the
    // file. They also show that the open goes by the size words and ignores the tail.
    paintTestPicture(4, 4);
    auto outcome = runOpenFirst(openBin);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.width, 10);
    EXPECT_EQ(state.work.picture.cells, saved.cells);
}

TEST_F(BinTest, OpenTakesThePaletteAndTheCells) {
    writeFile("a.BIN", binFile(100, 100, 100 * 100, 9));
    state.work.modifiedFlag = 'T';
    auto outcome = runOpenFirst(openBin);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.width, 100);
    EXPECT_EQ(state.work.picture.at(1, 0), 1);
    // Palette byte 100 is component 1 of colour 33, as 33 * 3 + 1 = 100. The next line checks that
    // the same value has reached the colour register, not just the editor's state.
    EXPECT_EQ(state.work.palette[100], 9);
    EXPECT_EQ(headless::colourRegister(33)[1], 9);
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_EQ(state.work.fileName, "a       ");
}

TEST_F(BinTest, ShortFileCountsTheMissingCellsAsZero) {
    // Five cells for a 4 x 4 picture: cell (0, 1) is index 4, the last one present, and (1, 1) is
    // index 5, the first one missing. The repeating pattern would have given 5 there, so the 0
    // shows that it was filled in.
    writeFile("a.BIN", binFile(4, 4, 5));
    auto outcome = runOpenFirst(openBin);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.width, 4);
    EXPECT_EQ(state.work.picture.at(0, 1), 4);
    EXPECT_EQ(state.work.picture.at(1, 1), 0);
}

class BinSizeRefusalTest : public BinTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BinSizeRefusalTest, RefusesTheSizeButKeepsTheFilesPalette) {
    paintTestPicture(6, 6);
    auto before = state.work.picture;
    auto [w, h] = GetParam();
    writeFile("a.BIN", binFile(w, h, 0, 12));
    auto outcome = runOpenFirst(openBin);
    // A refused size is a normal end for the open: it returns and keeps the old picture.
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.width, 6);
    EXPECT_EQ(state.work.picture.cells, before.cells);
    // The 12 comes from the refused file: its palette is taken over even though its size is not.
    EXPECT_EQ(state.work.palette[0], 12);
}

// Each pair breaks one bound and keeps the other value valid: one above 100, zero or negative. The
// size 100 x 100 itself is accepted in the open test above.
INSTANTIATE_TEST_SUITE_P(Sizes, BinSizeRefusalTest,
                         ::testing::Values(std::pair{101, 10}, std::pair{10, 101}, std::pair{0, 5}, std::pair{5, 0},
                                           std::pair{-3, 5}));

// The refusal's message box, as the user reads it, in the colours of the file's palette.
TEST_F(BinTest, SizeRefusalShowsItsMessageInTheFilesColours) {
    std::string file = binFile(101, 10, 0);
    // Halving the components makes the file's colours differ from the default ones, so the golden
    // screen matches only if the file's palette is in use when the message appears.
    for (int i = 0; i < 768; ++i) file[i] = static_cast<char>(defaultPalette[i] / 2);
    writeFile("a.BIN", file);
    headless::wait(0.5);
    headless::pressKey("\r");
    headless::wait(1);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("bin_refused_size")); });
    // No key follows the comparison, so the message has to end by itself for the open to return.
    headless::wait(2);
    auto outcome = headless::run(openBin);
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
}
