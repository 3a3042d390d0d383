// SPDX-License-Identifier: MIT
// The ellipse's cells, against a plain transcription of the published rasteriser.
#include "ops/ellipse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cells = std::set<std::pair<int, int>>;

// A. Zingl's plotEllipseRect from "A Rasterizing Algorithm for Drawing Curves" (2012), version
// 1.2 of his code, kept as published, with setPixel collecting the cells.
Cells publishedEllipse(int x0, int y0, int x1, int y1) {
    Cells pixels;
    auto setPixel = [&](int x, int y) { pixels.insert({x, y}); };
    long a = std::abs(x1 - x0), b = std::abs(y1 - y0), b1 = b & 1; /* values of diameter */
    double dx = 4 * (1.0 - a) * b * b, dy = 4 * (b1 + 1) * a * a;  /* error increment */
    double err = dx + dy + b1 * a * a, e2;                         /* error of 1.step */

    if (x0 > x1) {
        x0 = x1;
        x1 += a;
    }                     /* if called with swapped points */
    if (y0 > y1) y0 = y1; /* .. exchange them */
    y0 += (b + 1) / 2;
    y1 = y0 - b1; /* starting pixel */
    a = 8 * a * a;
    b1 = 8 * b * b;

    do {
        setPixel(x1, y0); /*   I. Quadrant */
        setPixel(x0, y0); /*  II. Quadrant */
        setPixel(x0, y1); /* III. Quadrant */
        setPixel(x1, y1); /*  IV. Quadrant */
        e2 = 2 * err;
        if (e2 <= dy) {
            y0++;
            y1--;
            err += dy += a;
        } /* y step */
        if (e2 >= dx || 2 * err > dy) {
            x0++;
            x1--;
            err += dx += b1;
        } /* x step */
    } while (x0 <= x1);

    while (y0 - y1 <= b) {    /* too early stop of flat ellipses a=1 */
        setPixel(x0 - 1, y0); /* -> finish tip of ellipse */
        setPixel(x1 + 1, y0++);
        setPixel(x0 - 1, y1);
        setPixel(x1 + 1, y1--);
    }
    return pixels;
}

// Every cell from the leftmost to the rightmost of each row the outline touches.
Cells filledRows(const Cells& outline) {
    std::map<int, std::pair<int, int>> rows;
    for (auto [x, y] : outline) {
        auto [row, added] = rows.try_emplace(y, x, x);
        row->second.first = std::min(row->second.first, x);
        row->second.second = std::max(row->second.second, x);
    }
    Cells filled;
    for (auto [y, span] : rows)
        for (int x = span.first; x <= span.second; ++x) filled.insert({x, y});
    return filled;
}

Cells asSet(const std::vector<CellPosition>& cells) {
    Cells set;
    for (CellPosition cell : cells) set.insert({cell.x, cell.y});
    return set;
}

struct Size {
    int width, height;
};

// Every size up to 6 × 6, and some larger and very flat ones.
std::vector<Size> sizes() {
    std::vector<Size> all;
    for (int w = 1; w <= 6; ++w)
        for (int h = 1; h <= 6; ++h) all.push_back({w, h});
    for (Size s : {Size{7, 3}, Size{3, 7}, Size{10, 10}, Size{11, 11}, Size{15, 8}, Size{2, 17}, Size{21, 13},
                   Size{40, 2}, Size{64, 9}, Size{99, 100}, Size{100, 100}, Size{100, 1}, Size{1, 100}})
        all.push_back(s);
    return all;
}

TEST(Ellipse, OutlineAndFillAreThePublishedCellsForEverySizeAndDirectionOfDrag) {
    for (Size s : sizes()) {
        const int x = 3, y = 5;  // the rectangle's top-left cell
        Cells published = publishedEllipse(x, y, x + s.width - 1, y + s.height - 1);
        // The four ways to drag the same rectangle: from each corner to the opposite one.
        CellPosition topLeft{x, y}, bottomRight{x + s.width - 1, y + s.height - 1};
        CellPosition topRight{bottomRight.x, y}, bottomLeft{x, bottomRight.y};
        for (auto [from, to] : {std::pair(topLeft, bottomRight), std::pair(bottomRight, topLeft),
                                std::pair(topRight, bottomLeft), std::pair(bottomLeft, topRight)}) {
            SCOPED_TRACE(testing::Message() << s.width << " x " << s.height << " from (" << from.x << ", " << from.y
                                            << ") to (" << to.x << ", " << to.y << ")");
            std::vector<CellPosition> outline = ellipseOutlineCells(from, to);
            EXPECT_EQ(asSet(outline), published);
            EXPECT_EQ(asSet(outline).size(), outline.size()) << "a cell listed twice";
            std::vector<CellPosition> filled = filledEllipseCells(from, to);
            EXPECT_EQ(asSet(filled), filledRows(published));
            EXPECT_EQ(asSet(filled).size(), filled.size()) << "a cell listed twice";
        }
        // The ellipse touches all four sides of its rectangle and never leaves it.
        int left = 1000, right = -1, top = 1000, bottom = -1;
        for (auto [cx, cy] : published) {
            left = std::min(left, cx), right = std::max(right, cx);
            top = std::min(top, cy), bottom = std::max(bottom, cy);
        }
        EXPECT_EQ(left, x) << s.width << " x " << s.height;
        EXPECT_EQ(right, x + s.width - 1) << s.width << " x " << s.height;
        EXPECT_EQ(top, y) << s.width << " x " << s.height;
        EXPECT_EQ(bottom, y + s.height - 1) << s.width << " x " << s.height;
    }
}

// Drawn out, so that a reader sees the shapes the tests hold the code to.
TEST(Ellipse, SmallShapesLookRound) {
    auto picture = [](const std::vector<CellPosition>& cells, int w, int h) {
        std::vector<std::string> rows(h, std::string(w, '.'));
        for (CellPosition c : cells) rows[c.y][c.x] = '#';
        return rows;
    };
    EXPECT_EQ(picture(ellipseOutlineCells({0, 0}, {4, 4}), 5, 5),
              (std::vector<std::string>{".###.", "#...#", "#...#", "#...#", ".###."}));
    EXPECT_EQ(picture(filledEllipseCells({5, 3}, {0, 0}), 6, 4),
              (std::vector<std::string>{".####.", "######", "######", ".####."}));
    EXPECT_EQ(picture(ellipseOutlineCells({0, 0}, {0, 3}), 1, 4), (std::vector<std::string>{"#", "#", "#", "#"}));
    EXPECT_EQ(picture(ellipseOutlineCells({3, 0}, {0, 0}), 4, 1), (std::vector<std::string>{"####"}));
    EXPECT_EQ(picture(ellipseOutlineCells({2, 2}, {2, 2}), 3, 3), (std::vector<std::string>{"...", "...", "..#"}));
}

}  // namespace
