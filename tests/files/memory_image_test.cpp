// SPDX-License-Identifier: MIT
// Memory-image files: the header written, what a load copies and what it refuses; the icon sheet.
#include "files/memory_image.h"

#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/display.h"
#include "state/editor_state.h"

namespace {

// Checks saving, loading and refusing of memory-image files, and the icon sheet read in the same
// format. Expected files are built by hand: a seven-byte header of marker, four filler bytes and a
// length stored low byte first, then the data. The save test compares a real save with those
// positions, while the parameterised loads feed built files through a guarded buffer. The last
// tests cover a missing file and the size limit of the icon store.
std::string header(int marker, std::size_t length) {
    return {static_cast<char>(marker),     '\x12', '\x34', '\x56', '\x78', static_cast<char>(length & 0xFF),
            static_cast<char>(length >> 8)};
}

using MemoryImageTest = HeadlessTest;

// The 20 × 20 block takes 400 pixel bytes plus 4 of its own header, so 404 data bytes follow the 7
// header bytes and make 411. The length 404 is 0x0194, stored as 94 01. The address 0x9FFF0010 is
// stored as FF 9F, then 10 00.
TEST_F(MemoryImageTest, SavedTwentyByTwentyBlockIsFourHundredElevenBytes) {
    setGraphicsMode();
    // The largest value is 3 * 19 + 19 = 76, so each pixel fits a byte without wrapping.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) setPixel(x, y, 3 * x + y);
    BlockImage block;
    captureBlock(0, 0, 19, 19, block);
    writeFile("BILLEDE.BSV", std::string(2000, 'z'));  // a save replaces a longer file
    runExpecting(headless::Ending::returned, [&] { saveMemoryImage("BILLEDE.BSV", block, 0x9FFF0010); });

    std::string file = readFile("BILLEDE.BSV");
    ASSERT_EQ(file.size(), 411u);
    EXPECT_EQ(file.substr(0, 7), (std::string{'\xFD', '\xFF', '\x9F', '\x10', '\x00', '\x94', '\x01'}));
    EXPECT_EQ(file.substr(7, 4), (std::string{'\xA0', '\x00', '\x14', '\x00'}));
    EXPECT_EQ(file.substr(7), std::string(block.begin(), block.end()));

    // The load fills the room it is given, so the buffer must already have the block's 404 bytes
    // for the comparison to hold.
    BlockImage back(404, 0);
    runExpecting(headless::Ending::returned, [&] { loadMemoryImage("BILLEDE.BSV", back); });
    EXPECT_EQ(back, block);
}

struct LoadCase {
    const char* name;
    std::string file;
    std::size_t room;     // bytes the destination has
    const char* failure;  // nullptr: the load succeeds
    // Counts for failing loads too: a file that ends early still leaves the bytes it had in the
    // destination.
    std::size_t copied;   // data bytes that arrive at the destination's start
};

class MemoryImageLoadTest : public HeadlessTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(MemoryImageLoadTest, CopiesTheLengthFieldsBytesAndNeverWritesPastTheDestination) {
    const LoadCase& c = GetParam();
    writeFile("FIL.BSV", c.file);
    // The destination sits inside a larger buffer whose guard bytes must stay untouched.
    std::vector<std::uint8_t> buffer(c.room + 64, 0xEE);
    // The load is told of c.room bytes only; the 64 behind them belong to the test.
    auto outcome = headless::run([&] { loadMemoryImage("FIL.BSV", std::span(buffer).first(c.room)); });
    if (c.failure) {
        EXPECT_EQ(outcome.ending, headless::Ending::failed) << describe(outcome);
        EXPECT_EQ(outcome.message, c.failure);
    } else {
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    }
    for (std::size_t i = 0; i < c.copied; ++i)
        ASSERT_EQ(buffer[i], static_cast<std::uint8_t>(c.file[7 + i])) << "data byte " << i;
    // Starting at c.copied covers both the unused room and the guard bytes.
    for (std::size_t i = c.copied; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xEE) << "byte " << i << " was written";
}

// Data bytes run from 1 to 200 and the extra ones are 0x55, so none equals the 0xEE fill and a
// stray copy shows up.
std::string withData(int marker, std::size_t length, std::size_t present, std::size_t extra = 0) {
    std::string file = header(marker, length);
    for (std::size_t i = 0; i < present + extra; ++i)
        file.push_back(static_cast<char>(i < present ? 1 + i % 200 : 0x55));
    return file;
}

// A length one above the room (101 against 100) must fail before anything is copied, whereas 300
// bytes of a promised 404 arrive before the failure. 65535 is the most the two-byte length can
// hold.
INSTANTIATE_TEST_SUITE_P(
    Files, MemoryImageLoadTest,
    ::testing::Values(LoadCase{"Exact", withData(0xFD, 404, 404), 404, nullptr, 404},
                      LoadCase{"WrongMarker", withData(0x00, 30, 30), 100, nullptr, 30},
                      LoadCase{"ZeroLength", withData(0xFD, 0, 0), 100, nullptr, 0},
                      LoadCase{"TenBytesAfterTheData", withData(0xFD, 30, 30, 10), 100, nullptr, 30},
                      LoadCase{"FewerDataBytesThanTheLength", withData(0xFD, 404, 300), 404, "Bad file mode", 300},
                      LoadCase{"ShortHeader", header(0xFD, 10).substr(0, 5), 100, "Bad file mode", 0},
                      LoadCase{"EmptyFile", "", 100, "Bad file mode", 0},
                      LoadCase{"LengthBeyondTheDestination", withData(0xFD, 101, 101), 100, "Bad file mode", 0},
                      LoadCase{"LongestLength", withData(0xFD, 65535, 65535), 65535, nullptr, 65535}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(MemoryImageTest, MissingFileIsFileNotFound) {
    std::vector<std::uint8_t> buffer(10);
    auto outcome = runExpecting(headless::Ending::failed, [&] { loadMemoryImage("INGEN.BSV", buffer); });
    EXPECT_EQ(outcome.message, "File not found");
}

TEST_F(MemoryImageTest, IconSheetFillsItsStoreAndRefusesOneByteMore) {
    std::string sheet = header(0xFD, 15302);
    // Fills each 404-byte icon with its own number. The store ends inside icon 37, since 37 * 404
    // = 14948 leaves 354 bytes, so its last byte is 15301 / 404 = 37.
    for (int k = 0; k < 15302; ++k) sheet.push_back(static_cast<char>(k / 404));
    writeFile("array.bar", sheet);
    runExpecting(headless::Ending::returned, loadIconSheet);
    EXPECT_EQ(state.screen.icons.icon(14).data(), state.screen.icons.store.data() + 404 * 14);
    EXPECT_EQ(state.screen.icons.icon(16)[0], 16);
    EXPECT_EQ(state.screen.icons.icon(16)[403], 16);
    EXPECT_EQ(state.screen.icons.store[15301], 37);

    // One byte above the 15302 that just loaded.
    writeFile("array.bar", withData(0xFD, 15303, 15303));
    auto outcome = runExpecting(headless::Ending::failed, loadIconSheet);
    EXPECT_EQ(outcome.message, "Bad file mode");
}

}  // namespace
