// SPDX-License-Identifier: MIT
// The small tiled preview and the Ctrl+Enter window.
#include "editor/tiling.h"

#include "editor/screen.h"
#include "harness/harness.h"
#include "platform/mouse.h"

namespace {

// A colour for every cell that differs from its neighbours and from the window's own colours.
int patternColour(int x, int y) { return 40 + (x * 7 + y * 13) % 50; }

// Replaces the picture with a square one in the pattern and rebuilds the screen around it. The
// colours run from 40 to 89, so no cell can pass for the 0, 28 or 30 that the tests expect around
// the copies. Cell (3, 2), for example, gets 40 + (21 + 26) % 50 = 87.
void setPatternPicture(int side) {
    allocatePicture(state.work.picture, side, side);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) state.work.picture.at(x, y) = static_cast<std::int16_t>(patternColour(x, y));
    // The tile counts and the canvas layout depend on the picture's size, so both are redone after
    // the picture is replaced.
    computeTileCounts();
    buildEditorScreen();
}

// Whether the icon's pixels are on the screen at (200, 155).
bool tilingIconShows(int icon) {
    BlockImage shown;
    // Both corners belong to the block, which makes it 20 by 20 pixels. The comparison below runs
    // over the captured length, so the icon must hold at least that many pixels in the same order.
    captureBlock(200, 155, 219, 174, shown);
    auto expected = state.screen.icons.icon(icon);
    return std::equal(shown.begin(), shown.end(), expected.begin());
}

// One picture size with the layout it must give. The count is how many whole copies fit in 100
// pixels: side 30 gives 3 copies covering 90, and side 9 gives 11 covering 99.
struct TileCase {
    // in cells; a copy draws one pixel per cell, so this is its width in pixels too
    int side;
    int count;       // copies across and down
    int windowLeft;  // where the window's first copy starts, across and down
};

class TilingTest : public HeadlessTest, public ::testing::WithParamInterface<TileCase> {};

// Compares the whole 100 by 100 preview area, starting at (205, 25), with the pattern repeated
// from its corner. The screen is kept before the switch, because the strip too narrow for a whole
// copy must stay as it was.
TEST_P(TilingTest, SwitchingOnLaysWholeCopiesBesideThePreview) {
    const TileCase& c = GetParam();
    prepareEditor();
    std::vector<std::uint8_t> before;
    runExpecting(headless::Ending::returned, [&] {
        setPatternPicture(c.side);
        before = headless::screenPixels();
        switchTiling();
    });
    EXPECT_EQ(state.screen.tileCountX, c.count);
    EXPECT_EQ(state.screen.tileCountY, c.count);
    EXPECT_EQ(state.screen.tilingOn, 'T');
    EXPECT_TRUE(tilingIconShows(iconTilingOn));
    int covered = c.side * c.count;
    for (int px = 205; px <= 304; ++px)
        for (int py = 25; py <= 124; ++py) {
            // With side 30 the copies end at column 294, and columns 295 to 304 are compared with
            // the old screen. Pixel (240, 30) falls in the second copy across, on cell (5, 5), and
            // so must be 40.
            int expected = px - 205 < covered && py - 25 < covered
                               ? patternColour((px - 205) % c.side, (py - 25) % c.side)
                               : before[py * screenWidth + px];  // beyond the copies nothing changes
            ASSERT_EQ(getPixel(px, py), expected) << "pixel " << px << "," << py;
        }
}

TEST_P(TilingTest, WindowCentresItsCopiesAndPutsTheScreenBack) {
    const TileCase& c = GetParam();
    prepareEditor();
    runExpecting(headless::Ending::returned, [&] { setPatternPicture(c.side); });
    std::vector<std::uint8_t> before = headless::screenPixels();
    std::vector<std::uint8_t> window;
    // The steps are scripted before the window is opened, since showTiledPreviewWindow returns
    // only once it is closed. This one takes the screen while the window is up.
    headless::call([&] { window = headless::screenPixels(); });
    headless::wait(0.1);
    headless::pressKey("q");
    runExpecting(headless::Ending::returned, [&] {
        showTiledPreviewWindow();
        EXPECT_TRUE(pollKey().empty()) << "the key that closed the window was passed on";
    });
    EXPECT_EQ(headless::screenPixels(), before);

    // Had the capture step not run, the loop below would index an empty vector.
    ASSERT_FALSE(window.empty());
    int covered = c.side * c.count;
    for (int px = 109; px <= 210; ++px)
        for (int py = 49; py <= 150; ++py) {
            // Inside the frame, what the copies leave free has colour 28. With side 30 they cover
            // columns 115 to 204 of the inner 110 to 209, which leaves a margin of five pixels on
            // each side.
            int expected = 28;
            if (px == 109 || px == 210 || py == 49 || py == 150)
                expected = 0;
            else if (px >= c.windowLeft && px < c.windowLeft + covered && py >= c.windowLeft - 60 &&
                     py < c.windowLeft - 60 + covered)
                expected = patternColour((px - c.windowLeft) % c.side, (py - c.windowLeft + 60) % c.side);
            ASSERT_EQ(window[py * screenWidth + px], expected) << "pixel " << px << "," << py;
        }
}

// The window's copies start at x0 = 160 - total / 2 and y0 = 100 - total / 2, rounded half to
// even; for a square picture y0 is x0 - 60. The window covers the preview's first columns from
// row 49 down, so the copies of the pictures taller than 24 rows show whether the preview was
// taken before the window was drawn over it.
INSTANTIATE_TEST_SUITE_P(Sizes, TilingTest,
                         ::testing::Values(TileCase{20, 5, 110}, TileCase{30, 3, 115}, TileCase{9, 11, 110},
                                           TileCase{60, 1, 130}),
                         [](const auto& info) { return "Side" + std::to_string(info.param.side); });

using TilingButtonAndWindowTest = HeadlessTest;

TEST_F(TilingButtonAndWindowTest, TiledWindowOfANineByNinePicture) {
    prepareEditor();
    runExpecting(headless::Ending::returned, [] { setPatternPicture(9); });
    ::testing::AssertionResult matches = ::testing::AssertionFailure();
    // The result starts as a failure, so the test also fails if this step never runs while the
    // window is up.
    headless::call([&] { matches = screenMatchesGolden("tiled_window_9x9"); });
    headless::wait(0.1);
    headless::pressKey("q");
    runExpecting(headless::Ending::returned, [] { showTiledPreviewWindow(); });
    EXPECT_TRUE(matches);
}

TEST_F(TilingButtonAndWindowTest, KeyWaitingBeforeTheWindowOpensDoesNotCloseIt) {
    prepareEditor();
    runExpecting(headless::Ending::returned, [] { setPatternPicture(20); });
    std::vector<std::uint8_t> before = headless::screenPixels();
    bool openAfterAWhile = false;
    headless::pressKey("a");  // typed before the window opened
    headless::wait(0.5);
    // If the waiting key had closed the window, the flag would stay false.
    headless::call([&] { openAfterAWhile = headless::screenPixels() != before; });
    headless::pressKey("q");
    runExpecting(headless::Ending::returned, [] { showTiledPreviewWindow(); });
    EXPECT_TRUE(openAfterAWhile);
    EXPECT_EQ(headless::screenPixels(), before);
}

TEST_F(TilingButtonAndWindowTest, TiledWindowOutlastsTheOpeningClickAndClosesOnTheRightButton) {
    prepareEditor();
    runExpecting(headless::Ending::returned, [] { setPatternPicture(20); });
    std::vector<std::uint8_t> before = headless::screenPixels();
    bool openWhileHeld = false;
    headless::moveMouse(100, 100, true);  // the click that opened it is still held
    headless::wait(0.2);
    // This is the top left corner of the window's frame, which has colour 0.
    headless::call([&] { openWhileHeld = getPixel(109, 49) == 0; });
    headless::moveMouse(100, 100);
    // Gives the window time to see the left button up before the right one goes down.
    headless::wait(0.2);
    headless::moveMouse(100, 100, false, true);
    headless::moveMouse(100, 100);
    runExpecting(headless::Ending::returned, [] { showTiledPreviewWindow(); });
    EXPECT_TRUE(openWhileHeld);
    EXPECT_EQ(headless::screenPixels(), before);
    EXPECT_EQ(mouseReading().rightButton, 0) << "the window returned before the button was released";
}

TEST_F(TilingButtonAndWindowTest, SwitchingTilingOffTakesTheInnerBevelUntilTheNextRebuild) {
    prepareEditor();
    std::vector<std::uint8_t> before;
    ::testing::AssertionResult matches = ::testing::AssertionFailure();
    runExpecting(headless::Ending::returned, [&] {
        setPatternPicture(20);
        before = headless::screenPixels();
        switchTiling();
        switchTiling();
        matches = screenMatchesGolden("tiling_switched_off");
    });
    EXPECT_TRUE(matches);
    EXPECT_EQ(state.screen.tilingOn, 'F');
    EXPECT_TRUE(tilingIconShows(iconTilingOff));
    EXPECT_EQ(getPixel(201, 21), 30) << "inner top bevel";
    EXPECT_EQ(getPixel(309, 60), 30) << "inner right bevel";
    EXPECT_EQ(getPixel(199, 60), before[60 * screenWidth + 199]) << "outer bevel";
    // Row 30 crosses the four copies that stood to the right of the first, which ends at column
    // 224.
    for (int px = 225; px <= 304; ++px) ASSERT_EQ(getPixel(px, 30), 30) << "a copy is left at " << px;
    for (int x = 0; x < 20; ++x) ASSERT_EQ(getPixel(205 + x, 25), patternColour(x, 0));

    // Tiling is still off here, so a rebuild must bring back the inner bevel and with it the exact
    // screen from before the first switch.
    runExpecting(headless::Ending::returned, [] { buildEditorScreen(); });
    EXPECT_EQ(headless::screenPixels(), before);
}

}  // namespace
