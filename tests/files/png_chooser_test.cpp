// SPDX-License-Identifier: MIT
// The BIN open's chooser with PNG files in the folder: both kinds in one list beside a preview,
// and the plain chooser as before where there is no PNG.
#include <gtest/gtest.h>

#include "core/picture_formats.h"
#include "files/bin.h"
#include "files/chooser.h"
#include "files/file_test_support.h"
#include "files/png_test_support.h"
#include "platform/keys.h"

namespace {

using pngtest::Bytes;

// A BIN picture of w × h in the default palette, its cells counting up from 1.
void writeBin(const std::string& name, int w, int h) {
    PictureCells cells = blankPicture(w, h);
    for (std::size_t i = 0; i < cells.cells.size(); ++i) cells.cells[i] = static_cast<std::uint8_t>(1 + i);
    writeBinPicture(name, cells);
}

class PngChooserTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }

    // Runs the BIN open on a script of keys, each after a pause.
    void openWith(const std::vector<KeyCode>& keys, const std::function<void()>& whileChoosing = {}) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            headless::wait(0.2);
            if (i + 1 == keys.size() && whileChoosing) headless::call(whileChoosing);
            headless::pressKey(keys[i]);
        }
        headless::wait(0.5);
        auto outcome = headless::run(openBin);
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    }
};

const KeyCode enter = "\r", down = extendedKey(scanDown);

}  // namespace

TEST_F(PngChooserTest, PngFilesAreListedBesideBinFilesWithTheirPreviews) {
    writeBin("kat.BIN", 6, 4);
    // A green and a red pixel of the PNG's own palette show in the default palette's nearest.
    writeBytes("a.png", pngtest::indexedPng(2, 1, {1, 2}, {{0, 0, 0}, {0, 255, 0}, {255, 0, 0}}, {0}));
    writeBytes("stor.png", pngtest::rgbaPng(120, 2, Bytes(120 * 2 * 4, 255)));
    openWith({enter}, [] { EXPECT_TRUE(screenMatchesGolden("chooser_bin_png")); });
    EXPECT_EQ(state.work.file, "a.png");
    EXPECT_EQ(state.work.fileName, "a       ");
    EXPECT_EQ(state.work.picture.at(1, 0), 2);

    openWith({down, enter}, [] { EXPECT_TRUE(screenMatchesGolden("chooser_bin_png_bin")); });
    EXPECT_EQ(state.work.file, "kat.BIN");
    EXPECT_EQ(state.work.picture.width, 6);

    openWith({down, down, enter}, [] { EXPECT_TRUE(screenMatchesGolden("chooser_bin_png_too_large")); });
    EXPECT_EQ(state.work.file, "kat.BIN") << "the PNG over 100 a side is refused when chosen";
    EXPECT_EQ(state.work.fileName, "kat     ");
}

TEST_F(PngChooserTest, APngDeclinedKeepsTheNameTheChooserWouldGive) {
    writeBytes("rgb.png", pngtest::rgbaPng(2, 1, {9, 9, 9, 255, 200, 0, 0, 255}));
    openWith({enter, "n"});
    EXPECT_EQ(state.work.fileName, "Navnl\x9bs ");
    EXPECT_EQ(state.work.file, "");
    EXPECT_EQ(state.work.picture.width, 20);
}

TEST_F(PngChooserTest, WithoutAPngTheChooserIsThePlainOne) {
    writeBin("kat.BIN", 6, 4);
    writeFile("noter.txt", "ikke et billede");
    std::vector<std::uint8_t> plain, shown;
    headless::wait(0.2);
    headless::call([&] { plain = headless::screenPixels(); });
    headless::pressKey("\x1b");
    headless::run([] { chooseFile("BIN"); });
    headless::wait(0.2);
    headless::call([&] { shown = headless::screenPixels(); });
    headless::pressKey("\x1b");
    headless::run(openBin);
    EXPECT_EQ(shown, plain);
}
