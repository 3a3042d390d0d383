// SPDX-License-Identifier: MIT
// Code page 865: the compile-time literals, the runtime conversions and the Danish letter cases.
#include "core/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Codepage, DanishLettersHaveTheirCodePageBytes) {
    std::string text = cp865("æøåÆØÅ");
    EXPECT_EQ(text, (std::string{'\x91', '\x9B', '\x86', '\x92', '\x9D', '\x8F'}));
    EXPECT_EQ(std::string(cp865("Navnløs")), (std::string{'N', 'a', 'v', 'n', 'l', '\x9B', 's'}));
    // The runtime conversion must give the same bytes as the compile-time literal.
    EXPECT_EQ(utf8ToCp865("æøåÆØÅ"), text);
}

TEST(Codepage, CharactersThePageLacksAreDropped) {
    // Nothing is put in place of a dropped character, so the text gets shorter.
    EXPECT_EQ(utf8ToCp865("a€b✓c"), "abc");
    // C3 opens a two-byte sequence, but y cannot continue it. Only the C3 goes; the y is kept.
    EXPECT_EQ(utf8ToCp865("x\xC3y"), "xy") << "a broken sequence";
    // -1 lies outside 0 to 255, so it cannot be taken for a byte.
    EXPECT_EQ(cp865ByteFor(U'€'), -1);
    EXPECT_EQ(cp865ByteFor(U'ø'), 0x9B);
}

TEST(Codepage, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    // Starts at 1, so the zero byte is not part of this check.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(utf8ToCp865(cp865ToUtf8(all)), all);
    EXPECT_EQ(cp865ToUtf8(cp865("Blødgør")), "Blødgør");
}

TEST(Codepage, DanishLettersChangeCase) {
    struct Pair {
        unsigned char lower, upper;
    };
    const Pair pairs[] = {{0x91, 0x92}, {0x9B, 0x9D}, {0x86, 0x8F}, {'a', 'A'}, {'z', 'Z'}};
    for (const Pair& p : pairs) {
        EXPECT_EQ(cp865Lower(p.upper), p.lower) << int(p.upper);
        EXPECT_EQ(cp865Lower(p.lower), p.lower);
    }
    // A digit, a space, a full stop and 0x9C, which lies between the bytes of ø and Ø but is no
    // letter: lowering by range would change it.
    for (unsigned char c : {0x31, 0x20, 0x2E, 0x9C}) {
        EXPECT_EQ(cp865Lower(c), c);
    }
}

// The choosers' first-letter search and the yes/no keys take capitals of a..z alone.
TEST(Codepage, OnlyTheLettersAToZBecomeCapitals) {
    // The æ and ø stay small while the letters around them change.
    EXPECT_EQ(asciiUpperCase(cp865("æbc-zø9")), std::string(cp865("æBC-Zø9")));
    // The length is given because a zero byte would otherwise end the text; the h after it must
    // still be reached.
    EXPECT_EQ(asciiUpperCase(std::string("\0h", 2)), std::string("\0H", 2));
    EXPECT_EQ(asciiUpperCase(""), std::string());
}

}  // namespace
