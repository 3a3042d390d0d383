// SPDX-License-Identifier: MIT
// BSV pictures: the saved bytes, opening them back, and the files the open refuses.
#include "files/bsv.h"

#include <gtest/gtest.h>

#include "core/codepage.h"
#include "editor/mouse_script.h"
#include "files/file_test_support.h"
#include "files/palette.h"
#include "platform/keys.h"
#include "state/editor_state.h"

namespace {

// Saves painted pictures and checks the written bytes, then opens saved and hand-made files and
// checks what became of the picture in the shared editor state. A file is seven header bytes, the
// last two of them a length, then a width word of eight times the width, a height word, and one
// byte per cell, row by row. Words have their low byte first. Open tests put the file in place and
// paint another picture before they run openBsv, so that a change, or the lack of one, shows.
class BsvTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }

    void save(const std::string& name) {
        auto outcome = runConfirmedSave([&] { saveBsv(name); });
        // A failed ASSERT leaves only this helper; the test that called it goes on to its own
        // checks.
        ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    }
};

}  // namespace

TEST_F(BsvTest, SavedPictureIsABlockBehindAMemoryImageHeaderWithItsPaletteBeside) {
    paintTestPicture(20, 20);
    // Set beforehand, so that the 'F' at the end can only come from the save.
    state.work.modifiedFlag = 'T';
    save("hus");
    std::string bsv = readFile("hus.BSV");
    // 7 header bytes, 4 for the two block words and 20 × 20 cells make 411.
    ASSERT_EQ(bsv.size(), 411u);
    EXPECT_EQ(static_cast<unsigned char>(bsv[0]), 0xFD);
    // The length 0x0194 is 404, the 400 cells and the 4 bytes of block words; 0x00A0 is 160, the
    // width 20 times 8; 0x0014 is the height 20.
    EXPECT_EQ(bsv.substr(5, 6), bytesOf({0x94, 0x01, 0xA0, 0x00, 0x14, 0x00}));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(static_cast<unsigned char>(bsv[11 + y * 20 + x]), state.work.picture.at(x, y)) << x << "," << y;
    std::string pal = readFile("hus.PAL");
    EXPECT_EQ(pal, std::string(state.work.palette.begin(), state.work.palette.end()));
    // The name is kept without its extension, filled up with spaces to eight characters.
    EXPECT_EQ(state.work.fileName, "hus     ");
    EXPECT_EQ(state.work.modifiedFlag, 'F');
}

// The 1:1 preview the save used to copy shows the selection's outline in random colours.
TEST_F(BsvTest, ASaveWhileAnAreaIsSelectedKeepsThePicturesCells) {
    clickAt(paletteDriverX(12), paletteY(12));
    clickAt(toolDriverX(), toolY(1));
    clickAt(driverXOfCell(0), yOfCell(0));  // the whole picture filled in colour 12
    clickAt(toolDriverX(), toolY(3));
    holdOnCell(2, 2);
    holdOnCell(10, 10);
    moveOverCell(10, 10);
    headless::wait(0.3);  // the outline flickers
    headless::pressKey(extendedKey(scanF5));
    headless::wait(0.1);
    headless::typeText(std::string(7, backspaceCode) + "sel");
    headless::pressKey(enterKey);
    headless::wait(0.3);
    headless::pressKey(" ");
    headless::wait(0.3);
    runSession();
    // Had the script failed to select an area, the cell check below would pass without testing the
    // case.
    ASSERT_EQ(state.paint.areaSelected, 'T');
    std::string bsv = readFile("sel.BSV");
    ASSERT_EQ(bsv.size(), 411u);
    // The whole picture was filled with 12, so a single byte of the outline in the file would
    // show.
    for (int i = 0; i < 400; ++i) EXPECT_EQ(static_cast<unsigned char>(bsv[11 + i]), 12) << i % 20 << "," << i / 20;
}

TEST_F(BsvTest, OnePixelPictureIsTwelveBytes) {
    paintTestPicture(1, 1);
    save("p");
    std::string bsv = readFile("p.BSV");
    ASSERT_EQ(bsv.size(), 12u);
    // One cell gives the length 1 + 4 = 5 and the width word 1 × 8 = 8.
    EXPECT_EQ(bsv.substr(5, 6), bytesOf({0x05, 0x00, 0x08, 0x00, 0x01, 0x00}));
}

TEST_F(BsvTest, SavedAndOpenedPictureKeepsSizeAndCellsButNotPalette) {
    paintTestPicture(21, 13);
    save("kat");
    auto saved = state.work.picture;
    headless::run([] { loadPalette(""); });
    state.work.palette[3] = 63;  // a palette change after the save stays: the open reads no palette
    // A picture of another size takes the saved one's place, so the size and cells found later
    // must come from the file.
    paintTestPicture(5, 5);
    auto outcome = runOpenFirst(openBsv);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.width, 21);
    EXPECT_EQ(state.work.picture.height, 13);
    EXPECT_EQ(state.work.picture.cells, saved.cells);
    EXPECT_EQ(state.work.palette[3], 63);
    EXPECT_EQ(state.work.fileName, "kat     ");
}

// A BSV file made by hand: the memory-image header, the block words and the pixels.
static std::string bsvFile(int widthWord, int heightWord, int pixels, int lengthField = -1) {
    // Without a length of its own, the field agrees with the pixels: 400 give 404. A case that
    // passes one can make the field disagree with the bytes that follow.
    if (lengthField < 0) lengthField = pixels + 4;
    std::string file = bytesOf({0xFD, 0, 0xA0, 0, 0, lengthField & 0xFF, lengthField >> 8, widthWord & 0xFF,
                                (widthWord >> 8) & 0xFF, heightWord & 0xFF, (heightWord >> 8) & 0xFF});
    for (int i = 0; i < pixels; ++i) file.push_back(static_cast<char>(i % 7));
    return file;
}

TEST_F(BsvTest, OpenTakesWidthWordDividedByEight) {
    writeFile("stor.BSV", bsvFile(0x0320, 100, 100 * 100));
    // 0x0320 is 800, and 800 / 8 = 100. The length field is 100 × 100 + 4 = 10004, so both of its
    // bytes are used.
    auto outcome = runOpenFirst(openBsv);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.width, 100);
    EXPECT_EQ(state.work.picture.height, 100);
}

struct RefusedFile {
    const char* what;
    std::string bytes;
};

// GoogleTest finds this by its name and prints the case's label instead of the raw bytes of the
// struct.
void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.what; }

class BsvRefusalTest : public BsvTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(BsvRefusalTest, RefusedFileLeavesThePictureAsItWas) {
    paintTestPicture(7, 9);
    auto before = state.work.picture;
    writeFile("a.BSV", GetParam().bytes);
    auto outcome = runOpenFirst(openBsv);
    // The chooser refuses files its preview finds broken, so the script may run out in it.
    EXPECT_NE(outcome.ending, headless::Ending::failed) << describe(outcome);
    EXPECT_EQ(state.work.picture.width, 7);
    EXPECT_EQ(state.work.picture.cells, before.cells);
}

// The first case has a length field that fits 21 × 10 cells, 214, but one pixel too many behind
// it. In the second the field agrees with the 404 pixels, but 20 × 20 needs only 400. The third
// claims 600 bytes where 404 follow the field. 0xFFF8 read as a signed word is -8, a width of -1,
// and the last has 101 rows.
INSTANTIATE_TEST_SUITE_P(Files, BsvRefusalTest,
                         ::testing::Values(RefusedFile{"one byte too long", bsvFile(21 * 8, 10, 211, 214)},
                                           RefusedFile{"four bytes too long", bsvFile(20 * 8, 20, 404)},
                                           RefusedFile{"length field beyond the file", bsvFile(20 * 8, 20, 400, 600)},
                                           RefusedFile{"negative width", bsvFile(0xFFF8, 10, 10)},
                                           RefusedFile{"too high", bsvFile(8, 101, 101)}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in test
                             // names, so the spaces of the label have to go.
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST_F(BsvTest, ExactLengthOpens) {
    // The counterpart of the file refused for one byte too many: 210 pixels for 21 × 10 cells,
    // with the field at 214.
    writeFile("a.BSV", bsvFile(21 * 8, 10, 210));
    auto outcome = runOpenFirst(openBsv);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.width, 21);
    EXPECT_EQ(state.work.picture.height, 10);
}

// The refusal's message box, as the user reads it.
TEST_F(BsvTest, LengthRefusalNamesTheLengthAndTheSize) {
    writeFile("a.BSV", bsvFile(21 * 8, 10, 211, 214));  // one byte too long: "Bytes 222  21  10"
    headless::wait(0.5);
    headless::pressKey("\r");
    headless::wait(1);
    // The comparison is part of the script, so it runs while openBsv has the box on the screen;
    // after the run it would come too late.
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("bsv_refused_length")); });
    headless::wait(3);
    auto outcome = headless::run(openBsv);
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
}
