// SPDX-License-Identifier: MIT
// The ticks of the mirror axes while zoomed: where the axis crosses the part shown, moved with
// the view, and gone when the view leaves the axis.
#include <vector>

#include "core/screen_layout.h"
#include "editor/mouse_tools_test_support.h"
#include "platform/keys.h"

using namespace mouse_tools_test;

namespace {

// The columns of the row above the canvas (22) that are white, within the canvas's frame.
std::vector<int> whiteAboveTheCanvas() {
    std::vector<int> columns;
    for (int x = canvasFrameInside.x1; x <= canvasFrameInside.x2; ++x)
        if (getPixel(x, 22) == 255) columns.push_back(x);
    return columns;
}

TEST_F(MouseToolsTest, AZoomedViewMarksTheAxisWhereItCrossesAndFollowsTheScrolling) {
    headless::call([] {
        allocatePicture(state.work.picture, 100, 100);
        showResizedPicture();
    });
    headless::moveMouse(2 * 90, 98);  // over cell (50, 50): the view shows (35, 35) on
    settle();
    headless::pressKey("z");
    settle();
    headless::pressKey("h");
    settle();
    // The axis between columns 49 and 50 lies after view column 14: pixels 89 and 90.
    headless::call([] { EXPECT_EQ(whiteAboveTheCanvas(), (std::vector<int>{89, 90})); });
    headless::holdModifiers({true, false});
    headless::pressKey(extendedKey(scanRight));  // ten cells on: the view from column 45
    headless::holdModifiers({});
    settle();
    headless::call([] { EXPECT_EQ(whiteAboveTheCanvas(), (std::vector<int>{39, 40})); });
    for (int i = 0; i < 3; ++i) {
        headless::holdModifiers({true, false});
        headless::pressKey(extendedKey(scanRight));  // on to column 70, the last view: no axis in it
        headless::holdModifiers({});
        settle();
    }
    headless::call([] {
        EXPECT_EQ(state.screen.viewX, 70);
        EXPECT_TRUE(whiteAboveTheCanvas().empty());
    });
    headless::pressKey("z");
    settle();
    runSession();
    // The whole picture again, 1 pixel a cell from (40, 48): the ticks above its middle.
    for (int x = canvasFrameInside.x1; x <= canvasFrameInside.x2; ++x)
        EXPECT_EQ(getPixel(x, 22), 30) << x;
    EXPECT_EQ(getPixel(89, 47), 255);
    EXPECT_EQ(getPixel(90, 45), 255);
}

}  // namespace
