// SPDX-License-Identifier: MIT
// Tests of the flood fill: its drawing order against the plain sweeping method, and the fill itself.
#include "editor/flood_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "editor/screen.h"
#include "editor/sweeping_fill.h"
#include "harness/harness.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "state/editor_state.h"

// Cells in failure messages as (x, y).
void PrintTo(const CellPosition& cell, std::ostream* out) { *out << "(" << cell.x << ", " << cell.y << ")"; }

namespace {

// Sets the colour cell by cell through at(), so it reaches only the w by h cells. The storage can
// be larger: a 1 x 1 picture holds four cells.
Picture blankPicture(int w, int h, int colour = 0) {
    Picture picture;
    allocatePicture(picture, w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) picture.at(x, y) = static_cast<std::int16_t>(colour);
    return picture;
}

// The seed fixes the picture, so a failing case comes back on the next run. Colours run from 0 to
// colours - 1, so colours must be at least 1.
Picture randomPicture(int w, int h, int colours, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> colour(0, colours - 1);
    Picture picture = blankPicture(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) picture.at(x, y) = static_cast<std::int16_t>(colour(generator));
    return picture;
}

// A corridor of colour 1 winding through walls of colour 0: rows (or columns) of corridor joined
// at alternate ends. Half its runs go against the sweep's order.
Picture serpentine(int w, int h, bool byColumns) {
    Picture picture = blankPicture(w, h);
    int runs = byColumns ? w : h, length = byColumns ? h : w;
    for (int r = 0; r < runs; ++r)
        for (int i = 0; i < length; ++i) {
            // Even runs are fully open; an odd run is wall except for one joining cell. With
            // length 100, run 1 opens at 99 and run 3 at 0, so the path has to cross each full run
            // between them.
            bool open = r % 2 == 0 || i == ((r / 2) % 2 == 0 ? length - 1 : 0);
            if (open) (byColumns ? picture.at(r, i) : picture.at(i, r)) = 1;
        }
    return picture;
}

// A square spiral corridor of colour 1 from the top-left corner inward, its rings one wall apart.
Picture spiral(int n) {
    Picture picture = blankPicture(n, n);
    // Indexed by direction: right, down, left, up, with y growing downwards.
    const int stepX[] = {1, 0, -1, 0}, stepY[] = {0, 1, 0, -1};
    int x = 0, y = 0, direction = 0;
    picture.at(x, y) = 1;
    // For n = 5 the sides are 4, 4, 4, 2 and 2 steps, ending on the middle cell (2, 2). An even n
    // takes the length from 1 to -1, so the loop has to test for greater than 0 rather than for
    // unequal to 0.
    for (int length = n - 1, segment = 0; length > 0; ++segment) {
        for (int i = 0; i < length; ++i) {
            x += stepX[direction];
            y += stepY[direction];
            picture.at(x, y) = 1;
        }
        direction = (direction + 1) % 4;
        // The first three sides run the full width; after that the sides shrink by two a turn.
        if (segment >= 2 && segment % 2 == 0) length -= 2;
    }
    return picture;
}

// Cells sharing a side always differ and cells touching at a corner match, so every area is a
// single cell unless a fill wrongly spreads diagonally.
Picture checkerboard(int w, int h) {
    Picture picture = blankPicture(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) picture.at(x, y) = static_cast<std::int16_t>((x + y) % 2 == 0 ? 3 : 8);
    return picture;
}

// The start must lie inside the picture; the name is what a failure message shows.
struct FillCase {
    std::string name;
    Picture picture;
    CellPosition start;
};

// Areas chosen for their shape: open fields, single rows and columns, and long corridors that turn
// back against the sweep. The starts vary too, because the drawing order depends on where the fill
// begins.
std::vector<FillCase> shapedCases() {
    std::vector<FillCase> cases = {
        {"one colour from the corner", blankPicture(20, 20, 4), {0, 0}},
        {"one colour from the middle", blankPicture(20, 20, 4), {10, 10}},
        {"one colour 100 x 100 from the bottom right", blankPicture(100, 100, 4), {99, 99}},
        {"1 x 1", blankPicture(1, 1, 9), {0, 0}},
        {"1 x 100 from the bottom", blankPicture(1, 100), {0, 99}},
        {"1 x 100 from the middle", blankPicture(1, 100), {0, 50}},
        {"100 x 1 from the right", blankPicture(100, 1), {99, 0}},
        {"100 x 1 from the middle", blankPicture(100, 1), {37, 0}},
        {"checkerboard", checkerboard(20, 20), {5, 7}},
        {"spiral from outside", spiral(41), {0, 0}},
        {"spiral from inside", spiral(41), {20, 20}},
        {"spiral 100 from outside", spiral(100), {0, 0}},
        {"spiral wall", spiral(41), {1, 1}},
    };
    for (bool byColumns : {false, true}) {
        std::string kind = byColumns ? "serpentine of columns " : "serpentine of rows ";
        Picture picture = serpentine(100, 100, byColumns);
        cases.push_back({kind + "from the first corner", picture, {0, 0}});
        cases.push_back({kind + "from the far end", picture, {byColumns ? 98 : 99, byColumns ? 99 : 98}});
        cases.push_back({kind + "from the middle", picture, {50, 50}});
        // Starts on the wall instead of the corridor. For rows, (50, 1) lies in a strip of 99
        // cells, x 0 to 98, shut in by the open rows 0 and 2 and the joining cell at x 99.
        cases.push_back({kind + "wall", picture, {byColumns ? 1 : 50, byColumns ? 50 : 1}});
    }
    return cases;
}

// The lists are compared element by element, so reaching the right cells in another order fails as
// well.
TEST(FloodFillOrder, DrawsShapedAreasInTheSweepingOrder) {
    for (const FillCase& c : shapedCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(floodFillOrder(c.picture, c.start.x, c.start.y), sweepingFillOrder(c.picture, c.start.x, c.start.y));
    }
}

TEST(FloodFillOrder, DrawsRandomPicturesInTheSweepingOrder) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1, 1}, {2, 3}, {7, 5}, {20, 20}, {37, 13}, {13, 37}, {1, 100}, {100, 1}, {100, 100}};
    unsigned seed = 1;
    for (Size size : sizes) {
        // One colour makes the whole picture a single area; more colours break it into smaller,
        // ragged ones.
        for (int colours : {1, 2, 3, 6}) {
            Picture picture = randomPicture(size.w, size.h, colours, seed);
            // The picture and its starting points share a seed, which then moves on, so each pair
            // of size and colour count gets its own.
            std::mt19937 generator(seed++);
            for (int start = 0; start < 6; ++start) {
                // x and y are drawn in separate statements to keep the order of the draws fixed;
                // as arguments of one call they could be evaluated either way round.
                int x = std::uniform_int_distribution<int>(0, size.w - 1)(generator);
                int y = std::uniform_int_distribution<int>(0, size.h - 1)(generator);
                SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + ", " + std::to_string(colours) +
                             " colours, from (" + std::to_string(x) + ", " + std::to_string(y) + ")");
                EXPECT_EQ(floodFillOrder(picture, x, y), sweepingFillOrder(picture, x, y));
            }
        }
    }
}

// The expected order is written out here, (0, 0), (0, 1), (0, 2), (1, 0) and so on, so this test
// does not lean on the sweeping method being right.
TEST(FloodFillOrder, OneColourFromTheCornerIsOneColumnMajorSweep) {
    Picture picture = blankPicture(4, 3, 2);
    std::vector<CellPosition> columnMajor;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) columnMajor.push_back({x, y});
    EXPECT_EQ(floodFillOrder(picture, 0, 0), columnMajor);
}

// Cell (2, 2) has the same colour as (1, 1) and (3, 3) but shares no side with them, so the order
// holds just the start. Working out the order must not write to the picture.
TEST(FloodFillOrder, LeavesThePictureAndDiagonalNeighboursAlone) {
    Picture picture = checkerboard(5, 5);
    Picture before = picture;
    EXPECT_EQ(floodFillOrder(picture, 2, 2), (std::vector<CellPosition>{{2, 2}}));
    EXPECT_EQ(picture.cells, before.cells);
}

class FloodFillTest : public HeadlessTest {};

// The fill writes the current colour into exactly the area, draws it on the canvas and in the
// 1:1 preview, and leaves the pointer as it found it.
TEST_F(FloodFillTest, ColoursAndDrawsExactlyTheArea) {
    prepareEditor();
    for (int x = 0; x < 20; ++x) state.work.picture.at(x, 6) = 12;  // a wall across the picture
    // Puts the wall on the screen before the fill; otherwise the pixel checks on row 6 would
    // compare with a canvas that never showed it.
    drawAllCells();
    state.paint.currentColour = 7;
    // Copied after the wall is in place, so the wall counts as part of what must stay unchanged.
    Picture before = state.work.picture;
    ASSERT_TRUE(pointerShown());

    floodFill(4, 9);

    EXPECT_TRUE(pointerShown());
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            // The fill starts at (4, 9), below the wall in row 6, so rows 7 to 19 take colour 7
            // and rows 0 to 6 keep their old colours.
            int expected = y > 6 ? 7 : before.at(x, y);
            ASSERT_EQ(state.work.picture.at(x, y), expected) << "cell (" << x << ", " << y << ")";
            // Looks at the bottom right pixel of the cell's 5 x 5 box, which a box drawn too small
            // would miss. Cell (4, 9) is checked at (64, 97).
            EXPECT_EQ(getPixel(40 + 5 * x + 4, 48 + 5 * y + 4), expected)
                << "canvas at cell (" << x << ", " << y << ")";
            // The preview has one pixel per cell, so cell (4, 9) is checked at (209, 34).
            EXPECT_EQ(getPixel(205 + x, 25 + y), expected) << "preview at cell (" << x << ", " << y << ")";
        }
}

TEST_F(FloodFillTest, FillsASinglePixelPicture) {
    prepareEditor();
    // Replaces the picture that prepareEditor set up, so it has to come after that call.
    allocatePicture(state.work.picture, 1, 1);
    state.paint.currentColour = 200;
    floodFill(0, 0);
    EXPECT_EQ(state.work.picture.at(0, 0), 200);
    // Comparing the whole storage shows a write past the picture's edge, which at(0, 0) alone
    // would not reveal.
    EXPECT_EQ(state.work.picture.cells, (std::vector<std::int16_t>{200, 0, 0, 0}));  // the spare cells stay 0
}

}  // namespace
