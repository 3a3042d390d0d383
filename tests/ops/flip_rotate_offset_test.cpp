// SPDX-License-Identifier: MIT
// Flipping a picture upside down, turning it a quarter clockwise and offsetting it by half.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ops/flip.h"
#include "ops/offset.h"
#include "ops/rotate.h"

namespace {

// A picture from rows of digits, and back.
Picture pictureOf(const std::vector<std::string>& rows) {
    Picture picture;
    allocatePicture(picture, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.at(x, y) = static_cast<std::int16_t>(rows[y][x] - '0');
    return picture;
}

std::vector<std::string> rowsOf(const Picture& picture) {
    std::vector<std::string> rows(picture.height, std::string(picture.width, ' '));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) rows[y][x] = static_cast<char>('0' + picture.at(x, y));
    return rows;
}

using Rows = std::vector<std::string>;

TEST(Flip, TurnsThePictureUpsideDownAndTwiceGivesItBack) {
    for (auto [before, after] :
         {std::pair(Rows{"123", "456", "789", "000"}, Rows{"000", "789", "456", "123"}),
          std::pair(Rows{"12", "34", "56"}, Rows{"56", "34", "12"}), std::pair(Rows{"1234"}, Rows{"1234"})}) {
        Picture flipped = flippedPicture(pictureOf(before));
        EXPECT_EQ(rowsOf(flipped), after);
        EXPECT_EQ(rowsOf(flippedPicture(flipped)), before);
    }
}

TEST(Rotate, TurnsANonSquarePictureAQuarterClockwise) {
    // 4 wide and 2 high becomes 2 wide and 4 high; the left column becomes the top row.
    Picture turned = rotatedPicture(pictureOf({"1234", "5678"}));
    EXPECT_EQ(turned.width, 2);
    EXPECT_EQ(turned.height, 4);
    EXPECT_EQ(rowsOf(turned), (Rows{"51", "62", "73", "84"}));
    EXPECT_EQ(turned.cells.size(), 3u * 5u) << "the storage of a 2 x 4 picture";
    EXPECT_EQ(rowsOf(rotatedPicture(pictureOf({"7", "8", "9"}))), (Rows{"987"}));
    // Four quarters are the whole way round.
    Picture round = pictureOf({"123", "456"});
    for (int i = 0; i < 4; ++i) round = rotatedPicture(round);
    EXPECT_EQ(rowsOf(round), (Rows{"123", "456"}));
}

TEST(Offset, MovesByHalfWrappingRoundAndTwiceIsAWholeTurnOnEvenSides) {
    const struct {
        Rows before, once, twice;
    } cases[] = {
        // Even sides: twice by half is the whole way round.
        {{"1200", "3400", "0000", "0000"}, {"0000", "0000", "0012", "0034"}, {"1200", "3400", "0000", "0000"}},
        {{"1234", "5678"}, {"7856", "3412"}, {"1234", "5678"}},
        // Odd sides move by half rounded down: 5 by 2, then by 2 again; 3 by 1.
        {{"12345"}, {"45123"}, {"23451"}},
        {{"1", "2", "3"}, {"3", "1", "2"}, {"2", "3", "1"}},
        {{"7"}, {"7"}, {"7"}},
    };
    for (const auto& c : cases) {
        Picture once = offsetByHalf(pictureOf(c.before));
        EXPECT_EQ(rowsOf(once), c.once);
        EXPECT_EQ(rowsOf(offsetByHalf(once)), c.twice);
    }
}

}  // namespace
