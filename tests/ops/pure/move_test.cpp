// SPDX-License-Identifier: MIT
// Lifting a block out of a picture and dropping it elsewhere, as pictures in and out.
#include "ops/move.h"

#include <gtest/gtest.h>

namespace {

// A picture whose cell (x, y) holds 10 × y + x + 1.
Picture numbered(int width, int height) {
    Picture picture;
    allocatePicture(picture, width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) picture.at(x, y) = static_cast<std::int16_t>(10 * y + x + 1);
    return picture;
}

}  // namespace

TEST(MoveBlockTest, LiftTakesTheCellsAndLeavesZerosWhereTheyWere) {
    Picture picture = numbered(4, 3);
    LiftedBlock lifted = liftBlock(picture, {1, 0, 2, 1});
    ASSERT_EQ(lifted.block.width, 2);
    ASSERT_EQ(lifted.block.height, 2);
    EXPECT_EQ(lifted.block.at(0, 0), 2);
    EXPECT_EQ(lifted.block.at(1, 1), 13);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) {
            bool inside = x >= 1 && x <= 2 && y <= 1;
            EXPECT_EQ(lifted.rest.at(x, y), inside ? 0 : picture.at(x, y)) << x << "," << y;
        }
}

TEST(MoveBlockTest, DropWritesTheBlockAtItsNewPlaceOnly) {
    Picture picture = numbered(4, 3);
    LiftedBlock lifted = liftBlock(picture, {0, 0, 1, 0});
    Picture dropped = droppedBlock(lifted.rest, lifted.block, 2, 2);
    EXPECT_EQ(dropped.at(2, 2), 1);
    EXPECT_EQ(dropped.at(3, 2), 2);
    EXPECT_EQ(dropped.at(0, 0), 0);
    EXPECT_EQ(dropped.at(1, 1), picture.at(1, 1));
}
