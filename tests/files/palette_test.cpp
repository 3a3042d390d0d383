// SPDX-License-Identifier: MIT
// The palette table: the default palette, PAL files and the colour registers that mirror them.
#include "files/palette.h"

#include <array>
#include <string>

#include "core/codepage.h"
#include "core/file_kinds.h"
#include "harness/harness.h"
#include "platform/language.h"
#include "state/editor_state.h"

namespace {

using Rgb = std::array<std::uint8_t, 3>;

// Checks that palette files load into the shared table state.work.palette, 256 entries of three
// bytes, that the table is saved back to files, and that the colour registers follow it. A typical
// test puts the table in a known state, often with loadPalette(""), which brings in the default
// palette, then writes a file, loads it in a headless run and compares table, registers and
// failure text. That text is empty on success, and a refused file must leave the table as it was.
// The parameterised tests repeat this for text palettes and hold the editor to the result of
// verdictOf.
Rgb entry(int i) { return {state.work.palette[3 * i], state.work.palette[3 * i + 1], state.work.palette[3 * i + 2]}; }

// Whether every colour register holds the low 6 bits of its table entry.
::testing::AssertionResult registersMirrorTheTable() {
    for (int i = 0; i < 256; ++i) {
        Rgb e = entry(i);
        Rgb expected{static_cast<std::uint8_t>(e[0] & 63), static_cast<std::uint8_t>(e[1] & 63),
                     static_cast<std::uint8_t>(e[2] & 63)};
        if (headless::colourRegister(i) != expected) return ::testing::AssertionFailure() << "register " << i;
    }
    return ::testing::AssertionSuccess();
}

// The values run on from the given start and wrap at 64, so they fit a colour register whole. From
// 1 the first bytes are 1, 2, 3 and byte 63 is 0.
std::string bytesCounting(std::size_t count, int from) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>((from + i) % 64));
    return bytes;
}

std::string tableBytes() { return std::string(state.work.palette.begin(), state.work.palette.end()); }

using PaletteTest = HeadlessTest;

TEST_F(PaletteTest, DefaultPaletteHasItsKnownEntriesAndReachesTheRegisters) {
    // 99 is above 63, the largest value a register holds, so an entry the load missed would stand
    // out.
    state.work.palette.fill(99);
    loadPalette("");
    struct Spot {
        int index;
        Rgb rgb;
    };
    // These numbers pin the default palette itself; the comparison with defaultPalette below would
    // still pass if that table had been changed.
    const Spot spots[] = {{0, {0, 0, 0}},     {1, {0, 0, 42}},     {6, {42, 21, 0}},    {15, {63, 63, 63}},
                          {16, {59, 59, 59}}, {31, {8, 8, 8}},     {100, {1, 50, 0}},   {115, {31, 63, 62}},
                          {223, {10, 8, 3}},  {232, {49, 10, 10}}, {254, {49, 10, 10}}, {255, {63, 63, 63}}};
    for (const Spot& s : spots) EXPECT_EQ(entry(s.index), s.rgb) << "entry " << s.index;
    for (int i = 224; i <= 231; ++i) EXPECT_EQ(entry(i), (Rgb{0, 0, 0})) << "entry " << i;
    EXPECT_EQ(state.work.palette, defaultPalette);
    EXPECT_TRUE(registersMirrorTheTable());
}

TEST_F(PaletteTest, SavedPaletteLoadsBackByteForByte) {
    // 37 has no factor in common with 256, so the 768 bytes run through all 256 values three
    // times, among them those above 63 that a register cannot hold.
    for (int i = 0; i < 768; ++i) state.work.palette[i] = static_cast<std::uint8_t>((i * 37) % 256);
    PaletteTable saved = state.work.palette;
    runExpecting(headless::Ending::returned, [] { savePaletteFile("BILLEDE.PAL"); });
    EXPECT_EQ(readFile("BILLEDE.PAL"), std::string(saved.begin(), saved.end()));
    state.work.palette.fill(0);
    runExpecting(headless::Ending::returned, [] { loadPalette("BILLEDE.PAL"); });
    EXPECT_EQ(state.work.palette, saved);
    EXPECT_TRUE(registersMirrorTheTable());
}

TEST_F(PaletteTest, ShortFileLeavesTheMissingBytesZero) {
    std::string file = bytesCounting(100, 1);
    writeFile("KORT.PAL", file);
    loadPalette("");
    runExpecting(headless::Ending::returned, [] { loadPalette("KORT.PAL"); });
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(entry(i),
                  (Rgb{std::uint8_t(file[3 * i]), std::uint8_t(file[3 * i + 1]), std::uint8_t(file[3 * i + 2])}))
            << "entry " << i;
    // 100 bytes fill 33 entries and one byte of the next: byte 99 is (1 + 99) % 64 = 36, so this
    // entry is 36, 0, 0.
    EXPECT_EQ(entry(33), (Rgb{std::uint8_t(file[99]), 0, 0}));
    for (int i = 34; i < 256; ++i) EXPECT_EQ(entry(i), (Rgb{0, 0, 0})) << "entry " << i;
    EXPECT_TRUE(registersMirrorTheTable());
}

TEST_F(PaletteTest, LongFileLoadsItsFirst768BytesAndKeepsItsTailWhenSavedOver) {
    std::string file = bytesCounting(1000, 5);
    writeFile("LANG.PAL", file);
    runExpecting(headless::Ending::returned, [] { loadPalette("LANG.PAL"); });
    EXPECT_EQ(tableBytes(), file.substr(0, 768));

    // The default palette differs from the file's first 768 bytes, so the save has to change them,
    // while the last 232 bytes are no part of the table and must survive.
    loadPalette("");
    runExpecting(headless::Ending::returned, [] { savePaletteFile("LANG.PAL"); });
    std::string after = readFile("LANG.PAL");
    ASSERT_EQ(after.size(), 1000u);
    EXPECT_EQ(after.substr(0, 768), std::string(defaultPalette.begin(), defaultPalette.end()));
    EXPECT_EQ(after.substr(768), file.substr(768));
}

TEST_F(PaletteTest, ValuesAboveSixtyThreeAreKeptAndTheRegisterUsesTheLowSixBits) {
    std::string file(768, '\x01');
    file[0] = static_cast<char>(200);
    file[767] = static_cast<char>(255);
    writeFile("STOR.PAL", file);
    runExpecting(headless::Ending::returned, [] { loadPalette("STOR.PAL"); });
    EXPECT_EQ(state.work.palette[0], 200);
    // 200 is 11001000 in binary and its low six bits are 001000, so the register holds 8 while the
    // table keeps 200.
    EXPECT_EQ(headless::colourRegister(0)[0], 8);
    EXPECT_EQ(state.work.palette[767], 255);
    EXPECT_EQ(headless::colourRegister(255)[2], 63);
    runExpecting(headless::Ending::returned, [] { savePaletteFile("IGEN.PAL"); });
    EXPECT_EQ(readFile("IGEN.PAL"), file) << "the table is written as it was read";
}

TEST_F(PaletteTest, MissingFileIsFileNotFoundAndKeepsThePalette) {
    loadPalette("");
    std::string failure;
    runExpecting(headless::Ending::returned, [&] { failure = loadPalette("INGEN.PAL"); });
    EXPECT_EQ(failure, "File not found");
    EXPECT_EQ(state.work.palette, defaultPalette);
    EXPECT_TRUE(registersMirrorTheTable());
}

TEST_F(PaletteTest, NameIsFoundWithoutRegardToCase) {
    std::string bytes(768, '\x07');
    writeFile("Blaa.pal", bytes);
    runExpecting(headless::Ending::returned, [] { EXPECT_EQ(loadPalette("BLAA.PAL"), ""); });
    EXPECT_EQ(state.work.palette[500], 7);
}

// Text palettes of other programs, told by their first line, are read as text: their colours in
// 6 bits, the entries they lack from the default palette.
struct TextPalette {
    const char* what;
    std::string file;
    std::vector<Rgb> first;  // entries 0, 1, ... as loaded
};

class TextPaletteTest : public HeadlessTest, public ::testing::WithParamInterface<TextPalette> {};

TEST_P(TextPaletteTest, LoadsItsColours) {
    const TextPalette& c = GetParam();
    writeFile("TEKST.PAL", c.file);
    // The fill of 9 shows whether the missing entries are really taken from the default palette
    // and not just left as they were.
    state.work.palette.fill(9);
    std::string failure = "(not run)";
    runExpecting(headless::Ending::returned, [&] { failure = loadPalette("TEKST.PAL"); });
    EXPECT_EQ(failure, "");
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(entry(static_cast<int>(i)), c.first[i]) << i;
    EXPECT_TRUE(std::equal(state.work.palette.begin() + 3 * c.first.size(), state.work.palette.end(),
                           defaultPalette.begin() + 3 * c.first.size()));
    EXPECT_TRUE(registersMirrorTheTable());
}

// The 8-bit colours of the text lose their two low bits: 255 and 252 both become 63, and 4, 8, 12
// become 1, 2, 3. A byte order mark before the first line does not hide the format, and the fourth
// number of an RGBA line leaves the colour alone.
INSTANTIATE_TEST_SUITE_P(
    Files, TextPaletteTest,
    ::testing::Values(TextPalette{"jasc", "JASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n0 0 252\r\n", {{63, 0, 0}, {0, 0, 63}}},
                      TextPalette{"jasc_with_bom", "\xEF\xBB\xBFJASC-PAL\n0100\n1\n4 8 12\n", {{1, 2, 3}}},
                      TextPalette{"gpl_rgba", "GIMP Palette\nChannels: RGBA\n#\n255 255 255 0 Hvid\n", {{63, 63, 63}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PaletteTest, UnreadableTextPaletteIsRefusedAndKeepsThePalette) {
    loadPalette("");
    // The header promises three colours and one follows, so the load must fail without leaving
    // that one in the table.
    writeFile("SKAEV.PAL", "JASC-PAL\n0100\n3\n1 2 3\n");
    std::string failure;
    runExpecting(headless::Ending::returned, [&] { failure = loadPalette("SKAEV.PAL"); });
    EXPECT_EQ(failure, std::string(cp865("Filen er ikke en gyldig palette")));
    EXPECT_EQ(state.work.palette, defaultPalette);
    EXPECT_TRUE(registersMirrorTheTable());
}

// The editor loads every palette file as its one verdict on the file says, which the converter's
// info and to-png follow too.
struct LoadedAsJudged {
    const char* what;
    // No expected result stands beside the contents, because the test takes it from verdictOf.
    std::string file;
};

class LoadedAsJudgedTest : public HeadlessTest, public ::testing::WithParamInterface<LoadedAsJudged> {};

TEST_P(LoadedAsJudgedTest, TheEditorTakesThePaletteItsVerdictGives) {
    const LoadedAsJudged& c = GetParam();
    writeFile("FIL.PAL", c.file);
    state.work.palette = defaultPalette;
    std::string failure = "(not run)";
    runExpecting(headless::Ending::returned, [&] { failure = loadPalette("FIL.PAL"); });
    std::vector<std::uint8_t> bytes(c.file.begin(), c.file.end());
    // The expected answer is worked out from the same bytes that were written; acceptance, message
    // and colours must then agree with what loadPalette did.
    FileVerdict verdict = verdictOf(kindRow(FileKind::palette), "FIL.PAL", bytes, static_cast<long>(bytes.size()));
    EXPECT_EQ(failure.empty(), verdict.editorTakes) << failure;
    EXPECT_EQ(failure, verdict.refusal.message ? text(*verdict.refusal.message) : "");
    // After a refusal the table must still be the default palette that was set before the load.
    EXPECT_EQ(state.work.palette, verdict.editorTakes ? verdict.palette : defaultPalette);
}

std::string manyColours() {
    std::string gpl = "GIMP Palette\nName: Mange\n";
    // 448 colours are more than the 256 a table holds. The first two numbers wrap with i % 256, so
    // i = 300 gives 44 211 7.
    for (int i = 0; i < 448; ++i) gpl += std::to_string(i % 256) + " " + std::to_string(255 - i % 256) + " 7\n";
    return gpl;
}

INSTANTIATE_TEST_SUITE_P(Files, LoadedAsJudgedTest,
                         ::testing::Values(LoadedAsJudged{"pal", std::string(768, '\x11')},
                                           LoadedAsJudged{"pal_short", std::string(100, '\x22')},
                                           LoadedAsJudged{"pal_long_with_large_values", std::string(900, '\xC8')},
                                           LoadedAsJudged{"jasc", "JASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n0 0 252\r\n"},
                                           LoadedAsJudged{"gpl_of_448_colours", manyColours()},
                                           LoadedAsJudged{"jasc_broken", "JASC-PAL\n0100\n3\n1 2 3\n"},
                                           LoadedAsJudged{"hex_lines", "ff0000\n00ff00\n"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
