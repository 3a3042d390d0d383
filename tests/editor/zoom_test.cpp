// SPDX-License-Identifier: MIT
// The zoomed view through the main loop: where Z places it, how the arrow keys move it, what
// ends it, and the outline over the 1:1 preview that nothing takes for the picture.
#include "editor/zoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dispatch.h"
#include "editor/contrast.h"
#include "editor/undo.h"
#include "editor/zoom_test_support.h"
#include "files/bsv.h"
#include "platform/keys.h"

using namespace zoom_test;

namespace {

// --- Where Z puts the view

struct PlacementCase {
    std::string name;
    int width, height;
    bool onCanvas;         // the pointer on the unzoomed canvas, over cell (cellX, cellY)
    int cellX, cellY;      // (off the canvas: the picture's centre counts)
    int viewX, viewY;      // the view's top-left cell afterwards
    int originX, originY;  // the zoomed canvas's top-left pixel
};

class ZoomPlacementTest : public ZoomTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ZoomPlacementTest, ViewIsCentredOnThePointersCellInsideThePicture) {
    const PlacementCase& c = GetParam();
    showPatternPicture(c.width, c.height);
    int largeCell = state.screen.cellSize;
    if (c.onCanvas)
        headless::moveMouse(2 * (state.screen.canvasOriginX + largeCell * c.cellX),
                            state.screen.canvasOriginY + largeCell * c.cellY);
    else
        moveAway();
    settle();  // the coordinate display's text would take a key waiting meanwhile
    headless::pressKey("z");
    settle();  // the Z mark's letter takes keys waiting meanwhile
    playScript();

    EXPECT_TRUE(state.modes.zoomOn);
    EXPECT_EQ(state.screen.viewX, c.viewX);
    EXPECT_EQ(state.screen.viewY, c.viewY);
    EXPECT_EQ(state.screen.viewWidth, std::min(c.width, 30));
    EXPECT_EQ(state.screen.viewHeight, std::min(c.height, 30));
    EXPECT_EQ(state.screen.cellSize, 5);
    EXPECT_EQ(state.screen.canvasOriginX, c.originX);
    EXPECT_EQ(state.screen.canvasOriginY, c.originY);
    for (int column = 0; column < state.screen.viewWidth; ++column)
        for (int row = 0; row < state.screen.viewHeight; ++row)
            ASSERT_EQ(getPixel(c.originX + 5 * column + 2, c.originY + 5 * row + 2),
                      patternColour(c.viewX + column, c.viewY + row))
                << "view cell (" << column << ", " << row << ")";
    EXPECT_TRUE(previewShowsPicture());
}

INSTANTIATE_TEST_SUITE_P(Pointers, ZoomPlacementTest,
                         ::testing::Values(PlacementCase{"TopLeftCorner", 100, 100, true, 0, 0, 0, 0, 15, 23},
                                           PlacementCase{"TopRightCorner", 100, 100, true, 99, 0, 70, 0, 15, 23},
                                           PlacementCase{"BottomLeftCorner", 100, 100, true, 0, 99, 0, 70, 15, 23},
                                           PlacementCase{"BottomRightCorner", 100, 100, true, 99, 99, 70, 70, 15, 23},
                                           PlacementCase{"Centre", 100, 100, true, 50, 50, 35, 35, 15, 23},
                                           PlacementCase{"NearTheLeftEdge", 100, 100, true, 20, 70, 5, 55, 15, 23},
                                           PlacementCase{"OffTheCanvas", 100, 100, false, 0, 0, 35, 35, 15, 23},
                                           PlacementCase{"OffTheCanvasOdd", 51, 45, false, 0, 0, 10, 7, 15, 23},
                                           PlacementCase{"WideAndLow", 100, 10, true, 60, 5, 45, 0, 15, 73},
                                           PlacementCase{"JustTooLarge", 31, 12, true, 30, 11, 1, 0, 15, 68}),
                         [](const auto& info) { return info.param.name; });

// --- Moving it

struct ScrollCase {
    std::string name;
    std::vector<KeyCode> keys;
    bool shift;
    int viewX, viewY;
};

class ZoomScrollTest : public ZoomTest, public ::testing::WithParamInterface<ScrollCase> {};

// The view starts at (35, 35) of a 100 × 100 picture: one cell a key, ten with Shift, never past
// an edge. A step redraws the canvas and moves the outline, and nothing else on the screen.
TEST_P(ZoomScrollTest, ArrowsMoveTheViewWithinThePicture) {
    const ScrollCase& c = GetParam();
    showPatternPicture(100, 100);
    moveAway();
    settle();
    headless::pressKey("z");
    settle();
    std::vector<std::uint8_t> before;
    headless::call([&] { before = headless::screenPixels(); });
    if (c.shift) headless::holdModifiers({true, false});
    for (const KeyCode& key : c.keys) headless::pressKey(key);
    headless::holdModifiers({});
    playScript();

    EXPECT_EQ(state.screen.viewX, c.viewX);
    EXPECT_EQ(state.screen.viewY, c.viewY);
    EXPECT_TRUE(canvasShowsView(c.viewX, c.viewY));
    EXPECT_TRUE(previewShowsPicture());
    auto after = headless::screenPixels();
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            bool canvas = x >= 15 && x <= 164 && y >= 23 && y <= 172;
            bool preview = x >= 204 && x <= 305 && y >= 24 && y <= 125;
            if (canvas || preview) continue;
            ASSERT_EQ(after[y * screenWidth + x], before[y * screenWidth + x]) << x << "," << y;
        }
}

const KeyCode left = extendedKey(scanLeft), right = extendedKey(scanRight), up = extendedKey(scanUp),
              down = extendedKey(scanDown);

INSTANTIATE_TEST_SUITE_P(
    Keys, ZoomScrollTest,
    ::testing::Values(ScrollCase{"RightOnce", {right}, false, 36, 35}, ScrollCase{"LeftOnce", {left}, false, 34, 35},
                      ScrollCase{"UpAndDown", {up, up, down}, false, 35, 34},
                      ScrollCase{"ShiftRightToTheEdge", {right, right, right, right}, true, 70, 35},
                      ScrollCase{"ShiftLeftToTheEdge", {left, left, left, left}, true, 0, 35},
                      ScrollCase{"ShiftUpToTheEdge", {up, up, up, up}, true, 35, 0},
                      ScrollCase{"ShiftDownToTheEdge", {down, down, down, down}, true, 35, 70},
                      ScrollCase{"ShiftDiagonal", {down, right, down}, true, 45, 55}),
    [](const auto& info) { return info.param.name; });

TEST_F(ZoomTest, ArrowsDoNothingWithoutTheZoom) {
    showPatternPicture(100, 100);
    auto before = headless::screenPixels();
    for (const KeyCode& key : {left, right, up, down}) headless::pressKey(key);
    moveAway();
    playScript();
    EXPECT_EQ(headless::screenPixels(), before);
}

// --- Switching it

TEST_F(ZoomTest, SmallPicturesHaveNothingToZoomInto) {
    for (auto [w, h] : {std::pair{30, 30}, {20, 20}, {1, 30}}) {
        showPatternPicture(w, h);
        auto before = headless::screenPixels();
        moveAway();
        settle();
        headless::pressKey("Z");
        playScript();
        EXPECT_FALSE(state.modes.zoomOn) << w << " x " << h;
        EXPECT_EQ(headless::screenPixels(), before) << w << " x " << h;
    }
}

// Z again gives the screen back as it was, previousColour included (the replace tool reads it).
TEST_F(ZoomTest, ZAgainShowsTheWholePictureAsBefore) {
    showPatternPicture(100, 100);
    int previous = state.paint.previousColour;
    std::vector<std::uint8_t> before;
    headless::moveMouse(driverXOfLargeCell(60), yOfLargeCell(20));
    settle();
    headless::call([&] { before = headless::screenPixels(); });
    // Each key after a pause: the coordinate display's text, renewed for the pointer's new cell,
    // would take a key waiting meanwhile.
    for (const KeyCode& key : {KeyCode("z"), right, KeyCode("Z")}) {
        headless::pressKey(key);
        settle();
    }
    headless::moveMouse(driverXOfLargeCell(60), yOfLargeCell(20));
    playScript();
    EXPECT_FALSE(state.modes.zoomOn);
    EXPECT_EQ(state.screen.cellSize, 1);
    EXPECT_EQ(state.paint.previousColour, previous);
    EXPECT_EQ(headless::screenPixels(), before);
}

// A resize and an open end the zoom; mirror and undo of a stroke keep it.
TEST_F(ZoomTest, ChangesOfThePicturesSizeEndTheZoom) {
    const struct {
        const char* name;
        void (*change)();
        bool zoomedAfter;
    } cases[] = {
        {"resize", [] { dispatchCommand(2, 4); }, false},
        {"open", [] { openBsvFile("ZOOM.BSV"); }, false},
        {"mirror", [] { dispatchCommand(1, 1); }, true},
        {"undo of a stroke",
         [] {
             beginPictureChange();
             state.work.picture.at(40, 40) = 1;
             drawCell(40, 40, 1);
             endPictureChange();
             handleKey(ctrlZKey);
         },
         true},
    };
    showPatternPicture(100, 100);
    headless::wait(0.5);
    headless::pressKey(" ");  // ends the save's confirmation
    runExpecting(headless::Ending::returned, [] { saveBsv("ZOOM"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveAway();
        settle();
        headless::pressKey("z");
        settle();
        playScript();
        ASSERT_TRUE(state.modes.zoomOn);
        runExpecting(headless::Ending::returned, c.change);
        EXPECT_EQ(state.modes.zoomOn, c.zoomedAfter);
        EXPECT_EQ(state.screen.cellSize, c.zoomedAfter ? 5 : 1);
        EXPECT_TRUE(previewShowsPicture());
        if (state.modes.zoomOn) {
            headless::pressKey("z");
            settle();
            playScript();
        }
    }
}

// --- The outline over the 1:1 preview

TEST_F(ZoomTest, PreviewOutlinesTheViewAndASaveTakesThePictureWithoutIt) {
    showPatternPicture(100, 100);
    moveAway();
    settle();
    headless::pressKey("z");
    settle();
    headless::pressKey(down);
    playScript();
    ASSERT_EQ(state.screen.viewX, 35);
    ASSERT_EQ(state.screen.viewY, 36);
    EXPECT_TRUE(previewShowsPicture());
    // Round the viewed part, cells 35..64 and 36..65: dashes of the darkest and lightest entries.
    auto outlineShown = [] {
        ContrastColours colours = contrastColours();
        for (int x = 239; x <= 270; ++x)
            for (int y = 60; y <= 91; ++y)
                if ((x == 239 || x == 270 || y == 60 || y == 91) &&
                    getPixel(x, y) != ((x + y) / 2 % 2 == 0 ? colours.lightest : colours.darkest))
                    return false;
        return true;
    };
    EXPECT_TRUE(outlineShown());

    headless::wait(0.5);
    headless::pressKey(" ");  // ends the confirmation
    runExpecting(headless::Ending::returned, [] { runCommand(Command{TextKey::saveBsvItem, [] { saveBsv("MED"); }}); });
    EXPECT_TRUE(state.modes.zoomOn);
    EXPECT_TRUE(previewShowsPicture());
    EXPECT_TRUE(outlineShown()) << "the outline is back after the save";
    std::string file = readFile("MED.BSV");
    ASSERT_EQ(file.size(), 7u + 4 + 100 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(static_cast<std::uint8_t>(file[11 + y * 100 + x]), patternColour(x, y)) << x << "," << y;
}

// The tiled copies and the Ctrl+Enter window are made from the preview, with the outline lifted.
TEST_F(ZoomTest, TiledCopiesShowThePictureWithoutTheOutline) {
    showPatternPicture(40, 40);  // two copies across and down
    moveAway();
    settle();
    headless::pressKey("z");
    settle();
    headless::pressKey(right);
    headless::moveMouse(2 * tilingButtonOrigin.x + 10, tilingButtonOrigin.y + 5, true);
    headless::moveMouse(500, 100);
    playScript();
    ASSERT_EQ(state.screen.tilingOn, 'T');
    ASSERT_TRUE(state.modes.zoomOn);
    EXPECT_TRUE(previewShowsPicture());
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) {
            ASSERT_EQ(getPixel(245 + x, 25 + y), patternColour(x, y)) << x << "," << y;
            ASSERT_EQ(getPixel(205 + x, 65 + y), patternColour(x, y)) << x << "," << y;
        }
    for (int i = 0; i < 4; ++i) headless::pressKey(right);  // the outline reaches the second copy
    playScript();
    ASSERT_EQ(state.screen.viewX, 10);
    EXPECT_TRUE(previewShowsPicture());
    EXPECT_NE(getPixel(245, 30), patternColour(0, 5)) << "the outline lies over the copy";
}

}  // namespace
