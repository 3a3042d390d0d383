// SPDX-License-Identifier: MIT
// The palette command and the four palette formats: each written and read back, told apart by
// content and extension, and refused with a reason when broken.
#include "core/palette_files.h"

#include "convert/convert_test_support.h"

namespace {

Bytes textBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// An ACT file of the longer form, saying 16 of its entries count.
Bytes actOfSixteen() {
    Bytes bytes(772, 0);
    // The count is two bytes, the high one first, at 768 and 769: 0 * 256 + 16 = 16.
    bytes[769] = 16;
    return bytes;
}

// The size is compared first, since std::equal would otherwise read past the end of a shorter
// file.
bool startsWith(const Bytes& bytes, std::string_view text) {
    return bytes.size() >= text.size() && std::equal(text.begin(), text.end(), bytes.begin());
}

class PaletteFormatTest : public ConvertTest, public ::testing::WithParamInterface<const char*> {};

}  // namespace

// A PAL file has six bits to a component and the other formats eight, so the way out and back must
// restore every six-bit value exactly.
TEST_P(PaletteFormatTest, PalThroughEveryFormatComesBackTheSame) {
    // The parameter is an extension with its dot, and it alone chooses the format written. On the
    // way back the reader has to recognise the file.
    std::string other = std::string("other") + GetParam();
    writeBytes("a.PAL", paletteBytes(patternPalette()));
    ConvertRun there = convert({"palette", "a.PAL", other});
    ASSERT_EQ(there.status, exitDone) << there;
    ConvertRun back = convert({"palette", other, "b.PAL"});
    ASSERT_EQ(back.status, exitDone) << back;
    EXPECT_EQ(readBytes("b.PAL"), paletteBytes(patternPalette()));
}

// The name skips the dot, which GoogleTest does not allow in the name of a test.
INSTANTIATE_TEST_SUITE_P(Formats, PaletteFormatTest, ::testing::Values(".gpl", ".act", ".jasc", ".pal"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST(PaletteFiles, WrittenFormatsHaveTheirKnownLayouts) {
    PaletteFile palette = paletteOfTable(defaultPalette);
    EXPECT_TRUE(startsWith(writePaletteFile(palette, PaletteFormat::jasc, "x"),
                           "JASC-PAL\r\n0100\r\n256\r\n0 0 0\r\n0 0 170\r\n"));
    Bytes gpl = writePaletteFile(palette, PaletteFormat::gpl, "hus");
    EXPECT_TRUE(
        startsWith(gpl, "GIMP Palette\nName: hus\nColumns: 16\n#\n  0   0   0\tIndex 0\n  0   0 170\tIndex 1\n"));
    std::string gplText(gpl.begin(), gpl.end());
    EXPECT_NE(gplText.find("255 255 255\tIndex 255\n"), std::string::npos);
    Bytes act = writePaletteFile(palette, PaletteFormat::act, "");
    // A full palette needs no count, so the file is the short form of 256 * 3 bytes.
    ASSERT_EQ(act.size(), 768u);
    // Entry 1 starts at byte 1 * 3.
    EXPECT_EQ((Rgb8{act[3], act[4], act[5]}), (Rgb8{0, 0, 170}));
}

TEST(PaletteFiles, ShortPalettesKeepTheirCountWhereTheFormatCan) {
    // A GPL of three colours, with the comments, names and blank lines such files have.
    Bytes gpl = textBytes(
        "GIMP Palette\r\nName: tre\r\nColumns: 3\r\n# a comment\r\n\r\n255 0 0 Rød\r\n0 255 0\r\n  0   0 252\tBlå\r\n");
    // The empty braces are the default reading: not forced to ACT and no limit on the colours.
    PaletteFile palette = readPaletteFile("tre.gpl", gpl, {});
    ASSERT_FALSE(palette.failure) << english(palette.failure);
    EXPECT_EQ(palette.format, PaletteFormat::gpl);
    // This check stops the test, as the next line reads the third colour by index.
    ASSERT_EQ(palette.colours.size(), 3u);
    EXPECT_EQ(palette.colours[2], (Rgb8{0, 0, 252}));
    // In the editor's table the rest are the default palette's entries.
    EXPECT_EQ(palette.table[8], 63);
    // Three colours fill bytes 0 to 8 of the table, so the default entries begin at 9. The last
    // byte read is the blue 252, which is 63 in six bits.
    EXPECT_TRUE(std::equal(palette.table.begin() + 9, palette.table.end(), defaultPalette.begin() + 9));

    Bytes act = writePaletteFile(palette, PaletteFormat::act, "");
    // Fewer than 256 colours call for the longer form, 768 bytes of entries and 4 more, or the
    // count would be lost.
    ASSERT_EQ(act.size(), 772u);
    // The count is 0 * 256 + 3, the high byte first.
    EXPECT_EQ(Bytes(act.begin() + 768, act.end()), (Bytes{0, 3, 0xFF, 0xFF}));
    PaletteFile fromAct = readPaletteFile("tre.act", act, {});
    EXPECT_EQ(fromAct.colours, palette.colours);
    // The name says .pal, but the JASC header decides.
    PaletteFile fromJasc = readPaletteFile("tre.pal", writePaletteFile(palette, PaletteFormat::jasc, ""), {});
    EXPECT_EQ(fromJasc.format, PaletteFormat::jasc);
    EXPECT_EQ(fromJasc.colours, palette.colours);
}

// How a file is taken: by its contents first, then its extension and size.
struct Detection {
    // The label is also the name of the test, so it may hold only letters, digits and underscores.
    const char* what;
    std::string name;
    Bytes bytes;
    bool asAct;
    PaletteFormat format;
};

class DetectionTest : public ::testing::TestWithParam<Detection> {};

TEST_P(DetectionTest, FileIsReadInTheRightFormat) {
    const Detection& c = GetParam();
    PaletteFile palette = readPaletteFile(c.name, c.bytes, {c.asAct});
    EXPECT_FALSE(palette.failure) << english(palette.failure);
    EXPECT_EQ(palette.format, c.format);
}

// The four rows of 768 equal bytes differ only in name and flag. They show the order: the flag
// wins even over .PAL, then the extension decides, and a name that tells nothing gives PAL. A text
// header wins over the extension, and 772 bytes with a count are ACT under any name. A .pal longer
// than 768 bytes is still read as PAL.
INSTANTIATE_TEST_SUITE_P(
    Files, DetectionTest,
    ::testing::Values(
        Detection{"ambiguous_768_bytes", "x.dat", Bytes(768, 40), false, PaletteFormat::pal},
        Detection{"ambiguous_768_bytes_with_act", "x.dat", Bytes(768, 40), true, PaletteFormat::act},
        Detection{"pal_with_act", "x.PAL", Bytes(768, 40), true, PaletteFormat::act},
        Detection{"act_by_extension", "x.ACT", Bytes(768, 40), false, PaletteFormat::act},
        Detection{"act_with_its_count", "x.dat", actOfSixteen(), false, PaletteFormat::act},
        Detection{"pal_saved_over_a_longer_file", "x.pal", Bytes(1000, 1), false, PaletteFormat::pal},
        Detection{"jasc_named_pal", "x.pal", textBytes("JASC-PAL\n0100\n1\n1 2 3\n"), false, PaletteFormat::jasc},
        Detection{"gpl_named_anyhow", "x.txt", textBytes("GIMP Palette\n1 2 3\n"), false, PaletteFormat::gpl}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PaletteFiles, AnAmbiguousFileIsReadAsPalUnlessActIsGiven) {
    // 200 is above 63, the highest six-bit value, so the two readings give different tables. PAL
    // bytes go in unchanged as 200, while ACT bytes are scaled down to 200 / 4 = 50 and the
    // colours keep the eight-bit 200.
    Bytes bytes(768, 200);
    PaletteFile asPal = readPaletteFile("x.dat", bytes, {});
    EXPECT_EQ(asPal.table[0], 200);  // kept as read
    EXPECT_EQ(asPal.notes.size(), 1u);
    PaletteFile asAct = readPaletteFile("x.dat", bytes, {true});
    EXPECT_EQ(asAct.table[0], 50);
    EXPECT_EQ(asAct.colours[0][0], 200);
}

struct BrokenPalette {
    const char* what;
    std::string name;
    Bytes bytes;
    // A part of the message, enough to tell this reason from the others.
    std::string failure;
};

class BrokenPaletteTest : public ::testing::TestWithParam<BrokenPalette> {};

TEST_P(BrokenPaletteTest, IsRefusedWithItsReason) {
    const BrokenPalette& c = GetParam();
    PaletteFile palette = readPaletteFile(c.name, c.bytes, {});
    EXPECT_NE(english(palette.failure).find(c.failure), std::string::npos) << english(palette.failure);
    // A broken file gives no colours at all, not even those read before the fault, such as the 2
    // good ones of jasc_ends_early.
    EXPECT_TRUE(palette.colours.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenPaletteTest,
    ::testing::Values(
        BrokenPalette{"jasc_of_another_version", "x.pal", textBytes("JASC-PAL\n0200\n1\n1 2 3\n"), "version 0100"},
        BrokenPalette{"jasc_count_of_zero", "x.pal", textBytes("JASC-PAL\n0100\n0\n"), "line 3"},
        BrokenPalette{"jasc_of_257_colours", "x.jasc",
                      [] {
                          // The lambda is called on the spot, because the row needs a single
                          // expression. The count and the lines agree at 257, so the limit of 256
                          // is the only thing broken.
                          std::string text = "JASC-PAL\n0100\n257\n";
                          for (int i = 0; i < 257; ++i) text += "1 2 3\n";
                          return textBytes(text);
                      }(),
                      "give --first 256"},
        BrokenPalette{"jasc_ends_early", "x.pal", textBytes("JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n"), "after 2 of its 3"},
        BrokenPalette{"jasc_component_too_large", "x.pal", textBytes("JASC-PAL\n0100\n1\n1 256 3\n"), "line 4"},
        BrokenPalette{"gpl_line_not_a_colour", "x.gpl", textBytes("GIMP Palette\n1 2\n"), "line 2"},
        BrokenPalette{"gpl_without_colours", "x.gpl", textBytes("GIMP Palette\nName: x\n"), "no colours"},
        BrokenPalette{"gpl_of_257_colours", "x.gpl",
                      [] {
                          // A GPL file states no count, so the limit can only be met by counting
                          // its colour lines.
                          std::string text = "GIMP Palette\n";
                          for (int i = 0; i < 257; ++i) text += "1 2 3\n";
                          return textBytes(text);
                      }(),
                      "give --first 256"},
        BrokenPalette{"act_of_the_wrong_size", "x.act", Bytes(700, 0), "768 or 772 bytes"},
        BrokenPalette{"act_count_of_zero", "x.act", Bytes(772, 0), "count is 0"},
        BrokenPalette{"pal_too_short", "x.pal", Bytes(767, 0), "the missing 1 as 0"},
        BrokenPalette{"something_else", "x.dat", Bytes(500, 0), "not a palette file"}),
    [](const auto& info) { return std::string(info.param.what); });

// The option comes before the extension, and the case of the extension does not matter. An unknown
// option gives no format at all: "bmp" does not fall back on the .pal of the name.
TEST(PaletteFiles, OutputFormatComesFromTheOptionOrTheExtension) {
    EXPECT_EQ(outputPaletteFormat("a.GPL", ""), PaletteFormat::gpl);
    EXPECT_EQ(outputPaletteFormat("a.pal", ""), PaletteFormat::pal);
    EXPECT_EQ(outputPaletteFormat("a.PspPalette", ""), PaletteFormat::jasc);
    EXPECT_EQ(outputPaletteFormat("a.pal", "jasc"), PaletteFormat::jasc);
    EXPECT_EQ(outputPaletteFormat("a.txt", ""), std::nullopt);
    EXPECT_EQ(outputPaletteFormat("a.pal", "bmp"), std::nullopt);
}

// Palettes as other programs write them: the format and the colours read.
struct Dialect {
    const char* what;
    std::string name;
    Bytes bytes;
    // The flag for ACT comes first, then the number of colours to take, so {false, 256} takes the
    // first 256.
    PaletteReading reading;
    PaletteFormat format;
    std::vector<Rgb8> colours;  // the first ones
    // The size of the whole palette read, which may be larger than the list above: the ACT of 768
    // bytes lists 2 colours and has 256.
    std::size_t count;
};

void PrintTo(const Dialect& c, std::ostream* os) { *os << c.what; }

class DialectTest : public ::testing::TestWithParam<Dialect> {};

TEST_P(DialectTest, IsReadWithItsColours) {
    const Dialect& c = GetParam();
    PaletteFile palette = readPaletteFile(c.name, c.bytes, c.reading);
    ASSERT_FALSE(palette.failure) << english(palette.failure);
    EXPECT_EQ(palette.format, c.format);
    EXPECT_EQ(palette.colours.size(), c.count);
    // std::equal takes its length from the expected colours, so a shorter palette must stop the
    // test here or it would be read past its end.
    ASSERT_GE(palette.colours.size(), c.colours.size());
    EXPECT_TRUE(std::equal(c.colours.begin(), c.colours.end(), palette.colours.begin()));
}

std::vector<Dialect> dialects() {
    std::string many = "GIMP Palette\n";
    // The remainder keeps the component within 0 to 255: colour 256 starts again at 0. The 300
    // lines are all valid, and only their number is too large.
    for (int i = 0; i < 300; ++i) many += std::to_string(i % 256) + " 0 0\n";
    Bytes act(768, 0);
    // Bytes 3 to 5 are entry 1, and entry 0 stays black.
    act[3] = 10, act[4] = 20, act[5] = 30;
    Bytes actCounted = act;
    // The count 0 * 256 + 2 cuts the 256 entries to 2. The file is named .bin in its row, so its
    // size has to give it away.
    actCounted.insert(actCounted.end(), {0x00, 0x02, 0xFF, 0xFF});
    const Rgb8 red{255, 0, 0}, blue{0, 0, 255};
    // The rows cover a byte order mark before the header, either kind of line end or none at the
    // last line, and hex digits in either case with or without a hash. In the RGBA row the fourth
    // number is dropped, so blue counts as a colour even with alpha 0.
    return {
        {"jasc_with_bom_and_crlf",
         "a.pal",
         textBytes("\xEF\xBB\xBFJASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n0 0 255\r\n"),
         {},
         PaletteFormat::jasc,
         {red, blue},
         2},
        {"jasc_without_a_last_line_end",
         "a.pal",
         textBytes("JASC-PAL\n0100\n1\n255 0 0"),
         {},
         PaletteFormat::jasc,
         {red},
         1},
        {"gpl_rgb_without_name_or_columns",
         "a.gpl",
         textBytes("GIMP Palette\n255 0 0\tRed\n0 0 255\n"),
         {},
         PaletteFormat::gpl,
         {red, blue},
         2},
        {"gpl_rgba",
         "a.gpl",
         textBytes("GIMP Palette\r\nName: x\r\nColumns: 4\r\nChannels: RGBA\r\n#\r\n255 0 0 255 Red\r\n0 0 255 0\r\n"),
         {},
         PaletteFormat::gpl,
         {red, blue},
         2},
        {"gpl_with_bom", "a.gpl", textBytes("\xEF\xBB\xBFGIMP Palette\n0 0 255\n"), {}, PaletteFormat::gpl, {blue}, 1},
        {"hex", "a.hex", textBytes("ff0000\r\n0000FF\r\n\r\n"), {}, PaletteFormat::hex, {red, blue}, 2},
        {"hex_by_contents_with_hashes",
         "lospec.txt",
         textBytes("#ff0000\n#0000ff\n"),
         {},
         PaletteFormat::hex,
         {red, blue},
         2},
        {"act_of_768_bytes", "a.act", act, {}, PaletteFormat::act, {{0, 0, 0}, {10, 20, 30}}, 256},
        {"act_of_772_bytes_by_its_size", "a.bin", actCounted, {}, PaletteFormat::act, {{0, 0, 0}, {10, 20, 30}}, 2},
        {"first_256_of_300", "a.gpl", textBytes(many), {false, 256}, PaletteFormat::gpl, {{0, 0, 0}, {1, 0, 0}}, 256},
        {"first_2_of_a_jasc",
         "a.pal",
         textBytes("JASC-PAL\n0100\n3\n255 0 0\n0 0 255\n1 1 1\n"),
         {false, 2},
         PaletteFormat::jasc,
         {red, blue},
         2},
    };
}

INSTANTIATE_TEST_SUITE_P(Files, DialectTest, ::testing::ValuesIn(dialects()),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PaletteFiles, AFileOfNoFormatIsRefusedWithTheFormatsTried) {
    // Six bytes of text with no header, no hex colours and no size that fits, so every way of
    // telling a format fails.
    PaletteFile palette = readPaletteFile("a.txt", textBytes("hello\n"), {});
    EXPECT_NE(english(palette.failure).find("tried JASC-PAL and GPL"), std::string::npos) << english(palette.failure);
    EXPECT_NE(english(palette.failure).find("hex"), std::string::npos) << english(palette.failure);
    EXPECT_NE(english(palette.failure).find("ACT (768 or 772 bytes) and PAL (768 bytes)"), std::string::npos);
}

TEST_F(ConvertTest, GplToGplKeepsTheNameTheColumnsAndTheColourNames) {
    // The first name is set off by a tab and the second by spaces with more behind it, and both
    // must come out trimmed after one tab. The third colour has no name and gets its number,
    // counted from 0. The comment is not carried over.
    writeBytes("in.gpl", textBytes("GIMP Palette\nName: Skov og hav\nColumns: 4\n# a comment\n"
                                   "0 64 0\tMosgr\xC3\xB8n\n0 0 128  Dybt hav  \n255 255 255\n"));
    ConvertRun run = convert({"palette", "in.gpl", "out.gpl"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(readBytes("out.gpl"),
              textBytes("GIMP Palette\nName: Skov og hav\nColumns: 4\n#\n"
                        "  0  64   0\tMosgr\xC3\xB8n\n  0   0 128\tDybt hav\n255 255 255\tIndex 2\n"));
    // Formats without names give the output's name and numbered colours.
    ASSERT_EQ(convert({"palette", "in.gpl", "in.PAL"}).status, exitDone);
    // PAL holds neither names nor columns, so the name comes from back.gpl and the columns are 16
    // again. The green 64 returns as 65: it is 64 / 4 = 16 in six bits, and widening to eight
    // fills the low bits too.
    ASSERT_EQ(convert({"palette", "in.PAL", "back.gpl"}).status, exitDone);
    Bytes back = readBytes("back.gpl");
    EXPECT_TRUE(std::string(back.begin(), back.end())
                    .starts_with("GIMP Palette\nName: back\nColumns: 16\n#\n"
                                 "  0  65   0\tIndex 0\n"));
}

TEST_F(ConvertTest, PaletteCommandTakesTheFirstColoursOfALargePalette) {
    std::string many = "GIMP Palette\n";
    // Multiples of 4 that survive six bits unchanged, so the hex digits below are the same
    // whichever way they are taken.
    for (int i = 0; i < 300; ++i) many += "4 8 12\n";
    writeBytes("big.gpl", textBytes(many));
    ConvertRun refused = convert({"palette", "big.gpl", "big.PAL"});
    EXPECT_EQ(refused.status, exitFailed) << refused;
    // Without --first a palette that is too large is refused with its count, never cut silently.
    EXPECT_NE(refused.err.find("300 colours"), std::string::npos) << refused;
    ConvertRun run = convert({"palette", "big.gpl", "big.hex", "--first", "256"});
    ASSERT_EQ(run.status, exitDone) << run;
    Bytes hex = readBytes("big.hex");
    // Each colour is a line of six digits and a line feed, 7 bytes.
    EXPECT_EQ(hex.size(), 256u * 7);
    EXPECT_TRUE(startsWith(hex, "04080c\n"));
}
