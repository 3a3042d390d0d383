// SPDX-License-Identifier: MIT
// The drawing primitives, clipping and block copies of the screen.
#include <algorithm>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/display.h"

using ScreenTest = HeadlessTest;

TEST_F(ScreenTest, CapturedBlockHasHeaderWordsAndRestoresPixels) {
    setGraphicsMode();
    // The values run from 0 to 19 * 7 + 19 = 152 and differ between neighbours, so a block put
    // back shifted or with rows and columns exchanged would show.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) setPixel(30 + x, 40 + y, x * 7 + y);
    BlockImage block;
    captureBlock(30, 40, 49, 59, block);
    // Four header bytes and one byte for each of 20 * 20 pixels. The header words have the low
    // byte first: the width in bits, 20 * 8 = 160, then the height in rows.
    ASSERT_EQ(block.size(), 404u);
    EXPECT_EQ(block[0] | block[1] << 8, 160);
    EXPECT_EQ(block[2] | block[3] << 8, 20);
    auto before = headless::screenPixels();
    // Wipes the captured area, so that a placeBlock that drew nothing would be noticed.
    fillBox(30, 40, 49, 59, 3);
    placeBlock(30, 40, block);
    EXPECT_EQ(headless::screenPixels(), before);
}

namespace {

struct Extent {
    int count;  // pixels of the colour
    int minX, minY, maxX, maxY;
};

// How many pixels have the colour, and the rectangle that holds them.
Extent extentOf(int colour) {
    // The minima start beyond the screen and the maxima before it, so the first match sets all
    // four. With no match they stay as they are and describe no rectangle.
    Extent e{0, screenWidth, screenHeight, -1, -1};
    auto pixels = headless::screenPixels();
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (pixels[y * screenWidth + x] == colour) {
                ++e.count;
                e.minX = std::min(e.minX, x), e.minY = std::min(e.minY, y);
                e.maxX = std::max(e.maxX, x), e.maxY = std::max(e.maxY, y);
            }
    return e;
}

struct Drawing {
    const char* name;
    void (*draw)();
    Extent expected;
};

// Both corners belong to the shape, and parts off the screen are cut away, not moved in. The first
// box keeps columns 0 to 5 and rows 50 to 60, 6 * 11 = 66 pixels. Of the outline over the top-left
// corner just the right and bottom sides remain, 6 + 6 less their shared corner = 11.
const Drawing drawings[] = {
    {"fillBox off the left", [] { fillBox(-10, 50, 5, 60, 9); }, {66, 0, 50, 5, 60}},
    {"fillBox off the right", [] { fillBox(315, 50, 330, 60, 9); }, {55, 315, 50, 319, 60}},
    {"fillBox off the top", [] { fillBox(100, -10, 110, 2, 9); }, {33, 100, 0, 110, 2}},
    {"fillBox off the bottom", [] { fillBox(100, 195, 110, 250, 9); }, {55, 100, 195, 110, 199}},
    {"fillBox wholly off", [] { fillBox(400, -30, 500, -1, 9); }, {0, screenWidth, screenHeight, -1, -1}},
    {"fillBox over the whole screen and beyond", [] { fillBox(-5, -5, 400, 300, 9); }, {64000, 0, 0, 319, 199}},
    {"drawBox over the top-left corner", [] { drawBox(-5, -5, 5, 5, 9); }, {11, 0, 0, 5, 5}},
    {"drawBox over the bottom-right corner", [] { drawBox(310, 190, 330, 210, 9); }, {19, 310, 190, 319, 199}},
    {"drawLine across past both sides", [] { drawLine(-50, 10, 400, 10, 9); }, {320, 0, 10, 319, 10}},
    {"drawLine down past top and bottom", [] { drawLine(10, 300, 10, -50, 9); }, {200, 10, 0, 10, 199}},
    {"setPixel just off each edge",
     [] {
         setPixel(-1, 0, 9);
         // Each axis needs its own check: in a screen stored row by row, (320, 0) would have the
         // index of the pixel (0, 1).
         setPixel(320, 0, 9);
         setPixel(0, -1, 9);
         setPixel(0, 200, 9);
     },
     {0, screenWidth, screenHeight, -1, -1}},
    {"drawBox with x1 = x2", [] { drawBox(50, 10, 50, 30, 9); }, {21, 50, 10, 50, 30}},
    {"drawBox with y1 = y2", [] { drawBox(30, 7, 10, 7, 9); }, {21, 10, 7, 30, 7}},
    {"fillBox with equal corners", [] { fillBox(7, 8, 7, 8, 9); }, {1, 7, 8, 7, 8}},
    {"fillBox with the corners swapped", [] { fillBox(60, 40, 20, 10, 9); }, {41 * 31, 20, 10, 60, 40}},
    {"drawBox with the corners swapped", [] { drawBox(60, 10, 20, 40, 9); }, {2 * 41 + 2 * 31 - 4, 20, 10, 60, 40}},
    {"drawLine right to left", [] { drawLine(90, 5, 80, 5, 9); }, {11, 80, 5, 90, 5}},
};

}  // namespace

TEST_F(ScreenTest, DrawingClipsAtEveryEdgeAndTakesCornersInEitherOrder) {
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.name);
        auto outcome = headless::run([&] {
            // Setting the mode for each drawing gives it an empty screen; pixels of colour 9 left
            // by the one before would spoil the count.
            setGraphicsMode();
            d.draw();
        });
        ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        Extent e = extentOf(9);
        EXPECT_EQ(e.count, d.expected.count);
        if (e.count > 0) {
            EXPECT_EQ(e.minX, d.expected.minX);
            EXPECT_EQ(e.minY, d.expected.minY);
            EXPECT_EQ(e.maxX, d.expected.maxX);
            EXPECT_EQ(e.maxY, d.expected.maxY);
        }
    }
}

TEST_F(ScreenTest, FillAreaAfterClearScreenColoursEveryPixel) {
    setGraphicsMode();
    // The fill stops at its own colour, so stripes that outlived clearScreen would shut it in
    // columns 1 and 2.
    for (int x = 0; x < screenWidth; x += 3) drawLine(x, 0, x, 199, 30);  // stripes of the fill colour
    fillBox(100, 50, 200, 150, 4);
    clearScreen();
    EXPECT_EQ(extentOf(0).count, 64000);
    fillArea(1, 1, 30);
    EXPECT_EQ(headless::screenPixels(), std::vector<std::uint8_t>(64000, 30));
}

// The fill stops only at pixels of its own colour and goes round every corner a walk from pixel
// to pixel could: checked against that walk on a screen of walls with gaps, pockets and spirals.
TEST_F(ScreenTest, FillAreaReachesWhatAWalkOfNeighboursReaches) {
    setGraphicsMode();
    for (int i = 0; i < 40; ++i) {
        int x = (i * 53) % 300, y = (i * 31) % 190;
        drawBox(x, y, x + 7 + i % 30, y + 5 + i % 20, i % 3 == 0 ? 30 : 4 + i % 5);
        drawLine(x, 0, (x * 7) % 320, 199, 30);
    }
    fillBox(150, 90, 170, 110, 30);
    fillBox(155, 95, 165, 105, 9);  // a pocket the fill cannot reach
    std::vector<std::uint8_t> expected = headless::screenPixels();
    // Index 1 * 320 + 1 = 321 is the same pixel (1, 1) that fillArea starts from below. The walk
    // paints a copy, so the screen itself is still unfilled by then.
    std::vector<int> pending{1 * screenWidth + 1};
    while (!pending.empty()) {
        int at = pending.back();
        pending.pop_back();
        // Stops at walls and at pixels the walk has painted itself. An index may be pending more
        // than once; this skips the repeats and lets the loop end.
        if (expected[at] == 30) continue;
        expected[at] = 30;
        int px = at % screenWidth, py = at / screenWidth;
        // Without the column checks a step sideways would wrap: one index on from (319, 0) is (0,
        // 1).
        if (px > 0) pending.push_back(at - 1);
        if (px < screenWidth - 1) pending.push_back(at + 1);
        if (py > 0) pending.push_back(at - screenWidth);
        if (py < screenHeight - 1) pending.push_back(at + screenWidth);
    }
    fillArea(1, 1, 30);
    EXPECT_EQ(headless::screenPixels(), expected);
    EXPECT_EQ(getPixel(160, 100), 9);
}

TEST_F(ScreenTest, OnePixelBlockIsFiveBytes) {
    setGraphicsMode();
    setPixel(319, 199, 201);
    BlockImage block;
    captureBlock(319, 199, 319, 199, block);
    // The pixel is 8 bits wide and one row high, each a word with the low byte first; its colour
    // follows. blockWidth turns the 8 back into pixels.
    EXPECT_EQ(block, (BlockImage{8, 0, 1, 0, 201}));
    EXPECT_EQ(blockWidth(block), 1);
    EXPECT_EQ(blockHeight(block), 1);
}

TEST_F(ScreenTest, BlockPlacedPartlyOffTheScreenIsAnIllegalFunctionCall) {
    struct Place {
        int x, y;
        bool fits;
    };
    // The block is 20 by 20, so x = 300 and y = 180 are the last that fit: 300 + 19 = 319 and 180
    // + 19 = 199.
    const Place places[] = {{300, 180, true}, {0, 0, true},    {301, 0, false},    {-1, 0, false},
                            {0, -1, false},   {0, 181, false}, {1000, 1000, false}};
    BlockImage block(4 + 400, 6);
    block[0] = 160, block[1] = 0, block[2] = 20, block[3] = 0;
    for (const Place& p : places) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        auto outcome = headless::run([&] {
            // Clears what an earlier place drew; otherwise the 400 pixels of a block that fitted
            // would be counted for a refused one.
            setGraphicsMode();
            placeBlock(p.x, p.y, block);
        });
        if (p.fits) {
            EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
            EXPECT_EQ(extentOf(6).count, 400);
        } else {
            EXPECT_EQ(outcome.ending, headless::Ending::failed);
            EXPECT_EQ(outcome.message, "Illegal function call");
            EXPECT_EQ(extentOf(6).count, 0) << "nothing of a refused block is drawn";
        }
    }
}

TEST_F(ScreenTest, ColourRegisterKeepsTheLowSixBitsAndRecoloursAtOnce) {
    setGraphicsMode();
    fillBox(0, 0, 9, 9, 7);
    setColourRegister(7, 63, 0, 0);
    EXPECT_EQ(headless::colourRegister(7), (std::array<std::uint8_t, 3>{63, 0, 0}));
    EXPECT_EQ(headless::screenImage().palette[3 * 7], 255) << "index 7 shows red without a redraw";
    EXPECT_EQ(extentOf(7).count, 100);
    // Higher bits are dropped, not clamped: 200 - 3 * 64 = 8, 64 gives 0 and 127 gives 63.
    setColourRegister(7, 200, 64, 127);
    EXPECT_EQ(headless::colourRegister(7), (std::array<std::uint8_t, 3>{8, 0, 63}));
}

TEST_F(ScreenTest, ColourRegistersTakeTheWholeTable) {
    PaletteTable table{};
    // Runs from 63 down to 0 and starts again after 64 bytes. Neighbouring bytes differ, so
    // components in the wrong order would show.
    for (int i = 0; i < 768; ++i) table[i] = static_cast<std::uint8_t>(63 - i % 64);
    table[3 * 255] = 200;  // only the low six bits count, as for one register
    setColourRegisters(table);
    for (int i = 0; i < 256; ++i) {
        std::array<std::uint8_t, 3> expected{table[3 * i], table[3 * i + 1], table[3 * i + 2]};
        for (std::uint8_t& component : expected) component &= 63;
        EXPECT_EQ(headless::colourRegister(i), expected) << "register " << i;
    }
}
