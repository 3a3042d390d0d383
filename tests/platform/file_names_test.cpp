// SPDX-License-Identifier: MIT
// File names between the folder and the code page: composed and Latin-1 names, Danish order.
#include "platform/file_names.h"

#include <gtest/gtest.h>

#include "core/codepage.h"
#include "harness/harness.h"
#include "platform/folder.h"

// The osName values are raw bytes. A \x escape takes in every hex digit after it, so a new name
// with a letter from a to f right behind one needs its literal split there.
struct ShownNameCase {
    const char* what;
    std::string osName;
    std::string shown;  // UTF-8 of the code page text; empty: not shown
};

// Must stay in the namespace of ShownNameCase, where GoogleTest looks it up to print a case by its
// label.
void PrintTo(const ShownNameCase& c, std::ostream* os) { *os << c.what; }

class ShownNameTest : public ::testing::TestWithParam<ShownNameCase> {};

TEST_P(ShownNameTest, NameAsTheCodePageShowsIt) {
    EXPECT_EQ(cp865ToUtf8(shownFileName(GetParam().osName)), GetParam().shown);
}

// The lone E5 in "latin_1" has no continuation bytes, so the name is not UTF-8 and is read as
// Latin-1. E4 B8 AD is one valid UTF-8 character and must give an empty name, not three Latin-1
// ones.
INSTANTIATE_TEST_SUITE_P(Names, ShownNameTest,
                         ::testing::Values(ShownNameCase{"plain", "hus.BSV", "hus.BSV"},
                                           ShownNameCase{"composed", "bl\xC3\xA5.BSV", "blå.BSV"},
                                           ShownNameCase{"decomposed_ring", "bla\xCC\x8A.BSV", "blå.BSV"},
                                           ShownNameCase{"decomposed_capital_ring", "A\xCC\x8Ale.BSV", "Åle.BSV"},
                                           ShownNameCase{"decomposed_acute_and_diaeresis", "e\xCC\x81u\xCC\x88.BIN",
                                                         "éü.BIN"},
                                           ShownNameCase{"latin_1", "bl\xE5_\xF8l_\xC6.PAL", "blå_øl_Æ.PAL"},
                                           ShownNameCase{"latin_1_outside_the_code_page", "\xFE.PAL", ""},
                                           ShownNameCase{"mark_without_a_letter_it_makes", "x\xCC\x8A.BSV", ""},
                                           ShownNameCase{"outside_the_code_page", "\xE4\xB8\xAD.BSV", ""}),
                         [](const auto& info) { return std::string(info.param.what); });

// Through the folder listing: case is not regarded, a..z come before æ, ø and å, and letters
// with accents sort with their base letters (ä with æ).
using DanishOrderTest = HeadlessTest;

TEST_F(DanishOrderTest, LettersAToZComeBeforeAeOAndAaAndCaseIsNotRegarded) {
    for (const char* utf8 : {"å.bsv", "Ø.bsv", "æ.bsv", "z.bsv", "B.bsv", "a.bsv", "ä.bsv", "ab.bsv", "é.bsv", "1.bsv"})
        writeFile(utf8, "x");
    FolderListing listing = listFolder("BSV");
    ASSERT_TRUE(listing.failure.empty()) << listing.failure;
    std::vector<std::string> shown;
    for (const std::string& name : listing.names) shown.push_back(cp865ToUtf8(name));
    EXPECT_EQ(shown, (std::vector<std::string>{"1.bsv", "a.bsv", "ab.bsv", "b.bsv", "é.bsv", "z.bsv", "ä.bsv", "æ.bsv",
                                               "ø.bsv", "å.bsv"}));
}
