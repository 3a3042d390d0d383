// SPDX-License-Identifier: MIT
// The onion skin (O): the previous frame in a checkerboard through the empty cells of the canvas
// alone, zoomed as the canvas is, never in a saved file, the picker or the fill.
#include "editor/onion_skin.h"

#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "core/picture_formats.h"
#include "editor/mouse_script.h"
#include "files/bin.h"
#include "files/bsv.h"
#include "files/file_test_support.h"
#include "files/picture_opens.h"
#include "files/png.h"
#include "platform/display.h"
#include "platform/keys.h"

namespace {

// A BIN picture of w × h with the cells given painted.
struct Painted {
    int x, y, colour;
};
void writeFrame(const std::string& name, int w, int h, std::initializer_list<Painted> cells) {
    PictureCells picture = blankPicture(w, h);
    for (Painted c : cells)
        picture.cells[static_cast<std::size_t>(c.y) * w + c.x] = static_cast<std::uint8_t>(c.colour);
    writeBinPicture(name, picture);
}

class OnionSkinTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The previous frame: a 3 × 3 block of colour 4 and a cell of 12; this one paints the
        // block's middle in 9.
        writeFrame("walk1.BIN", 20, 20,
                   {{2, 2, 4},
                    {3, 2, 4},
                    {4, 2, 4},
                    {2, 3, 4},
                    {3, 3, 4},
                    {4, 3, 4},
                    {2, 4, 4},
                    {3, 4, 4},
                    {4, 4, 4},
                    {6, 6, 12}});
        writeFrame("walk2.BIN", 20, 20, {{3, 3, 9}});
        prepareEditor();
        headless::run([] { openPictureOfFolder("walk2.BIN"); });
        // Off the canvas, where no coordinates are drawn: every text drawn discards waiting keys.
        moveAway();
        settle();
    }

    void pressO() {
        headless::pressKey("o");
        headless::wait(0.3);
    }
};

// The colour the canvas shows at a pixel of a cell of the 20 × 20 picture.
int shownAt(int cx, int cy, int px, int py) {
    return getPixel(originX + cellSide * cx + px, originY + cellSide * cy + py);
}

}  // namespace

TEST_F(OnionSkinTest, EmptyCellsShowThePreviousFrameInACheckerboard) {
    std::vector<std::uint8_t> without;
    headless::call([&] { without = headless::screenPixels(); });
    pressO();
    headless::call([] {
        EXPECT_TRUE(screenMatchesGolden("onion_skin"));
        for (int px = 0; px < cellSide; ++px)
            for (int py = 0; py < cellSide; ++py) {
                int x = originX + cellSide * 2 + px, y = originY + cellSide * 2 + py;
                EXPECT_EQ(shownAt(2, 2, px, py), (x + y) % 2 == 0 ? 4 : 0) << "pixel " << px << ", " << py;
                EXPECT_EQ(shownAt(3, 3, px, py), 9) << "a painted cell is one colour all over";
                EXPECT_EQ(shownAt(7, 7, px, py), 0) << "a cell empty in both frames";
            }
        EXPECT_EQ(getPixel(previewOrigin.x + 2, previewOrigin.y + 2), 0) << "the 1:1 preview shows the picture";
    });
    pressO();
    headless::call([&] { EXPECT_EQ(headless::screenPixels(), without) << "O again takes it away"; });
    runUntilScriptEnds(mainLoop);
    EXPECT_FALSE(state.modes.onionSkin);
    EXPECT_EQ(state.work.modifiedFlag, 'F');
}

TEST_F(OnionSkinTest, ItIsInNoSavedFileNeitherPickedNorFilled) {
    auto saveAll = [](const std::string& name) {
        for (void (*save)(const std::string&) : {saveBin, saveBsv, savePng, saveMask}) {
            headless::wait(0.3);
            headless::pressKey(" ");
            headless::run([&] { save(name); });
        }
    };
    saveAll("off");
    pressO();
    runUntilScriptEnds(mainLoop);
    ASSERT_TRUE(state.modes.onionSkin);
    saveAll("on");
    for (const char* extension : {".BIN", ".BSV", ".PAL", ".png", ".MSK"})
        EXPECT_EQ(readFile(std::string("on") + extension), readFile(std::string("off") + extension)) << extension;

    // A right click on a cell the onion shows in picks the empty cell's colour; the fill fills
    // every empty cell around, whatever the onion shows in them.
    headless::moveMouse(driverXOfCell(2), yOfCell(2), false, true);
    moveAway();
    settle();
    headless::call([] { EXPECT_EQ(state.paint.currentColour, 0); });
    clickAt(paletteDriverX(7), paletteY(7));
    clickAt(toolDriverX(), toolY(1));
    clickAt(driverXOfCell(0), yOfCell(0));
    moveAway();
    settle();
    runUntilScriptEnds(mainLoop);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) EXPECT_EQ(state.work.picture.at(x, y), x == 3 && y == 3 ? 9 : 7) << x << "," << y;
}

TEST_F(OnionSkinTest, ItFollowsTheZoomAndTheFrames) {
    writeFrame("big1.BIN", 40, 40, {{25, 26, 4}});
    writeFrame("big2.BIN", 40, 40, {});
    headless::run([] { openPictureOfFolder("big2.BIN"); });
    pressO();
    headless::pressKey("z");
    headless::wait(0.3);
    // The zoomed view of 30 × 30 cells of 5 pixels from (15, 23), round the picture's middle.
    headless::call([] {
        ASSERT_EQ(state.screen.cellSize, 5);
        int x = 15 + 5 * (25 - state.screen.viewX), y = 23 + 5 * (26 - state.screen.viewY);
        EXPECT_EQ(getPixel(x, y) + getPixel(x + 1, y), 4) << "one pixel of two in the frame's colour";
        EXPECT_EQ(getPixel(x, y + 1) + getPixel(x + 1, y + 1), 4);
    });
    // The first frame has none before it: nothing shows, and the mark stays.
    headless::pressKey(extendedKey(scanPageUp));
    headless::wait(0.3);
    runUntilScriptEnds(mainLoop);
    EXPECT_EQ(state.work.file, "big1.BIN");
    EXPECT_TRUE(state.modes.onionSkin);
    EXPECT_EQ(state.frames.onionFrame.width, 0);
}
