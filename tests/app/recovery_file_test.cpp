// SPDX-License-Identifier: MIT
// The recovery file's own layout: what is written reads back, foreign and damaged files are
// told apart, and the keys of its name.
#include <functional>
#include <string>
#include <vector>

#include "app/recovery_test_support.h"

using namespace recovery_test;

namespace {

// --- The file's layout

TEST(RecoveryFile, ReadsBackWhatWasWritten) {
    RecoveryContents c = goneEditorsWork();
    RecoveryFile read = readRecoveryFile(recoveryFileBytes(c));
    // Ends the test on failure, as the contents mean something only when the file was read.
    ASSERT_EQ(read.result, RecoveryRead::read);
    EXPECT_EQ(read.contents.writer.pid, c.writer.pid);
    EXPECT_EQ(read.contents.writer.bootId, c.writer.bootId);
    EXPECT_EQ(read.contents.writer.startTime, c.writer.startTime);
    EXPECT_EQ(read.contents.folder, c.folder);
    EXPECT_EQ(read.contents.fileName, c.fileName);
    EXPECT_EQ(read.contents.modifiedFlag, c.modifiedFlag);
    EXPECT_EQ(read.contents.width, 7);
    EXPECT_EQ(read.contents.height, 5);
    EXPECT_EQ(read.contents.cells, c.cells);
    EXPECT_TRUE(read.contents.palette == c.palette);
}

// A file that does not begin as a recovery file is foreign; one that does but cannot be used is
// damaged.
TEST(RecoveryFile, TellsForeignAndDamagedFiles) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        RecoveryRead result;
    };
    // Writes a whole new file around values that cannot be, so its checksum fits and only the
    // reader's check of the values can refuse it.
    auto impossible = [](int w, int h, Flag flag) {
        return [=](std::vector<std::uint8_t>& bytes) {
            RecoveryContents c = goneEditorsWork();
            c.width = w, c.height = h, c.modifiedFlag = flag;
            // The number of cells follows the size, 707 for 7 by 101 and none for 0 by 5, so that
            // the size itself is what is wrong and not a mismatch with the cells.
            c.cells.assign(static_cast<std::size_t>(w) * h, 1);
            bytes = recoveryFileBytes(c);
        };
    };
    // An empty file counts as foreign, while one cut to 9 bytes still has its magic and counts as
    // damaged.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, RecoveryRead::foreign},
        {"another kind of file", [](auto& b) { b[0] = 'W'; }, RecoveryRead::foreign},
        {"cut short", [](auto& b) { b.pop_back(); }, RecoveryRead::damaged},
        {"cut after the magic", [](auto& b) { b.resize(9); }, RecoveryRead::damaged},
        {"a cell changed", [](auto& b) { b[b.size() - 10] ^= 0x40; }, RecoveryRead::damaged},
        {"longer", [](auto& b) { b.push_back(0); }, RecoveryRead::damaged},
        {"no width", impossible(0, 5, 'T'), RecoveryRead::damaged},
        {"too high", impossible(7, 101, 'T'), RecoveryRead::damaged},
        {"a flag neither T nor F", impossible(7, 5, 'X'), RecoveryRead::damaged},
    };
    for (const Case& c : cases) {
        // Each case spoils fresh bytes, so no damage carries over to the next.
        auto bytes = recoveryFileBytes(goneEditorsWork());
        c.spoil(bytes);
        EXPECT_EQ(readRecoveryFile(bytes).result, c.result) << c.name;
    }
}

// The fuzzer's seeds are whole files, checksum and all, so that its changes start from files
// the reader reads past the checksum.
TEST(RecoveryFile, TheFuzzersSeedsAreWholeFiles) {
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VORPEL_FUZZ_CORPUS_DIR) / "recovery")) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with("picture_")) continue;
        ++pictures;
        // The ending of a seed's name tells the result: these are the pictures that lack a cell.
        RecoveryRead expected = name.ends_with("_cell_missing") ? RecoveryRead::damaged : RecoveryRead::read;
        EXPECT_EQ(readRecoveryFile(bytesOf(entry.path().string())).result, expected) << name;
    }
    // Without this the test would pass on a folder in which no seed matched.
    EXPECT_GE(pictures, 3);
}

TEST(RecoveryFile, KeysDependOnTheWholePathAndStayPlain) {
    // Both paths end in the same folder name, so the keys can differ only by what comes from the
    // rest of the path.
    EXPECT_NE(recoveryKey("/home/a/tegninger"), recoveryKey("/home/b/tegninger"));
    EXPECT_TRUE(recoveryKey("/home/a/tegninger").starts_with("tegninger-"));
    // The root has no last folder name to begin the key with, so a fixed word takes its place.
    EXPECT_TRUE(recoveryKey("/").starts_with("root-"));
    // The space, the dot and the letter outside ASCII must not reach the key, which becomes part
    // of a file name.
    std::string odd = recoveryKey("/tmp/mine tegninger/æ.x");
    EXPECT_EQ(odd.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"),
              std::string::npos)
        << odd;
}

}  // namespace
