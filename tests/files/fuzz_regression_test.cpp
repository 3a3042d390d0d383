// SPDX-License-Identifier: MIT
// Inputs the fuzz targets found to break a reader, kept as tests of how the reader should answer them.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/chooser.h"
#include "files/file_test_support.h"
#include "platform/display.h"
#include "platform/keys.h"

namespace fs = std::filesystem;

namespace {

class FuzzRegressionTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }
};

// A 2 × 2 BSV picture, which the BSV chooser's preview takes.
const std::string smallPicture = bytesOf({0xFD, 0, 0, 0, 0, 8, 0, 16, 0, 2, 0, 1, 2, 3, 4});

// The 25-character name the listing fuzzer found: backslashes, a control character and the
// extension twice.
const std::string foundName = std::string("p\\\\") + "\x01" + "\\\\.bsv\\\\\\\\\\.bs\\\\\\.bsv";

}  // namespace

struct LongNameCase {
    const char* what;
    std::string name;
    KeyCode answer;
    bool kept;
};

void PrintTo(const LongNameCase& c, std::ostream* os) { *os << c.what; }

class LongNameDeletionTest : public FuzzRegressionTest, public ::testing::WithParamInterface<LongNameCase> {};

// A name of 25 characters or more once made the question "Vil du slette filen: '...' ?" wider
// than the screen, and putting back what its box covered ended the program.
TEST_P(LongNameDeletionTest, DeletionQuestionForALongNameKeepsTheProgramRunning) {
    const LongNameCase& c = GetParam();
    writeFile(c.name, smallPicture);
    // Escape leaves the chooser when the file was kept; after a deletion the chooser has found
    // no file, said so and returned.
    for (const KeyCode& key : {extendedKey(scanDelete), c.answer, KeyCode("\x1b")}) {
        headless::wait(0.5);
        headless::pressKey(key);
    }
    headless::wait(3);
    std::string result = "(none)";
    auto outcome = headless::run([&] { result = choosePictureFile("BSV").name; });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(result, "");
    EXPECT_EQ(fs::exists(c.name), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Names, LongNameDeletionTest,
                         ::testing::Values(LongNameCase{"found_name_answered_no", foundName, "n", true},
                                           LongNameCase{"found_name_answered_yes", foundName, "j", false},
                                           LongNameCase{"forty_characters_answered_yes", std::string(36, 'x') + ".bsv",
                                                        "j", false}),
                         [](const auto& info) { return std::string(info.param.what); });
