// SPDX-License-Identifier: MIT
// The byte-level picture formats the editor and the converter share: the BSV checks and their
// messages, the picture a BSV block shows, BIN files of any length, and screen memory images.
#include "core/picture_formats.h"

#include <gtest/gtest.h>

#include "core/memory_image_format.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A BSV file made by hand: the memory-image header, the block words and the pixels.
Bytes bsvFile(int widthWord, int heightWord, int pixels, int lengthField = -1) {
    if (lengthField < 0) lengthField = pixels + 4;
    Bytes file{0xFD,
               0,
               0xA0,
               0,
               0,
               static_cast<std::uint8_t>(lengthField),
               static_cast<std::uint8_t>(lengthField >> 8),
               static_cast<std::uint8_t>(widthWord),
               static_cast<std::uint8_t>(widthWord >> 8),
               static_cast<std::uint8_t>(heightWord),
               static_cast<std::uint8_t>(heightWord >> 8)};
    for (int i = 0; i < pixels; ++i) file.push_back(static_cast<std::uint8_t>(i % 7 + 1));
    return file;
}

struct BsvCase {
    const char* what;
    Bytes file;
    std::string message;  // the open's, empty when it opens the file
    std::string detail;
    bool previewShows;
    std::string previewMessage;
};

void PrintTo(const BsvCase& c, std::ostream* os) { *os << c.what; }

// A message line as the Danish screen shows it; empty for none.
std::string danish(const std::optional<Wording>& wording) {
    return wording ? wordsIn(languages().front(), *wording) : "";
}

class BsvCheckTest : public ::testing::TestWithParam<BsvCase> {};

}  // namespace

TEST_P(BsvCheckTest, OpenAndPreviewJudgeTheFileAsTheEditorDoes) {
    const BsvCase& c = GetParam();
    BsvHeader header = readBsvHeader(c.file);
    Refusal refusal = bsvRefusal(header);
    EXPECT_EQ(danish(refusal.message), c.message);
    EXPECT_EQ(danish(refusal.detail), c.detail);
    EXPECT_EQ(bsvPreviewShows(header), c.previewShows);
    if (!c.previewShows) {
        EXPECT_EQ(languages().front().text(bsvPreviewMessage(header)), c.previewMessage);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BsvCheckTest,
    ::testing::Values(
        BsvCase{"exact_length", bsvFile(21 * 8, 10, 210), "", "", true, ""},
        // The preview shows a file up to 4 bytes too long whose memory image fits; the open
        // still refuses it.
        BsvCase{"one_byte_too_long", bsvFile(21 * 8, 10, 211, 214), "Filen er ikke en gyldig BSV fil",
                "Bytes 222  21  10", true, ""},
        BsvCase{"five_bytes_too_long", bsvFile(21 * 8, 10, 215, 214), "Filen er ikke en gyldig BSV fil",
                "Bytes 226  21  10", false, "Ugyldig fil!"},
        BsvCase{"length_field_beyond_the_file", bsvFile(20 * 8, 20, 400, 600), "Filen er ikke en gyldig BSV fil",
                "Bytes 411  20  20", false, "Ugyldig fil!"},
        BsvCase{"negative_width", bsvFile(0xFFF8, 10, 10), "Billedet er for stort!", "", false, "Ugyldig fil!"},
        BsvCase{"too_high", bsvFile(8, 101, 101), "Billedet er for stort!", "", false, "For stort!"},
        BsvCase{"shorter_than_its_header", Bytes{0xFD, 0, 0}, "Billedet er for stort!", "", false, "Ugyldig fil!"},
        BsvCase{"width_word_rounded_half_to_even", bsvFile(164, 2, 40), "", "", true, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(BsvPicture, CellsAreTheBlocksPixelsRowByRow) {
    PictureCells picture = bsvPicture(bsvFile(3 * 8, 2, 6));
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    EXPECT_EQ(picture.cells, (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(bsvPicture(bsvFile(3 * 8, 2, 7)).cells.empty());  // refused
}

TEST(BsvPicture, AWidthWordBetweenMultiplesOfEightLeavesTheLastColumnEmpty) {
    // 172 / 8 = 21.5 rounds to 22, but the block's rows are 21 pixels long, as the screen
    // places them; the 22nd column shows the empty picture under the block.
    Bytes file = bsvFile(172, 2, 44);
    PictureCells picture = bsvPicture(file);
    ASSERT_EQ(picture.width, 22);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 21; ++x) EXPECT_EQ(picture.at(x, y), file[11 + y * 21 + x]) << x << "," << y;
        EXPECT_EQ(picture.at(21, y), 0);
    }
}

TEST(BsvPicture, BytesTheMemoryImageDoesNotHoldShowAsZero) {
    // The length field covers the block words and three pixels of six.
    Bytes file = bsvFile(3 * 8, 2, 6, 4 + 3);
    EXPECT_EQ(bsvPicture(file).cells, (Bytes{1, 2, 3, 0, 0, 0}));
}

TEST(BinFile, ShortFileCountsItsMissingBytesAsZero) {
    PaletteTable palette{};
    palette.fill(9);
    PictureCells picture = blankPicture(4, 3);
    for (std::size_t i = 0; i < picture.cells.size(); ++i) picture.cells[i] = static_cast<std::uint8_t>(i + 1);
    Bytes file = binFileBytes(palette, picture);
    file.resize(file.size() - 5);
    BinContents bin = readBinFile(file);
    EXPECT_FALSE(bin.refusal.refused());
    EXPECT_EQ(bin.missingBytes, 5u);
    EXPECT_EQ(bin.palette, palette);
    EXPECT_EQ(bin.picture.cells, (Bytes{1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0}));

    BinContents empty = readBinFile({});
    EXPECT_EQ(danish(empty.refusal.message), "Billedet er for stort");
    EXPECT_EQ(empty.missingBytes, 772u);
}

TEST(BinFile, MaskIsZeroForPaintedAndTwoFiftyFiveForEmptyCells) {
    PictureCells picture = blankPicture(3, 1);
    picture.cells = {0, 7, 255};
    Bytes mask = maskFileBytes(PaletteTable{}, picture);
    ASSERT_EQ(mask.size(), 772u + 3);
    EXPECT_EQ(Bytes(mask.begin() + 768, mask.end()), (Bytes{3, 0, 1, 0, 255, 0, 0}));
}

TEST(ScreenImage, WholeRowsUpToAFullScreenAreAScreen) {
    struct Case {
        int dataBytes;
        int lengthField;
        bool screen;
    };
    const Case cases[] = {{64000, 64000, true}, {320 * 100, 320 * 100, true}, {320, 320, true},
                          {321, 321, false},    {64320, 64320, false},        {3200, 3520, false}};
    for (const Case& c : cases) {
        Bytes data(static_cast<std::size_t>(c.dataBytes), 5);
        Bytes file = memoryImageBytes(data, 0);
        file[5] = static_cast<std::uint8_t>(c.lengthField);
        file[6] = static_cast<std::uint8_t>(c.lengthField >> 8);
        EXPECT_EQ(isScreenImage(file), c.screen) << c.dataBytes << " bytes, length field " << c.lengthField;
    }
    PictureCells half = screenImagePicture(memoryImageBytes(Bytes(320 * 100, 5), 0));
    EXPECT_EQ(half.at(319, 99), 5);
    EXPECT_EQ(half.at(0, 100), 0);
}
