// SPDX-License-Identifier: MIT
// No output replaces one of the command's inputs, --force or not: the files named, the palette
// beside a picture, the one --palette names and standard input's file, through links and names of
// another case too.
#include <unistd.h>

#include <fstream>

#include "convert/convert_test_support.h"

namespace {

// One command that must be refused: words is what the converter is given, and what names the test.
struct SameFile {
    const char* what;
    std::vector<std::string> words;
    // This is the name as the message gives it, which can differ from the one typed: A.bin is
    // reported as a.BIN.
    std::string output;  // the output refused
};

void PrintTo(const SameFile& c, std::ostream* os) { *os << c.what; }

class SameFileTest : public ConvertTest, public ::testing::WithParamInterface<SameFile> {
protected:
    // Lays out inputs that can be reached by more than one name. link.png and hard.png both lead
    // to a.BIN and kat.png leads to kat.BSV, so comparing the names alone would miss that these
    // outputs are inputs. a.png is a plain file of its own.
    void SetUp() override {
        ConvertTest::SetUp();
        writeBytes("a.BIN", binFileBytes(patternPalette(), patternPicture(4, 3)));
        writeBytes("kat.BSV", bsvFileBytes(blockOf(patternPicture(3, 2))));
        writeBytes("kat.PAL", paletteBytes(patternPalette()));
        writeBytes("a.png", rgbaPng(1, 1, {1, 2, 3, 255}));
        ASSERT_EQ(::symlink("a.BIN", "link.png"), 0);
        ASSERT_EQ(::link("a.BIN", "hard.png"), 0);
        ASSERT_EQ(::symlink("kat.BSV", "kat.png"), 0);
    }
};

// Nearly every command has --force, so that an output's mere existence is not what stops it. In
// the from-png case kat.BSV is no input, but writing a BSV writes the palette beside it too, and
// that is the kat.PAL being read. In the batch a.BIN may go to a.png, yet kat.BSV would go to
// kat.png, the link to itself, and that one refuses the whole command.
std::vector<SameFile> sameFiles() {
    return {
        {"to_png_over_its_input", {"to-png", "a.BIN", "-o", "a.BIN", "--force"}, "a.BIN"},
        {"to_png_over_the_palette_beside", {"to-png", "kat.BSV", "-o", "kat.PAL", "--force"}, "kat.PAL"},
        {"through_a_link", {"to-png", "a.BIN", "-o", "link.png", "--force"}, "link.png"},
        {"through_a_hard_link", {"to-png", "a.BIN", "-o", "hard.png", "--force"}, "hard.png"},
        {"under_another_case", {"to-png", "a.BIN", "-o", "A.bin", "--force"}, "a.BIN"},
        {"palette_over_itself", {"palette", "kat.PAL", "kat.PAL", "--force"}, "kat.PAL"},
        {"from_png_over_the_palette_it_maps_to",
         {"from-png", "a.png", "kat.BSV", "--palette", "kat.PAL", "--force"},
         "kat.PAL"},
        {"thumbnail_over_its_input", {"thumbnail", "a.BIN", "a.BIN", "64"}, "a.BIN"},
        {"one_of_a_batch", {"to-png", "a.BIN", "kat.BSV", "--force"}, "kat.png"},
    };
}

// Maps each name in the folder to its bytes, so comparing two of these shows a file added, removed
// or changed, a.png of the batch included.
std::map<std::string, Bytes> contentsOfFolder() {
    std::map<std::string, Bytes> contents;
    for (const std::string& name : folderContents()) contents[name] = readBytes(name);
    return contents;
}

}  // namespace

TEST_P(SameFileTest, IsRefusedBeforeAnythingIsWritten) {
    const SameFile& c = GetParam();
    std::map<std::string, Bytes> before = contentsOfFolder();
    ConvertRun run = convert(c.words);
    EXPECT_NE(run.status, exitDone) << run;
    EXPECT_NE(run.err.find(c.output + ": it is an input of this command"), std::string::npos) << run;
    EXPECT_EQ(contentsOfFolder(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, SameFileTest, ::testing::ValuesIn(sameFiles()),
                         [](const auto& info) { return std::string(info.param.what); });

// Standard input comes as a stream without a name, so the caller hands over the identity of its
// file in ConvertIo. The command's own words say only "-", and kat.PAL appears in them just as the
// output.
TEST_F(ConvertTest, TheFileStandardInputReadsIsAnInputToo) {
    writeBytes("kat.PAL", paletteBytes(patternPalette()));
    std::ifstream file("kat.PAL", std::ios::binary);
    std::ostringstream out, err;
    ConvertIo io{out, err, &file, false, identityOf("kat.PAL")};
    EXPECT_EQ(runConvert({"--language", "en", "palette", "-", "kat.PAL", "--to", "pal", "--force"}, io), exitFailed);
    EXPECT_NE(err.str().find("kat.PAL: it is an input of this command"), std::string::npos) << err.str();
    EXPECT_EQ(readBytes("kat.PAL"), paletteBytes(patternPalette()));
}
