// SPDX-License-Identifier: MIT
// Tests of mouse editing: sessions of the rectangle tools and the selection through the main
// loop, their rubber band and outline, and drags released outside the picture.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "app/picture_commands.h"
#include "editor/mouse_tools_test_support.h"

using namespace mouse_tools_test;

namespace {

// --- Rectangles

struct RectangleCase {
    std::string name;
    int tool;
    int fromX, fromY, toX, toY;
    // Cells that get the colour: the whole rectangle, its border, or none.
    enum { whole, border, none } painted;
};

class RectangleDragTest : public MouseToolsTest, public ::testing::WithParamInterface<RectangleCase> {};

TEST_P(RectangleDragTest, PaintsTheRectangleOnRelease) {
    const RectangleCase& c = GetParam();
    clickTool(c.tool);
    clickPaletteColour(20);
    pressOnCell(c.fromX, c.fromY);
    pressOnCell((c.fromX + c.toX) / 2, c.fromY);
    holdOnCell(c.toX, c.toY);
    hoverOnCell(c.toX, c.toY);
    releaseAway();
    runSession();

    Rectangle r{c.fromX, c.fromY, c.toX, c.toY};
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            bool painted = c.painted == RectangleCase::whole    ? r.contains(x, y)
                           : c.painted == RectangleCase::border ? r.onBorder(x, y)
                                                                : false;
            ASSERT_EQ(state.work.picture.at(x, y), painted ? 20 : 0) << "cell (" << x << ", " << y << ")";
        }
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_EQ(state.paint.dragActive, 'F');
    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ((std::array{state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2}),
              (std::array{c.fromX, c.fromY, c.toX, c.toY}));
    EXPECT_TRUE(screenShowsPicture());
    EXPECT_TRUE(pointerShown());
}

INSTANTIATE_TEST_SUITE_P(Tools, RectangleDragTest,
                         ::testing::Values(RectangleCase{"filled", 4, 2, 3, 6, 5, RectangleCase::whole},
                                           RectangleCase{"outlined", 5, 2, 3, 7, 9, RectangleCase::border},
                                           RectangleCase{"outlined_thin", 5, 4, 4, 4, 8, RectangleCase::border},
                                           RectangleCase{"filled_up_and_left", 4, 5, 5, 2, 2, RectangleCase::none},
                                           RectangleCase{"outlined_up_and_left", 5, 9, 9, 3, 4, RectangleCase::none},
                                           RectangleCase{"filled_left", 4, 9, 3, 4, 6, RectangleCase::none}),
                         [](const auto& info) { return info.param.name; });

// While the button is held the rubber band follows the pointer on the screen only: the outline
// to the new corner in the current colour, the old one erased.
TEST_F(MouseToolsTest, RubberBandFollowsThePointerOnTheScreenOnly) {
    clickTool(4);
    clickPaletteColour(20);
    state.work.picture.at(5, 5) = 7;
    drawCell(5, 5, 7);
    pressOnCell(2, 2);
    holdOnCell(5, 5);
    headless::call([] {
        Rectangle band{2, 2, 5, 5};
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y)
                EXPECT_EQ(shownColour(x, y), band.onBorder(x, y) ? 20 : state.work.picture.at(x, y))
                    << "cell (" << x << ", " << y << ")";
        EXPECT_EQ(state.work.picture.at(5, 5), 7);
        EXPECT_EQ(state.work.modifiedFlag, 'F');
    });
    holdOnCell(3, 4);
    headless::call([] {
        Rectangle band{2, 2, 3, 4};
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y)
                EXPECT_EQ(shownColour(x, y), band.onBorder(x, y) ? 20 : state.work.picture.at(x, y))
                    << "cell (" << x << ", " << y << ")";
    });
    hoverOnCell(3, 4);
    releaseAway();
    runSession();
    EXPECT_EQ(state.work.picture.at(5, 5), 7);
    EXPECT_EQ(state.work.picture.at(3, 4), 20);
    EXPECT_TRUE(screenShowsPicture());
}

// --- Selection

TEST_F(MouseToolsTest, SelectingThreeByThreeLeavesAFlickeringOutline) {
    state.work.picture.at(3, 3) = 44;
    state.work.picture.at(2, 2) = 45;
    drawAllCells();
    clickTool(3);
    pressOnCell(2, 2);
    holdOnCell(4, 4);
    hoverOnCell(4, 4);
    runSession();

    EXPECT_EQ(state.paint.areaSelected, 'T');
    EXPECT_EQ(state.paint.dragActive, 'F');
    EXPECT_EQ((std::array{state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2}),
              (std::array{2, 2, 4, 4}));
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_EQ(state.work.picture.at(2, 2), 45);
    Rectangle outline{2, 2, 4, 4};
    std::set<int> highlights;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            int shown = shownColour(x, y);
            if (outline.onBorder(x, y)) {
                EXPECT_GE(shown, 90) << "cell (" << x << ", " << y << ")";
                EXPECT_LE(shown, 100) << "cell (" << x << ", " << y << ")";
                highlights.insert(shown);
            } else {
                EXPECT_EQ(shown, state.work.picture.at(x, y)) << "cell (" << x << ", " << y << ")";
            }
        }
    EXPECT_GT(highlights.size(), 1u) << "each border cell takes its own random colour";
}

TEST_F(MouseToolsTest, SelectingLessThanThreeByThreeSelectsNothing) {
    state.work.picture.at(3, 4) = 44;
    drawAllCells();
    clickTool(3);
    pressOnCell(2, 2);
    holdOnCell(3, 5);
    hoverOnCell(3, 5);
    runSession();
    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ(state.paint.dragActive, 'F');
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_TRUE(screenShowsPicture());
}

// A new drag erases the old outline at its first press, but the old selection holds until the
// new drag is finished.
TEST_F(MouseToolsTest, NewDragErasesTheOldOutlineAndKeepsTheSelectionUntilReleased) {
    state.work.picture.at(2, 4) = 33;
    drawAllCells();
    clickTool(3);
    pressOnCell(2, 2);
    holdOnCell(6, 6);
    hoverOnCell(6, 6);
    hoverOnCell(15, 15);
    settle();
    headless::call([] { EXPECT_EQ(state.paint.areaSelected, 'T'); });
    holdOnCell(12, 12);
    headless::call([] {
        EXPECT_EQ(state.paint.areaSelected, 'T');
        EXPECT_EQ(state.paint.dragActive, 'T');
        const Rectangle old{2, 2, 6, 6};
        for (int x = old.x1; x <= old.x2; ++x)
            for (int y = old.y1; y <= old.y2; ++y)
                EXPECT_EQ(shownColour(x, y), state.work.picture.at(x, y)) << "cell (" << x << ", " << y << ")";
    });
    holdOnCell(13, 13);
    hoverOnCell(13, 13);
    runSession();
    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ((std::array{state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2}),
              (std::array{12, 12, 13, 13}));
    EXPECT_TRUE(screenShowsPicture());
}

// The tool changed on the tool column while the button was held: the drag still ends over a cell,
// and by the tool current then. One that drags no rectangle paints nothing; a rectangle of a
// selection may select; an ellipse shown comes off the canvas unless a drawing tool paints it.
TEST_F(MouseToolsTest, ADragWhoseToolWasChangedEndsByTheNewTool) {
    const struct {
        int from, to;
        bool ellipse;
        int start, end;  // the drag's corners, (start, start) to (end, end)
        Flag selected;
        int paintedCells;
    } cases[] = {{4, 0, false, 2, 5, 'F', 0},
                 {4, 1, false, 2, 5, 'F', 0},
                 {5, 2, false, 2, 5, 'F', 0},
                 {4, 3, false, 2, 5, 'T', 0},
                 {4, 0, true, 2, 5, 'F', 0},
                 {5, 3, true, 2, 5, 'T', 0},
                 {5, 4, true, 2, 5, 'F', 12},
                 // Up and to the left the rectangle has no cells to take off, the ellipse has.
                 {4, 1, true, 5, 2, 'F', 0}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.from << " to " << c.to << (c.ellipse ? ", an ellipse" : "")
                                        << " from " << c.start << " to " << c.end);
        clickTool(c.from);
        clickPaletteColour(20);
        headless::holdModifiers({c.ellipse, false});
        pressOnCell(c.start, c.start);
        headless::holdModifiers({});
        holdOnCell(c.end, c.end);
        headless::moveMouse(toolDriverX(), toolY(c.to), true);
        settle();
        releaseAway();
        hoverOnCell(c.end, c.end);
        releaseAway();
        runSession();
        EXPECT_EQ(state.paint.dragActive, 'F');
        EXPECT_EQ(state.paint.areaSelected, c.selected);
        int painted = 0;
        for (int16_t cell : state.work.picture.cells) painted += cell == 20;
        EXPECT_EQ(painted, c.paintedCells);
        if (c.selected == 'F') {
            EXPECT_TRUE(screenShowsPicture());
        }
        headless::run([] {
            state.paint.areaSelected = 'F';
            for (auto& cell : state.work.picture.cells) cell = 0;
            drawAllCells();
        });
    }
}

// --- Drags released outside the picture

TEST_F(MouseToolsTest, DragReleasedOutsideThePictureEndsOverTheNextCell) {
    clickTool(4);
    clickPaletteColour(20);
    pressOnCell(3, 3);
    holdOnCell(8, 8);
    releaseAway();
    settle();
    headless::call([] {
        EXPECT_EQ(state.paint.dragActive, 'T');
        EXPECT_EQ(state.work.picture.at(3, 3), 0);
    });
    hoverOnCell(10, 12);
    releaseAway();
    runSession();
    EXPECT_EQ(state.paint.dragActive, 'F');
    EXPECT_EQ((std::array{state.paint.selX2, state.paint.selY2}), (std::array{10, 12}));
    const Rectangle painted{3, 3, 10, 12};
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(state.work.picture.at(x, y), painted.contains(x, y) ? 20 : 0)
                << "cell (" << x << ", " << y << ")";
    EXPECT_TRUE(screenShowsPicture());
}

// The division truncates toward zero, so up to 4 pixels left of or above the canvas still count as
// column or row 0; further out the drag goes on.
TEST_F(MouseToolsTest, ReleaseJustOutsideTheCanvasEndsAtTheFirstColumnOrRow) {
    struct Case {
        int screenX, screenY;
        bool finished;
        int cornerX, cornerY;
    };
    const Case cases[] = {
        {36, 60, true, 0, 2},  {35, 60, false, 0, 0}, {60, 44, true, 4, 0},
        {60, 43, false, 0, 0}, {36, 44, true, 0, 0},  {38, 150, false, 0, 0},
    };
    clickTool(4);
    for (const Case& c : cases) {
        SCOPED_TRACE("release at screen (" + std::to_string(c.screenX) + ", " + std::to_string(c.screenY) + ")");
        pressOnCell(0, 0);
        holdOnCell(5, 5);
        headless::moveMouseToPixel(c.screenX, c.screenY);
        settle();
        headless::call([c] {
            EXPECT_EQ(state.paint.dragActive, c.finished ? 'F' : 'T');
            if (c.finished) {
                EXPECT_EQ((std::array{state.paint.selX2, state.paint.selY2}), (std::array{c.cornerX, c.cornerY}));
            }
        });
        hoverOnCell(1, 1);  // ends a drag still active for the next case
        runSession();
        ASSERT_EQ(state.paint.dragActive, 'F');
    }
}

// The corners of the last rectangle outlive a change to a smaller picture. The next drag's first
// press erases the old outline only where it lies in the picture: the cells beyond have no stored
// colour, and drawing them would put squares beside the canvas.
TEST_F(MouseToolsTest, OldOutlineBeyondAShrunkPictureIsNotDrawn) {
    clickTool(4);
    clickPaletteColour(20);
    pressOnCell(15, 15);
    holdOnCell(18, 18);
    hoverOnCell(18, 18);
    settle();
    BlockImage besideCanvas;
    headless::call([&] {
        resizePicture(10, 10);  // as the size menu does; the new canvas spans (65, 73)-(114, 122)
        captureBlock(115, 22, 168, 173, besideCanvas);
    });
    headless::moveMouse(2 * (65 + 5 * 2 + 2), 73 + 5 * 2 + 2, true);
    headless::moveMouse(2 * (65 + 5 * 2 + 2), 73 + 5 * 2 + 2);
    settle();
    BlockImage after;
    headless::call([&] { captureBlock(115, 22, 168, 173, after); });
    runSession();
    EXPECT_EQ(after, besideCanvas);
    EXPECT_EQ((std::array{state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2}),
              (std::array{2, 2, 2, 2}));
    EXPECT_EQ(state.work.picture.at(2, 2), 20);
}

}  // namespace
