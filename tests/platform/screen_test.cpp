// The drawing primitives, clipping and block copies of the screen.
#include "harness/harness.h"
#include "platform/display.h"

using ScreenTest = HeadlessTest;

TEST_F(ScreenTest, CapturedBlockHasHeaderWordsAndRestoresPixels) {
    setGraphicsMode();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) setPixel(30 + x, 40 + y, x * 7 + y);
    BlockImage block;
    captureBlock(30, 40, 49, 59, block);
    ASSERT_EQ(block.size(), 404u);
    EXPECT_EQ(block[0] | block[1] << 8, 160);
    EXPECT_EQ(block[2] | block[3] << 8, 20);
    auto before = headless::screenPixels();
    fillBox(30, 40, 49, 59, 3);
    placeBlock(30, 40, block);
    EXPECT_EQ(headless::screenPixels(), before);
}
