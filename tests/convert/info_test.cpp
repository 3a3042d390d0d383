// SPDX-License-Identifier: MIT
// info: what each file is, its size, and what the editor would do with it, in its own words.
#include "convert/convert_test_support.h"
#include "core/memory_image_format.h"
#include "core/png_import.h"

namespace {

// One file for info to describe. The name is kept apart from what because it is part of the case:
// the same bytes can be opened under one name and passed over under another, as with hus.BSV and
// hus.dat. The value of what names the test and must be unique, letters, digits and underscores
// only.
struct Described {
    const char* what;
    std::string name;
    Bytes bytes;
    // Each part is searched for on its own anywhere in the output, so their order here does not
    // matter and text between them is not checked.
    std::vector<std::string> says;  // parts of the file's line
    // False also for files whose line says the editor would open them but for their name. It
    // decides the count expected in the summary.
    bool opens;                     // counted as one the editor opens
};

void PrintTo(const Described& c, std::ostream* os) { *os << c.what; }

// With no extra bytes the file has its right length, 11 + 21 * 10 = 221. One extra gives the 222
// quoted in the refusal, and five give 226, the case the chooser marks as bad.
Bytes bsvWithTail(int extra) {
    Bytes file = bsvFileBytes(blockOf(patternPicture(21, 10)));
    file.insert(file.end(), static_cast<std::size_t>(extra), 0);
    return file;
}

// Overwrites the two size words, low byte first, and leaves the 2 x 2 cells as they are. The width
// word counts 8 to a pixel and is read as signed: 0xFFF8 is -8, which gives the expected "-1 x 2".
// The height word counts pixels directly.
Bytes bsvWords(int widthWord, int heightWord) {
    Bytes file = bsvFileBytes(blockOf(patternPicture(2, 2)));
    file[7] = static_cast<std::uint8_t>(widthWord);
    file[8] = static_cast<std::uint8_t>(widthWord >> 8);
    file[9] = static_cast<std::uint8_t>(heightWord);
    file[10] = static_cast<std::uint8_t>(heightWord >> 8);
    return file;
}

std::vector<Described> describedFiles() {
    // 768 bytes of palette, 4 of size words and 20 * 20 = 400 cells make the 1172 bytes that the
    // expected line names. The short and long variants below are 5 bytes less and 9 bytes more.
    Bytes bin = binFileBytes(defaultPalette, patternPicture(20, 20));
    Bytes shortBin(bin.begin(), bin.end() - 5);
    Bytes longBin = bin;
    longBin.resize(bin.size() + 9, 1);
    Bytes tallBin = bin;
    // The height word lies at 770 and 771, low byte first, so both bytes are set: 0 + 1 * 256.
    // Setting only the high byte would leave the old 20 in the low one and give 276.
    tallBin[770] = 0;
    tallBin[771] = 1;  // 256 rows
    PaletteTable bright = defaultPalette;
    // Index 4 is the green of entry 1, as each entry takes three bytes. One value above 63, the
    // most that 6 bits hold, is enough to bring the note.
    bright[4] = 200;
    // The line ends count towards the 39 bytes the expected line names: 10 + 6 + 3 + 7 + 13.
    std::string jasc = "JASC-PAL\r\n0100\r\n2\r\n0 0 0\r\n255 255 255\r\n";
    std::string manyColours = "GIMP Palette\nName: Many\n";
    // The red value starts again at 0 after 255 to stay within 8 bits, so entries 256 to 447
    // repeat earlier colours. They still count: the file has 448 entries, and its 3388 bytes
    // depend on this exact text, header lines included.
    for (int i = 0; i < 448; ++i) manyColours += std::to_string(i % 256) + " 0 0\n";
    auto text = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
    // Several expected numbers follow from the fixtures and must change with them. The 24 bytes of
    // 255 are six equal white pixels, hence "1 colour". The 3 x 2 pattern holds the indices 0, 7,
    // 14, 3, 10 and 17, of which only the first is 0, hence "1 of 6 pixels" transparent.
    return {
        {"bsv", "hus.BSV", bsvWithTail(0), {"BSV picture, 21 x 10, 221 bytes", "The editor opens it."}, true},
        {"bsv_a_byte_too_long",
         "hus.BSV",
         bsvWithTail(1),
         {"The editor refuses it: \"The file is not a valid BSV file\" (\"Bytes 222  21  10\")."},
         false},
        {"bsv_too_long_for_the_preview", "hus.BSV", bsvWithTail(5), {"its chooser marks it \"Bad file!\""}, false},
        {"bsv_negative_width", "hus.BSV", bsvWords(0xFFF8, 2), {"-1 x 2", "\"The picture is too large!\""}, false},
        {"bsv_under_another_name",
         "hus.dat",
         bsvWithTail(0),
         {"BSV picture", "The editor would open it, but the editor lists only names ending in .BSV."},
         false},
        {"bsv_named_outside_the_code_page",
         "ħus.BSV",
         bsvWithTail(0),
         {"would open it, but its name has characters the editor cannot show"},
         false},
        {"bin", "hus.BIN", bin, {"BIN picture, 20 x 20, 1172 bytes. The editor opens it."}, true},
        {"bin_cut_short", "hus.BIN", shortBin, {"it ends 5 bytes early, and they are read as 0"}, true},
        {"bin_with_a_tail", "hus.BIN", longBin, {"the 9 bytes after the picture are not read"}, true},
        {"bin_too_tall",
         "hus.BIN",
         tallBin,
         {"size words 20 x 256", "\"The picture is too large\"", "palette even so"},
         false},
        {"bin_under_another_name", "hus.raw", bin, {"BIN picture, 20 x 20", "would open it, but"}, false},
        {"mask",
         "hus.MSK",
         maskFileBytes(defaultPalette, patternPicture(3, 3)),
         {"MSK mask, 3 x 3", "never opens"},
         false},
        {"pal",
         "hus.PAL",
         paletteBytes(defaultPalette),
         {"PAL palette, 256 colours, 768 bytes. The editor loads it."},
         true},
        {"pal_short",
         "hus.PAL",
         Bytes(100, 3),
         {"The editor loads it; it ends 668 bytes early, and they are read as 0."},
         true},
        {"pal_with_large_values", "hus.PAL", paletteBytes(bright), {"values above 63", "give --act"}, true},
        {"act", "hus.act", Bytes(768, 9), {"ACT palette, 256 colours", "the palette command converts it"}, false},
        {"jasc_named_pal", "T.PAL", text(jasc), {"JASC-PAL palette, 2 colours, 39 bytes. The editor loads it."}, true},
        {"gpl_of_448_colours_named_pal",
         "NAMED.PAL",
         text(manyColours),
         {"GPL palette", "The editor loads it; the first 256 of its 448 colours are taken."},
         true},
        {"gpl_of_448_colours_named_gpl",
         "named.gpl",
         text(manyColours),
         {"named.gpl: GPL palette, 3388 bytes. The editor would load it; it has 448 colours, more than a palette's "
          "256; "
          "give --first 256 to take the first 256; the first 256 of its 448 colours are taken, but the editor lists "
          "only names ending in .PAL."},
         false},
        {"broken_text_palette",
         "x.PAL",
         text("JASC-PAL\n0100\n0\n"),
         {"The editor refuses it: \"The file is not a valid palette\""},
         false},
        {"bin_with_large_palette_values",
         "hus.BIN",
         binFileBytes(bright, patternPicture(2, 2)),
         {"The editor opens it; it holds values above 63, of which the screen shows only the low 6 bits."},
         true},
        {"screen",
         "vorpel.bsv",
         memoryImageBytes(Bytes(64000, 3), 0),
         {"screen memory image, 320 x 200 pixels", "as its splash", "\"The picture is too large!\""},
         false},
        {"png",
         "a.png",
         rgbaPng(3, 2, Bytes(24, 255)),
         {"PNG picture, 3 x 2",
          "The editor opens it; true colour, opaque; it asks before it maps its 1 colour to "
          "the nearest entries of the current palette."},
         true},
        {"indexed_png",
         "a.png",
         encodePng(pngOfPicture(patternPicture(3, 2), defaultPalette, true)),
         {"PNG picture, 3 x 2", "The editor opens it; indexed, with transparency: 1 of 6 pixels"},
         true},
        {"png_too_large",
         "a.png",
         rgbaPng(120, 2, Bytes(960, 255)),
         {"PNG picture, 120 x 2", "Larger than the editor's pictures of at most 100 pixels a side"},
         false},
        {"png_cut_short",
         "a.png",
         [] {
             Bytes png = rgbaPng(3, 2, Bytes(24, 255));
             // These 16 bytes are the 12 of the closing IEND chunk and the 4 of the checksum
             // before it, so the size in the header can still be read although the file is
             // damaged.
             png.resize(png.size() - 16);
             return png;
         }(),
         {"a.png: a damaged PNG file: "},
         false},
        {"something_else", "notes.txt", {'h', 'e', 'j'}, {"notes.txt: not one of the editor's files, 3 bytes."}, false},
    };
}

class InfoTest : public ConvertTest, public ::testing::WithParamInterface<Described> {};

}  // namespace

// Writes the one file under the case's name, runs info on it and looks for each expected part. The
// status is exitDone even for files the editor refuses, since describing a refusal is a success
// for info.
TEST_P(InfoTest, DescribesTheFileAsTheEditorSeesIt) {
    const Described& c = GetParam();
    writeBytes(c.name, c.bytes);
    ConvertRun run = convert({"info", c.name});
    ASSERT_EQ(run.status, exitDone) << run;
    for (const std::string& part : c.says) EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run;
    // The folder of each case holds a single described file, so the count is 1 or 0 and shows
    // whether info counts the file in agreement with what its line says.
    std::string summary = std::string("1 file, ") + (c.opens ? "1" : "0") + " of them the editor opens.";
    EXPECT_NE(run.out.find(summary), std::string::npos) << run;
}

INSTANTIATE_TEST_SUITE_P(Files, InfoTest, ::testing::ValuesIn(describedFiles()),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConvertTest, AHugeBinIsReadAsFarAsTheEditorReadsIt) {
    Bytes bin = binFileBytes(patternPalette(), patternPicture(20, 20));
    writeBytes("big.BIN", bin);
    // Growing the file leaves the picture at its start untouched and adds only zeros. Of the
    // 1073741824 bytes the first 1172 are the picture, which leaves the 1073740652 that the
    // message counts as not read.
    std::filesystem::resize_file("big.BIN", 1L << 30);  // a sparse gigabyte after the picture
    ConvertRun info = convert({"info", "big.BIN"});
    ASSERT_EQ(info.status, exitDone) << info;
    EXPECT_NE(info.out.find("BIN picture, 20 x 20, 1073741824 bytes. The editor opens it; the 1073740652 bytes after "
                            "the picture are not read."),
              std::string::npos)
        << info;
    ConvertRun png = convert({"to-png", "big.BIN"});
    ASSERT_EQ(png.status, exitDone) << png;
    // Comparing all 400 indices shows that the zeros after the picture did not disturb its cells.
    EXPECT_EQ(pngAt("big.png").indices, patternPicture(20, 20).cells);
}

TEST_F(ConvertTest, ToPngWarnsOfPaletteValuesTheScreenCutsAsInfoDoes) {
    PaletteTable bright = patternPalette();
    // Index 6 is the red of entry 2. The values of patternPalette are all taken modulo 64, so this
    // is the only one above 63.
    bright[6] = 70;
    writeBytes("a.BIN", binFileBytes(bright, patternPicture(2, 2)));
    writeBytes("b.BSV", bsvFileBytes(blockOf(patternPicture(2, 2))));
    writeBytes("b.PAL", paletteBytes(bright));
    ConvertRun run = convert({"to-png", "a.BIN", "b.BSV"});
    // The notes go to the error stream, but they are no failure: the run still ends with exitDone
    // and writes its pictures.
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_NE(run.err.find("a.BIN: note: it holds values above 63, of which the screen shows only the low 6 bits"),
              std::string::npos)
        << run;
    // A BSV brings no palette of its own here, so the note names the file beside it, b.PAL, as the
    // place to look.
    EXPECT_NE(run.err.find("b.BSV: note: its palette b.PAL: it holds values above 63"), std::string::npos) << run;
    // The value is cut before it is widened to 8 bits: 70 & 63 is 6, so the PNG shows the red of a
    // 6 and not the brightest red.
    EXPECT_EQ(pngAt("a.png").palette[2][0], widenComponent(70 & 63));
}

TEST_F(ConvertTest, ThePaletteBesideIsFoundWrittenDecomposedAsTheEditorFindsIt) {
    PaletteTable grey{};
    // Every entry gets the same grey, so checking any one of them, such as entry 5 below, tells
    // whether this palette was used.
    grey.fill(33);
    writeBytes("bl\u00E5.BSV", bsvFileBytes(blockOf(patternPicture(2, 2))));
    // The picture's name has the letter as the single character U+00E5, and the palette's has a
    // plain a followed by the combining ring U+030A. They look alike but differ in bytes, so the
    // palette is found only if the names are compared in a common form.
    writeBytes("bla\u030A.PAL", paletteBytes(grey));
    ConvertRun info = convert({"info", "bl\u00E5.BSV"});
    EXPECT_NE(info.out.find("palette bla\u030A.PAL beside it"), std::string::npos) << info;
    ASSERT_EQ(convert({"to-png", "bl\u00E5.BSV", "-o", "b.png"}).status, exitDone);
    EXPECT_EQ(pngAt("b.png").palette[5], (Rgb8{widenComponent(33), widenComponent(33), widenComponent(33)}));
}

// A file that cannot be read does not stop the run: kat.BSV is still described and the summary
// counts both. The missing file alone turns the status into exitFailed, with its message on the
// error stream and the summary on standard output.
TEST_F(ConvertTest, InfoNamesThePaletteBesideAndCountsUnreadableFiles) {
    writeBytes("kat.BSV", bsvFileBytes(blockOf(patternPicture(2, 2))));
    // The extension is in small letters while the picture's is in capitals. The match ignores
    // case, and the line must give the name as it stands on disk, kat.pal.
    writeBytes("kat.pal", paletteBytes(defaultPalette));
    ConvertRun run = convert({"info", "kat.BSV", "missing.BIN"});
    EXPECT_EQ(run.status, exitFailed) << run;
    EXPECT_NE(run.out.find("palette kat.pal beside it"), std::string::npos) << run;
    EXPECT_NE(run.err.find("missing.BIN: File not found"), std::string::npos) << run;
    EXPECT_NE(run.out.find("2 files, 1 of them the editor opens, 1 could not be read."), std::string::npos) << run;
}
