// SPDX-License-Identifier: MIT
// Number texts, reading numbers from typed text, and rounding ties to even.
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A non-negative number keeps a blank in the place of the minus sign, so 7 gives " 7" while -1
// gives "-1". The trimmed form drops that blank and leaves negative texts as they are.
TEST(NumberText, BlankBeforeNonNegativeAndMinusBeforeNegative) {
    struct Case {
        int n;
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {0, " 0", "0"}, {7, " 7", "7"}, {255, " 255", "255"}, {-1, "-1", "-1"}, {-32768, "-32768", "-32768"}};
    for (const Case& c : cases) {
        EXPECT_EQ(numberText(c.n), c.text) << c.n;
        EXPECT_EQ(trimmedNumberText(c.n), c.trimmed) << c.n;
    }
}

// Reading skips leading blanks and stops at the first character that cannot continue the number:
// "1.2.3" gives 1.2. Without a digit the value is 0, as for "- 5", where the blank after the sign
// ends the number.
TEST(ReadNumber, ReadsTheLeadingNumberAndIgnoresTheRest) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {" 12", 12}, {"12abc", 12}, {"-1", -1}, {"0.5", 0.5},   {"63.4", 63.4},      {"", 0},
        {"abc", 0},  {"+3", 3},     {"1.", 1},  {".5", 0.5},    {"  -0.25x", -0.25}, {"   ", 0},
        {"-", 0},    {".", 0},      {"- 5", 0}, {"1.2.3", 1.2}, {"007", 7},          {"a12", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

// The .5 values here are exact in binary, so they are true ties: 12.5 falls to 12 and 13.5 rises
// to 14.
TEST(RoundToInt, TiesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int rounded;
    };
    const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},  {-0.5, 0}, {-1.5, -2}, {100.5, 100},
                          {12.5, 12}, {13.5, 14}, {0.49, 0}, {0.51, 1}, {-2.7, -3}, {63.4, 63}};
    for (const Case& c : cases) EXPECT_EQ(roundToInt(c.value), c.rounded) << c.value;
}

}  // namespace
