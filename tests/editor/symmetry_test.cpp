// SPDX-License-Identifier: MIT
// The mirror modes H and V through the main loop: every drawing tool paints the mirror images of
// its cells, each once; the selection and colour picking are not mirrored; ticks mark the axes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editor/mouse_tools_test_support.h"
#include "editor/tiling.h"
#include "editor/tool_table.h"
#include "ops/ellipse.h"
#include "ops/line.h"

using namespace mouse_tools_test;

namespace {

using Cells = std::set<std::pair<int, int>>;

// Where cell (cx, cy) of the picture on the screen now lies, in driver units.
int driverX(int cx) { return 2 * (state.screen.canvasOriginX + state.screen.cellSize * cx + 1); }
int driverY(int cy) { return state.screen.canvasOriginY + state.screen.cellSize * cy + 1; }
void pressAt(int cx, int cy, bool right = false) { headless::moveMouse(driverX(cx), driverY(cy), !right, right); }
void holdAt(int cx, int cy) {
    pressAt(cx, cy);
    settle();
}
void hoverAt(int cx, int cy) {
    headless::moveMouse(driverX(cx), driverY(cy));
    settle();
}
void releaseOff() {
    moveAway();
    settle();
}
void holdShift(bool held) { headless::holdModifiers({held, false}); }

// A blank picture of that size on a fresh screen, before the session's script.
void startPicture(int w, int h) {
    headless::run([&] {
        allocatePicture(state.work.picture, w, h);
        computeTileCounts();
        buildEditorScreen();
    });
}

Cells setOf(const std::vector<CellPosition>& cells) {
    Cells set;
    for (CellPosition c : cells) set.insert({c.x, c.y});
    return set;
}

// The cells and their images across the middles that are on, worked out here on their own.
Cells withImages(const Cells& cells, int w, int h, bool across, bool down) {
    Cells all;
    for (auto [x, y] : cells) {
        all.insert({x, y});
        if (across) all.insert({w - 1 - x, y});
        if (down) all.insert({x, h - 1 - y});
        if (across && down) all.insert({w - 1 - x, h - 1 - y});
    }
    return all;
}

Cells paintedCells(int colour) {
    Cells cells;
    for (int x = 0; x < state.work.picture.width; ++x)
        for (int y = 0; y < state.work.picture.height; ++y)
            if (state.work.picture.at(x, y) == colour) cells.insert({x, y});
    return cells;
}

// A drawing action with the cells it paints with the modes off.
struct Action {
    std::string name;
    std::function<void()> script;
    Cells cells;
};

std::vector<Action> actions() {
    auto rectangle = [](int x1, int y1, int x2, int y2, bool border) {
        Cells cells;
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                if (!border || x == x1 || x == x2 || y == y1 || y == y2) cells.insert({x, y});
        return cells;
    };
    auto drag = [](int tool, bool shift, int x1, int y1, int x2, int y2) {
        return [=] {
            clickAt(toolDriverX(), toolY(tool));
            holdShift(shift);
            holdAt(x1, y1);
            holdShift(false);
            holdAt(x2, y2);
            hoverAt(x2, y2);
            releaseOff();
        };
    };
    return {
        {"click", [] { holdAt(1, 1), releaseOff(); }, {{1, 1}}},
        {"click on the middle column of an odd width", [] { holdAt(3, 0), releaseOff(); }, {{3, 0}}},
        {"stroke", [] { holdAt(0, 3), holdAt(1, 3), holdAt(2, 4), releaseOff(); }, {{0, 3}, {1, 3}, {1, 4}, {2, 4}}},
        {"line",
         [] {
             holdShift(true);
             holdAt(0, 0);
             holdShift(false);
             holdAt(2, 3);
             releaseOff();
         },
         setOf(lineCells({0, 0}, {2, 3}))},
        {"filled rectangle", drag(4, false, 1, 1, 2, 3), rectangle(1, 1, 2, 3, false)},
        {"rectangle outline", drag(5, false, 0, 0, 3, 2), rectangle(0, 0, 3, 2, true)},
        {"filled ellipse", drag(4, true, 4, 3, 0, 0), setOf(filledEllipseCells({4, 3}, {0, 0}))},
        {"ellipse outline", drag(5, true, 0, 1, 3, 4), setOf(ellipseOutlineCells({0, 1}, {3, 4}))},
    };
}

struct Modes {
    bool across, down;
};

// Each action on an even and an odd picture with each combination of the modes, from the keys.
TEST_F(MouseToolsTest, EveryDrawingToolPaintsTheMirrorImagesOfItsCells) {
    for (auto [w, h] : {std::pair{6, 6}, std::pair{7, 5}})
        for (Modes modes : {Modes{true, false}, Modes{false, true}, Modes{true, true}})
            for (const Action& action : actions()) {
                SCOPED_TRACE(testing::Message() << action.name << " on " << w << " x " << h
                                                << (modes.across ? " H" : "") << (modes.down ? " V" : ""));
                state.modes = {};
                state.paint.currentTool = pencilTool;
                startPicture(w, h);
                state.undoHistory = {};
                headless::run([] { selectColour(9); });
                // Each mode key draws its mark, which discards a key waiting: one at a time.
                settle();
                if (modes.across) headless::pressKey("H");
                settle();
                if (modes.down) headless::pressKey("v");
                settle();
                action.script();
                runSession();
                EXPECT_EQ(paintedCells(9), withImages(action.cells, w, h, modes.across, modes.down));
                EXPECT_EQ(state.undoHistory.undoSteps.size(), 1u);
                EXPECT_EQ(state.work.modifiedFlag, 'T');
                EXPECT_EQ(state.modes.mirrorAcross, modes.across);
                EXPECT_EQ(state.modes.mirrorDown, modes.down);
                for (int x = 0; x < w; ++x)
                    for (int y = 0; y < h; ++y)
                        ASSERT_EQ(getPixel(205 + x, 25 + y), state.work.picture.at(x, y)) << x << ", " << y;
            }
}

// Each image of the press fills its own area: the wall at column 1 leaves column 0 on the left
// and the columns 2..5 on the right as two areas, which the mirrored presses fill both.
TEST_F(MouseToolsTest, EachMirroredPressOfTheFillFillsItsOwnAreaInOneStep) {
    startPicture(6, 3);
    headless::run([] {
        for (int y = 0; y < 3; ++y) state.work.picture.at(1, y) = 5;
        drawAllCells();
    });
    state.modes.mirrorAcross = true;
    clickTool(fillTool);
    clickPaletteColour(9);
    holdAt(0, 1);
    releaseOff();
    runSession();
    Cells expected;
    for (int x : {0, 2, 3, 4, 5})
        for (int y = 0; y < 3; ++y) expected.insert({x, y});
    EXPECT_EQ(paintedCells(9), expected);
    EXPECT_EQ(paintedCells(5), (Cells{{1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(state.undoHistory.undoSteps.size(), 1u);
}

// A selection selects the rectangle dragged, and nothing is painted or drawn at its images; the
// right button picks the colour under the pointer, not an image's.
TEST_F(MouseToolsTest, SelectionAndColourPickingAreNotMirrored) {
    startPicture(20, 20);
    headless::run([] {
        state.work.picture.at(2, 2) = 7;
        state.work.picture.at(17, 2) = 8;
        drawAllCells();
    });
    state.modes = {.mirrorAcross = true, .mirrorDown = true};
    clickTool(selectAreaTool);
    holdAt(1, 1);
    holdAt(5, 5);
    hoverAt(5, 5);
    pressAt(2, 2, true);
    settle();
    releaseOff();
    runSession();
    EXPECT_EQ(state.paint.areaSelected, 'T');
    EXPECT_EQ(state.paint.currentColour, 7);
    EXPECT_EQ(paintedCells(0).size(), 398u);
    for (int x = 10; x < 20; ++x)
        for (int y = 0; y < 20; ++y) ASSERT_EQ(shownColour(x, y), state.work.picture.at(x, y)) << x << ", " << y;
    for (int y = 10; y < 20; ++y) ASSERT_EQ(shownColour(2, y), 0) << y;
}

// H during a drag shows the shape's images at once, the pointer staying on its cell; H again takes
// them off, the rubber band's as well. (The coordinate display drawn in every pass of a held press
// discards most keys typed meanwhile; one that comes between it and the poll for keys is handled,
// as here.)
TEST_F(MouseToolsTest, AMirrorKeyDuringADragChangesTheImagesShown) {
    startPicture(20, 20);
    clickPaletteColour(9);
    auto shows = [](const Cells& cells) {
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y) ASSERT_EQ(shownColour(x, y), cells.count({x, y}) ? 9 : 0) << x << ", " << y;
    };
    Cells line = setOf(lineCells({2, 2}, {6, 4}));
    holdShift(true);
    holdAt(2, 2);
    holdShift(false);
    holdAt(6, 4);
    headless::call([] { handleKey("h"); });
    holdAt(6, 4);
    headless::call([&] { shows(withImages(line, 20, 20, true, false)); });
    headless::call([] { handleKey("h"); });
    holdAt(6, 4);
    headless::call([&] { shows(line); });
    releaseOff();

    Cells band = {{1, 12}, {2, 12}, {3, 12}, {1, 13}, {3, 13}, {1, 14}, {2, 14}, {3, 14}};
    clickTool(outlineTool);
    holdAt(1, 12);
    holdAt(3, 14);
    holdAt(3, 14);
    headless::call([] { handleKey("V"); });
    holdAt(3, 14);
    headless::call([&] {
        Cells both = withImages(band, 20, 20, false, true);
        both.insert(line.begin(), line.end());
        shows(both);
    });
    headless::call([] { handleKey("v"); });
    holdAt(3, 14);
    headless::call([&] {
        Cells both = band;
        both.insert(line.begin(), line.end());
        shows(both);
    });
    hoverAt(3, 14);
    releaseOff();
    runSession();
    EXPECT_EQ(paintedCells(9).size(), line.size() + band.size());
}

// --- The marks of the axes

struct AxisCase {
    std::string name;
    int width, height;
    std::vector<ScreenBox> acrossTicks, downTicks;  // the pixels of H's ticks and of V's
};

class MirrorAxesTest : public MouseToolsTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(MirrorAxesTest, TicksBesideTheCanvasMarkEachAxisThatIsOn) {
    const AxisCase& c = GetParam();
    startPicture(c.width, c.height);
    std::vector<std::uint8_t> plain = headless::screenPixels();
    for (Modes modes : {Modes{true, false}, Modes{false, true}, Modes{true, true}, Modes{false, false}}) {
        SCOPED_TRACE(testing::Message() << (modes.across ? "H" : "") << (modes.down ? "V" : ""));
        settle();  // the first passes show the coordinates, which discards a key waiting
        if (state.modes.mirrorAcross != modes.across) headless::pressKey("h");
        settle();
        if (state.modes.mirrorDown != modes.down) headless::pressKey("V");
        settle();
        runSession();
        auto inside = [](const std::vector<ScreenBox>& boxes, int x, int y) {
            for (const ScreenBox& b : boxes)
                if (b.x1 <= x && x <= b.x2 && b.y1 <= y && y <= b.y2) return true;
            return false;
        };
        // The canvas's frame and what it holds; the coordinate display beside it follows the pointer.
        for (int x = 0; x < 172; ++x)
            for (int y = 12; y < 178; ++y) {
                bool tick = (modes.across && inside(c.acrossTicks, x, y)) || (modes.down && inside(c.downTicks, x, y));
                ASSERT_EQ(getPixel(x, y), tick ? 255 : plain[y * 320 + x]) << "at (" << x << ", " << y << ")";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    , MirrorAxesTest,
    ::testing::Values(
        // The canvas (40, 48)-(139, 147): two pixels on each side of an even middle.
        AxisCase{"Even", 20, 20, {{89, 45, 90, 47}, {89, 148, 90, 150}}, {{37, 97, 39, 98}, {140, 97, 142, 98}}},
        // The canvas (38, 60)-(142, 134): the middle pixel of the middle cell.
        AxisCase{"Odd", 21, 15, {{90, 57, 90, 59}, {90, 135, 90, 137}}, {{35, 97, 37, 97}, {143, 97, 145, 97}}},
        // The canvas (15, 23)-(164, 172) leaves a row above and below inside the frame.
        AxisCase{
            "FillingTheFrame", 75, 75, {{89, 22, 90, 22}, {89, 173, 90, 173}}, {{12, 97, 14, 98}, {165, 97, 167, 98}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
