// SPDX-License-Identifier: MIT
// The data files made from assets/ (icon sheet, splash, samples) and the checks on their sources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/asset_sources.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode. A file that can't be opened gives an empty string, not an
// exception, so a missing file shows up in the tests as a wrong length.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Low byte first: the bytes 0x94 0x01 give 0x94 + 0x01 * 256 = 404. Without the casts a byte of
// 0x80 or more could be sign-extended and spoil the upper bits. Both bytes must exist, so the
// callers check the length before they read.
int wordAt(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

const fs::path dataFolder = VORPEL_TEST_DATA_DIR;

}  // namespace

// --- The built data folder

TEST(BuiltData, IconSheetHoldsSeventeenBlocksOfTwentyByTwenty) {
    // The sheet is a 7-byte header followed by 17 blocks of 404 bytes: two size words (4 bytes)
    // and 20 * 20 pixels. That makes 7 + 6868 = 6875 bytes, with 6868 in the length word at offset
    // 5.
    std::string sheet = fileBytes(dataFolder / "array.bar");
    ASSERT_EQ(sheet.size(), 7u + 17 * 404);
    EXPECT_EQ(static_cast<unsigned char>(sheet[0]), 0xFD);
    EXPECT_EQ(wordAt(sheet, 5), 17 * 404);
    for (int k = 0; k < 17; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        // The width word holds eight times the width, 20 * 8 = 160, while the height word after it
        // is the plain 20. Block k starts at 7 + 404 * k, so block 1 starts at 411.
        EXPECT_EQ(wordAt(sheet, 7 + 404 * k), 160);
        EXPECT_EQ(wordAt(sheet, 7 + 404 * k + 2), 20);
    }
}

TEST(BuiltData, SplashFillsTheScreenAndItsPaletteFitsTheRegisters) {
    // The splash has no size words: its 7-byte header is followed directly by 320 * 200 = 64000
    // pixels. That length still fits the unsigned 16-bit word at offset 5.
    std::string splash = fileBytes(dataFolder / "vorpel.bsv");
    ASSERT_EQ(splash.size(), 7u + 64000);
    EXPECT_EQ(wordAt(splash, 5), 64000);
    std::string palette = fileBytes(dataFolder / "vorpel.PAL");
    ASSERT_EQ(palette.size(), 768u);
    // A palette is 256 colours of three components, and a VGA colour register takes 6 bits per
    // component, so 63 is the highest value.
    for (std::size_t i = 0; i < palette.size(); ++i)
        ASSERT_LE(static_cast<unsigned char>(palette[i]), 63) << "byte " << i;
}

// Every sample must open in the program: a BSV is exactly W × H + 11 bytes with its PAL beside it,
// a BIN exactly W × H + 772 bytes, and both within the 100 × 100 limit.
TEST(BuiltData, SamplesHaveTheLengthsTheirHeadersPromise) {
    // The counts are checked after the loop, because a folder with no samples would otherwise pass
    // without a single check.
    int bsvCount = 0, binCount = 0;
    for (const auto& entry : fs::directory_iterator(dataFolder / "samples")) {
        fs::path path = entry.path();
        std::string bytes = fileBytes(path);
        SCOPED_TRACE(path.filename().string());
        if (path.extension() == ".BSV") {
            ++bsvCount;
            // The size words end at offset 10, so the test stops here on a shorter file before
            // wordAt can read past its end.
            ASSERT_GE(bytes.size(), 11u);
            int w = wordAt(bytes, 7) / 8, h = wordAt(bytes, 9);
            // The division by eight drops a remainder, so a width word such as 161 would pass as
            // 20 without this check.
            EXPECT_EQ(wordAt(bytes, 7) % 8, 0);
            EXPECT_TRUE(w >= 1 && w <= 100 && h >= 1 && h <= 100);
            EXPECT_EQ(bytes.size(), static_cast<std::size_t>(w * h + 11));
            // The length word counts the two size words and the pixels but not the 7-byte header:
            // a 20 x 20 picture has 404 here and 411 bytes in the file.
            EXPECT_EQ(wordAt(bytes, 5), w * h + 4);
            fs::path palette = path;
            palette.replace_extension(".PAL");
            // A missing palette is caught here too, since it reads as 0 bytes.
            EXPECT_EQ(fileBytes(palette).size(), 768u);
        } else if (path.extension() == ".BIN") {
            ++binCount;
            ASSERT_GE(bytes.size(), 772u);
            // A BIN starts with its 768 palette bytes, so the size words are at 768 and 770. The
            // width is stored plainly here, not times eight as in a BSV.
            int w = wordAt(bytes, 768), h = wordAt(bytes, 770);
            EXPECT_TRUE(w >= 1 && w <= 100 && h >= 1 && h <= 100);
            EXPECT_EQ(bytes.size(), static_cast<std::size_t>(w * h + 772));
        } else {
            // The extension comparison is case-sensitive, so a file ending in ".bsv" lands here
            // and fails.
            EXPECT_EQ(path.extension(), ".PAL");
        }
    }
    EXPECT_GE(bsvCount, 3);
    EXPECT_GE(binCount, 2);
}

// --- Reading the sources

namespace {

const assets::Legend& testLegend() {
    // Parsed once, on the first call, and shared by the tests after that. The sheets below can use
    // '.', 'K' and 'W'; another character, such as the 'Q' in one case, counts as unknown.
    static const assets::Legend legend = assets::readLegend(". 0 empty\nK 224 black\nW 15 white\n", "legend.txt").value;
    return legend;
}

// A sheet of count plain icons, with one row replaced where a case breaks it.
std::string sheetText(int count, int brokenIcon = -1, const std::string& brokenRow = "") {
    std::string text = "# a test sheet\n";
    for (int k = 0; k < count; ++k) {
        text += "icon " + std::to_string(k) + ": plain\n";
        // Row 0 is all 'K' and the others all '.', so a reader that swaps rows and columns gives
        // wrong cells. The broken row replaces row 5; the default icon -1 matches no k and leaves
        // the sheet whole.
        for (int row = 0; row < 20; ++row)
            text += (k == brokenIcon && row == 5 ? brokenRow : std::string(20, row == 0 ? 'K' : '.')) + "\n";
        text += "\n";
    }
    return text;
}

}  // namespace

TEST(AssetSources, WellFormedSheetGivesTheLegendsIndices) {
    // The replaced row is still 20 characters long and valid, so it breaks nothing: it puts a 'W'
    // at column 0, row 5 of the last icon, which must come back as 15.
    auto sheet = assets::readIcons(sheetText(17, 16, "W" + std::string(19, '.')), "icons.txt", testLegend());
    ASSERT_EQ(sheet.error, "");
    ASSERT_EQ(sheet.value.size(), 17u);
    EXPECT_EQ(sheet.value[3].at(7, 0), 224);
    EXPECT_EQ(sheet.value[3].at(7, 1), 0);
    EXPECT_EQ(sheet.value[16].at(0, 5), 15);
}

TEST(AssetSources, MalformedSourcesAreRefusedWithWhereAndWhat) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // a part of the error message
    };
    const Case cases[] = {
        {"short row", sheetText(17, 4, std::string(19, '.')), "icons.txt:96: this row of \"icon 4: plain\" is 19"},
        {"unknown character", sheetText(17, 2, std::string(7, '.') + "Q" + std::string(12, '.')),
         "icons.txt:52: 'Q' in column 8 is not in the legend"},
        {"blank inside a row", sheetText(17, 0, std::string(3, '.') + " " + std::string(16, '.')),
         "a blank in column 4 is not in the legend"},
        {"icon missing", sheetText(16), "the sheet has 16 icons, not 17"},
        {"icon too many", sheetText(18), "the sheet has 18 icons, not 17"},
        {"title without its slot", "icon 1\n" + std::string(20, '.') + "\n", "must be titled \"icon 0\""},
        {"map too low", "icon 0\n" + std::string(20, '.') + "\n", "icon 0 is 20 x 1, not 20 x 20"},
        {"title without rows", "icon 0\n\n", "\"icon 0\" has no rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sheet = assets::readIcons(c.text, "icons.txt", testLegend());
        // A source that is wrongly accepted has an empty error, in which the expected part can't
        // be found, so that fails here as well.
        EXPECT_NE(sheet.error.find(c.message), std::string::npos) << sheet.error;
    }
}

TEST(AssetSources, SampleTitlesAndSizesAreChecked) {
    struct Case {
        std::string text;
        const char* message;  // empty for a sample that is read
    };
    // The map "K.K" over ".W." is 3 wide and 2 high, so only the title 3x2 fits it. The title
    // cases cover a lower-case extension, another kind, no extension, a name of nine letters and a
    // size without its x. The last case shows that two names differing only in case count as the
    // same.
    const Case cases[] = {
        {"kat.BSV 3x2\nK.K\n.W.\n", ""},
        {"hus.BIN 1x1\nK\n", ""},
        {"kat.BSV 3x3\nK.K\n.W.\n", "\"kat.BSV 3x3\" has a map of 3x2"},
        {"kat.BSV 2x2\nK.K\n.W.\n", "\"kat.BSV 2x2\" has a map of 3x2"},
        {"kat.bsv 1x1\nK\n", "a sample's title is its file name and size"},
        {"kat.PAL 1x1\nK\n", "a sample's title is its file name and size"},
        {"kat 1x1\nK\n", "a sample's title is its file name and size"},
        {"katteunge.BSV 1x1\nK\n", "a sample's title is its file name and size"},
        {"kat.BSV 1 1\nK\n", "a sample's title is its file name and size"},
        {"kat.BSV 101x1\n" + std::string(101, 'K') + "\n", "larger than 100 x 100"},
        {"kat.BSV 1x1\nK\n\nKAT.BSV 1x1\nW\n", "\"KAT.BSV\" is there twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto samples = assets::readSamples(c.text, "samples.txt", testLegend());
        // Samples that should be read need their own branch: an empty message is found in every
        // string, so the search below would pass whatever the error was.
        if (std::string(c.message).empty())
            EXPECT_EQ(samples.error, "");
        else
            EXPECT_NE(samples.error.find(c.message), std::string::npos) << samples.error;
    }
}

TEST(AssetSources, LegendEntriesAreChecked) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"# comment\n\nK 224 black\nK 0 again\n", "legend.txt:4: 'K' is in the legend twice"},
        {"K 256\n", "the colour index of 'K' must be a number 0..255"},
        {"K\n", "the colour index of 'K' must be a number 0..255"},
        {"K black\n", "the colour index of 'K' must be a number 0..255"},
        {"KK 1\n", "a legend entry begins with one character, not \"KK\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto legend = assets::readLegend(c.text, "legend.txt");
        EXPECT_NE(legend.error.find(c.message), std::string::npos) << legend.error;
    }
}

// The maker itself stops on a broken source and writes nothing, so a build never installs a
// half-made data folder.
TEST(AssetMaker, BrokenSourceFailsTheRunAndWritesNothing) {
    // The asset folder is found two levels above the golden folder, and the maker two levels above
    // the built data folder. Moving either folder breaks these paths.
    fs::path sources = fs::path(VORPEL_GOLDEN_DIR).parent_path().parent_path() / "assets";
    fs::path maker = dataFolder.parent_path().parent_path() / "vorpel-assets";
    ASSERT_TRUE(fs::exists(maker)) << maker;
    // The process id keeps test processes that run at the same time out of each other's folders.
    // Anything left under the same name is cleared first.
    fs::path work = fs::temp_directory_path() / ("vorpel-assets-test-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "out");
    // The test damages a copy, so the real sources stay as they are.
    fs::copy(sources, work / "assets", fs::copy_options::recursive);
    std::string icons = fileBytes(work / "assets" / "icons.txt");
    // The match begins at the newline before a row of p's, so firstRow + 3 is the third character
    // of that row. This is why the message below must name column 3.
    std::size_t firstRow = icons.find("\npppp");
    ASSERT_NE(firstRow, std::string::npos);
    icons[firstRow + 3] = '?';
    // The stream is a temporary that closes at the end of this statement, so the damaged sheet is
    // completely written before the maker reads it.
    std::ofstream(work / "assets" / "icons.txt", std::ios::binary) << icons;

    // The quotes keep a path with spaces together as one argument when the shell splits the
    // command.
    auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
    std::string command = quoted(maker) + " " + quoted(work / "assets") + " " + quoted(work / "out") + " 2>" +
                          quoted(work / "message.txt");
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    // A non-zero status could also mean that the maker did not start, so the message has to show
    // that it stopped at the damaged row.
    EXPECT_NE(fileBytes(work / "message.txt").find("'?' in column 3 is not in the legend"), std::string::npos)
        << fileBytes(work / "message.txt");
    EXPECT_FALSE(fs::exists(work / "out" / "array.bar"));
    fs::remove_all(work);
}
