// SPDX-License-Identifier: MIT
// The converter's refusals: bad inputs and outputs fail with a message and a non-zero status
// and write nothing; command lines it does not understand fail with status 2.
#include "convert/convert_test_support.h"

namespace {

// One row of 101 opaque white pixels. The editor's pictures are at most 100 pixels a side, so the
// width is one too many while the PNG itself is well formed, and the refusal can only be about
// size.
Bytes longPng() { return rgbaPng(101, 1, Bytes(101 * 4, 255)); }

Bytes truncatedPng() {
    Bytes png = rgbaPng(10, 10, Bytes(10 * 10 * 4, 7));
    // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the checksum of the chunk
    // before it and the last of that chunk's data. The signature at the start stays, which is why
    // the expected message is about damage and not about a file of another kind.
    png.resize(png.size() - 20);
    return png;
}

// 17 × 16 pixels, every one of another colour.
Bytes manyColoursPng() {
    Bytes pixels;
    // Red takes the low 8 bits of i and green the bits above them, so no two of the 272 pixels
    // agree: i = 0 gives (0, 0, 0) and i = 256 gives (0, 1, 0) rather than black again.
    for (int i = 0; i < 17 * 16; ++i)
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 0, 255});
    return rgbaPng(17, 16, pixels);
}

// A BSV file whose block words say 21 × 10 but which holds one pixel too many.
Bytes longBsv() {
    // The right length is 11 bytes of block words and header plus 21 * 10 = 210 cells, 221 in all.
    // The added byte makes it the 222 that the expected message quotes before the two sizes.
    Bytes file = bsvFileBytes(blockOf(patternPicture(21, 10)));
    file.push_back(0);
    return file;
}

// One row of the table: the files to lay down first, the command line to run, and the status and
// message it must give. The value of what becomes part of the test's name, so it must be unique in
// the table and hold only letters, digits and underscores.
struct FailingRun {
    const char* what;
    std::vector<std::pair<std::string, Bytes>> files;
    std::vector<std::string> words;
    int status;
    std::string message;  // part of what the run says on its error stream
};

// GoogleTest finds this by the type's namespace, so it has to stay beside FailingRun. Without it a
// failing case would be shown as a dump of the struct's raw bytes.
void PrintTo(const FailingRun& c, std::ostream* os) { *os << c.what; }

// Deriving from ConvertTest gives every case a fresh folder, so cases can reuse names such as
// a.png and a.BIN without seeing each other's files.
class FailingRunTest : public ConvertTest, public ::testing::WithParamInterface<FailingRun> {};

// GoogleTest calls this while it registers the tests, before any SetUp has run. The files must
// therefore be built in memory here and written to disk only in the test body.
std::vector<FailingRun> failingRuns() {
    Bytes bin = binFileBytes(defaultPalette, patternPicture(4, 4));
    // A 4 x 4 BIN is 768 bytes of palette, 4 of size words and 16 cells. Dropping 3 bytes leaves
    // palette and size whole and cuts only the cells, hence "it ends 3 bytes early".
    Bytes shortBin(bin.begin(), bin.end() - 3);
    Bytes wideBin = binFileBytes(defaultPalette, blankPicture(1, 1));
    // Byte 768, just after the palette, is the low byte of the width word, so the header now says
    // 101 x 1, one past the limit of 100.
    wideBin[768] = 101;
    Bytes png = rgbaPng(1, 1, {0, 0, 0, 255});
    // The cases with exitUsage lay down no files, though most name some. They pass only if the
    // command line is refused before a missing file is reported, so a new usage case should leave
    // its files out too.
    return {
        {"not_a_png", {{"a.png", {'h', 'i'}}}, {"from-png", "a.png", "a.BIN"}, exitFailed, "a.png: not a PNG file"},
        {"png_too_large", {{"a.png", longPng()}}, {"from-png", "a.png", "a.BIN"}, exitFailed, "101 x 1 pixels"},
        {"png_cut_short",
         {{"a.png", truncatedPng()}},
         {"from-png", "a.png", "a.BIN"},
         exitFailed,
         "a damaged PNG file"},
        {"more_than_256_colours_with_exact",
         {{"a.png", manyColoursPng()}},
         {"from-png", "--exact", "a.png", "a.BIN"},
         exitFailed,
         "272 colours, more than the 255 of a palette beside colour 0"},
        {"indexed_png_with_exact",
         {{"a.png", indexedPng(1, 1, {0}, {1, 2, 3})}},
         {"from-png", "--exact", "a.png", "a.BIN"},
         exitFailed,
         "#010203 at (0, 0) is not in the palette"},
        {"png_missing", {}, {"from-png", "a.png", "a.BIN"}, exitFailed, "a.png: File not found"},
        {"bin_too_short", {{"a.BIN", shortBin}}, {"to-png", "a.BIN"}, exitFailed, "it ends 3 bytes early"},
        {"bin_too_wide", {{"a.BIN", wideBin}}, {"to-png", "a.BIN"}, exitFailed, "\"The picture is too large\""},
        {"bsv_of_the_wrong_length",
         {{"a.BSV", longBsv()}},
         {"to-png", "a.BSV"},
         exitFailed,
         "\"The file is not a valid BSV file\" (\"Bytes 222  21  10\")"},
        {"not_the_editors_file", {{"a.txt", {'x'}}}, {"to-png", "a.txt"}, exitFailed, "not one of the editor's files"},
        {"a_folder", {}, {"to-png", "."}, exitFailed, "a folder, not a file"},
        {"short_pal", {{"a.PAL", Bytes(100, 1)}}, {"palette", "a.PAL", "a.gpl"}, exitFailed, "the missing 668 as 0"},
        {"one_bad_file_in_a_batch",
         {{"a.BIN", bin}, {"b.BIN", shortBin}, {"c.BIN", bin}},
         {"to-png", "a.BIN", "b.BIN", "c.BIN"},
         exitFailed,
         "1 problem with 3 files; nothing written"},
        {"two_inputs_for_one_output",
         {{"a.BIN", bin}, {"a.BSV", bsvFileBytes(blockOf(patternPicture(2, 2)))}},
         {"to-png", "a.BIN", "a.BSV"},
         exitFailed,
         "two inputs would both write it"},
        {"output_exists", {{"a.BIN", bin}, {"a.png", {1}}}, {"to-png", "a.BIN"}, exitFailed, "give --force"},
        {"unreadable_palette_option",
         {{"a.png", png}},
         {"from-png", "a.png", "a.BIN", "--palette", "none.PAL"},
         exitFailed,
         "none.PAL: File not found"},
        {"no_command", {}, {}, exitUsage, "no command given"},
        {"unknown_command", {}, {"show", "a"}, exitUsage, "unknown command show"},
        {"unknown_option", {}, {"info", "--loud", "a"}, exitUsage, "unknown option --loud"},
        {"option_of_another_command", {}, {"info", "--exact", "a"}, exitUsage, "--exact does not go with info"},
        {"option_before_its_command", {}, {"--scale", "2", "info", "a"}, exitUsage, "--scale does not go with info"},
        {"scale_of_zero", {}, {"to-png", "--scale", "0", "a"}, exitUsage, "--scale takes a whole number"},
        {"scale_too_large", {}, {"to-png", "--scale=65", "a"}, exitUsage, "--scale takes a whole number"},
        {"scale_not_a_number", {}, {"to-png", "--scale", "2x", "a"}, exitUsage, "--scale takes a whole number"},
        {"value_missing", {}, {"to-png", "a", "-o"}, exitUsage, "--output needs a value"},
        {"too_few_files", {}, {"from-png", "a.png"}, exitUsage, "usage: vorpel-convert from-png"},
        {"too_many_files", {}, {"palette", "a", "b", "c"}, exitUsage, "usage: vorpel-convert palette"},
        {"picture_output_of_no_kind", {}, {"from-png", "a.png", "a.gif"}, exitUsage, "must end in .BSV, .BIN or .MSK"},
        {"palette_output_of_no_format", {}, {"palette", "a.PAL", "b.txt"}, exitUsage, "say which format"},
        {"palette_format_unknown", {}, {"palette", "a.PAL", "b.txt", "--to", "bmp"}, exitUsage, "--to takes"},
        {"one_output_file_for_several", {}, {"to-png", "a", "b", "-o", "x.png"}, exitUsage, "name a folder"},
    };
}

}  // namespace

// Runs one row of the table in its own folder. Comparing the folder before and after catches new,
// lost and changed files alike, so a row needs no list of the outputs it might wrongly have made.
TEST_P(FailingRunTest, FailsWithItsMessageAndWritesNothing) {
    const FailingRun& c = GetParam();
    for (const auto& [name, bytes] : c.files) writeBytes(name, bytes);
    // Taken after the fixtures are written and before the run, so the fixtures themselves do not
    // count as output.
    std::vector<std::string> before = folderContents();
    std::vector<Bytes> contents;
    // The list of names would not show a file overwritten in place, as a.png could be in the
    // output_exists case, so the bytes are kept as well.
    for (const auto& [name, bytes] : c.files) contents.push_back(readBytes(name));

    ConvertRun run = convert(c.words);
    EXPECT_EQ(run.status, c.status) << run;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run;
    EXPECT_EQ(folderContents(), before);
    for (std::size_t i = 0; i < c.files.size(); ++i) EXPECT_EQ(readBytes(c.files[i].first), contents[i]);
}

// The test names come from the what field instead of a running number, so a case keeps its name
// when rows are added or moved.
INSTANTIATE_TEST_SUITE_P(Cases, FailingRunTest, ::testing::ValuesIn(failingRuns()),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConvertTest, ForceReplacesAnExistingOutput) {
    writeBytes("a.BIN", binFileBytes(defaultPalette, patternPicture(4, 4)));
    // Three bytes that are no PNG stand in the way under the name to-png gives its output by
    // default. Reading a picture 4 wide back from a.png then proves that the file was replaced.
    writeBytes("a.png", {1, 2, 3});
    ConvertRun run = convert({"to-png", "a.BIN", "--force"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(pngAt("a.png").width, 4);
}

TEST_F(ConvertTest, HelpAndVersionSucceed) {
    ConvertRun help = convert({"--help"});
    EXPECT_EQ(help.status, exitDone);
    EXPECT_NE(help.out.find("from-png IN.png OUT.BSV"), std::string::npos);
    EXPECT_NE(help.out.find("OUT - writes it to standard output"), std::string::npos) << help.out;
    for (const char* option : {"--keep-going", "--opaque-zero"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    ConvertRun version = convert({"--version"});
    EXPECT_EQ(version.status, exitDone);
    // rfind from position 0 can match only at the very start, so this checks the prefix and leaves
    // the version that follows it free to change.
    EXPECT_EQ(version.out.rfind("vorpel-convert ", 0), 0u) << version;
}
