// SPDX-License-Identifier: MIT
// The names of numbered frames: the series, the extension and the number a name gives.
#include "core/frame_names.h"

#include <gtest/gtest.h>

// Splits names from a table into series, number and extension, then checks which pairs count as
// one series. A name that is not numbered gives empty parts and 0, even when it has an extension.
TEST(FrameNamesTest, ANameEndingInDigitsIsAFrameOfItsSeries) {
    struct Case {
        const char* name;
        bool numbered;
        const char* series;
        const char* extension;
        std::uint64_t number;
    };
    // Leading zeros don't count, so 007 gives 7, and only the last dot starts the extension, so
    // a.b3.bin belongs to a.b. Eighteen digits are accepted, nineteen are not.
    const Case cases[] = {
        {"walk1.bin", true, "walk", ".bin", 1},
        {"walk007.png", true, "walk", ".png", 7},
        {"12.bsv", true, "", ".bsv", 12},
        {"a.b3.bin", true, "a.b", ".bin", 3},
        {"walk.bin", false, "", ".bin", 0},
        {"walk1x.bin", false, "", ".bin", 0},
        {"walk5", true, "walk", "", 5},
        {"x123456789012345678.bin", true, "x", ".bin", 123456789012345678u},
        {"x1234567890123456789.bin", false, "", ".bin", 0},  // more digits than any number needs
    };
    for (const Case& c : cases) {
        FrameName frame = frameNameOf(c.name);
        EXPECT_EQ(frame.numbered, c.numbered) << c.name;
        EXPECT_EQ(frame.series, c.series) << c.name;
        EXPECT_EQ(frame.extension, c.extension) << c.name;
        EXPECT_EQ(frame.number, c.number) << c.name;
    }
    EXPECT_TRUE(sameSeries(frameNameOf("walk1.bin"), frameNameOf("walk10.bin")));
    EXPECT_FALSE(sameSeries(frameNameOf("walk1.bin"), frameNameOf("walk2.bsv")));
    EXPECT_FALSE(sameSeries(frameNameOf("walk1.bin"), frameNameOf("walker2.bin")));
    // Even identical names share no series when neither is numbered.
    EXPECT_FALSE(sameSeries(frameNameOf("walk.bin"), frameNameOf("walk.bin")));
}
