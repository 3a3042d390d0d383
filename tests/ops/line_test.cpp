// SPDX-License-Identifier: MIT
// The cells of a straight line: Bresenham's, one cell for each step along the longer axis.
#include "ops/line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct LineCase {
    std::string name;
    CellPosition from, to;
    std::vector<CellPosition> cells;
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, GivesTheCellsFromOneEndToTheOther) {
    const LineCase& c = GetParam();
    EXPECT_EQ(lineCells(c.from, c.to), c.cells);
}

// From (5, 5) into each of the eight octants, with a slope that makes a tie on the way (a cell
// exactly half-way between two rows or columns keeps the one nearer the start), and of length 1.
INSTANTIATE_TEST_SUITE_P(
    , LineTest,
    ::testing::Values(LineCase{"EastNorthEast", {5, 5}, {9, 3}, {{5, 5}, {6, 5}, {7, 4}, {8, 4}, {9, 3}}},
                      LineCase{"NorthNorthEast", {5, 5}, {7, 1}, {{5, 5}, {5, 4}, {6, 3}, {6, 2}, {7, 1}}},
                      LineCase{"NorthNorthWest", {5, 5}, {3, 1}, {{5, 5}, {5, 4}, {4, 3}, {4, 2}, {3, 1}}},
                      LineCase{"WestNorthWest", {5, 5}, {1, 3}, {{5, 5}, {4, 5}, {3, 4}, {2, 4}, {1, 3}}},
                      LineCase{"WestSouthWest", {5, 5}, {1, 7}, {{5, 5}, {4, 5}, {3, 6}, {2, 6}, {1, 7}}},
                      LineCase{"SouthSouthWest", {5, 5}, {3, 9}, {{5, 5}, {5, 6}, {4, 7}, {4, 8}, {3, 9}}},
                      LineCase{"SouthSouthEast", {5, 5}, {7, 9}, {{5, 5}, {5, 6}, {6, 7}, {6, 8}, {7, 9}}},
                      LineCase{"EastSouthEast", {5, 5}, {9, 7}, {{5, 5}, {6, 5}, {7, 6}, {8, 6}, {9, 7}}},
                      LineCase{"Diagonal", {2, 2}, {5, 5}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
                      LineCase{"Across", {7, 4}, {3, 4}, {{7, 4}, {6, 4}, {5, 4}, {4, 4}, {3, 4}}},
                      LineCase{"Down", {0, 0}, {0, 2}, {{0, 0}, {0, 1}, {0, 2}}},
                      LineCase{"OneCell", {4, 6}, {4, 6}, {{4, 6}}},
                      LineCase{
                          "ThreeThenOne", {0, 0}, {6, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}}}),
    [](const auto& info) { return info.param.name; });

// Every line between two cells of a 13 × 13 square: both ends in order, one cell for each step
// along the longer axis, each step to a neighbour at a side or a corner, and each cell within
// half a cell of the ideal line along the shorter axis.
TEST(Line, EveryLineKeepsWithinHalfACellOfTheIdealLine) {
    for (int x0 = 0; x0 < 13; ++x0)
        for (int y0 = 0; y0 < 13; ++y0)
            for (int x1 = 0; x1 < 13; ++x1)
                for (int y1 = 0; y1 < 13; ++y1) {
                    std::vector<CellPosition> cells = lineCells({x0, y0}, {x1, y1});
                    int dx = x1 - x0, dy = y1 - y0;
                    int steps = std::max(std::abs(dx), std::abs(dy));
                    ASSERT_EQ(cells.size(), static_cast<std::size_t>(steps + 1));
                    ASSERT_EQ(cells.front(), (CellPosition{x0, y0}));
                    ASSERT_EQ(cells.back(), (CellPosition{x1, y1}));
                    for (int i = 0; i <= steps; ++i) {
                        CellPosition c = cells[i];
                        // Twice the distance from the ideal line times the steps, in whole numbers.
                        int offX = 2 * ((c.x - x0) * steps - i * dx), offY = 2 * ((c.y - y0) * steps - i * dy);
                        ASSERT_LE(std::abs(offX), steps)
                            << x0 << "," << y0 << " to " << x1 << "," << y1 << " cell " << i;
                        ASSERT_LE(std::abs(offY), steps)
                            << x0 << "," << y0 << " to " << x1 << "," << y1 << " cell " << i;
                        if (i > 0) {
                            ASSERT_LE(std::abs(c.x - cells[i - 1].x), 1);
                            ASSERT_LE(std::abs(c.y - cells[i - 1].y), 1);
                        }
                    }
                }
}

}  // namespace
