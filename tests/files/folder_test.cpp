// SPDX-License-Identifier: MIT
// File names, the folder listing and file-system failures of the picture files.
#include "platform/folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "core/codepage.h"
#include "files/bin.h"
#include "files/bsv.h"
#include "files/chooser.h"
#include "files/file_test_support.h"
#include "files/palette.h"

namespace fs = std::filesystem;

namespace {

// Checks how picture and palette files are listed, matched by name, opened and saved in the test's
// folder, and what stays on disk when the file system refuses. A test of an editor command first
// makes its files, then queues waits and keys, and then starts the command with headless::run, so
// input has to be lined up before the run. The outcome is read from the folder and from the shared
// state.work, whose picture, file name and modified flag the commands use. A save that fails must
// leave the old file and the flag as they were.
class FolderTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }
};

}  // namespace

TEST_F(FolderTest, ListingHoldsFilesOfTheKindLowerCasedAndSorted) {
    for (const char* name : {"Zebra.BSV", "abe.bsv", "ØRN.Bsv", "æble.BSV", "notes.txt", "bsv", "Sprites.tmp"})
        writeFile(name, "x");
    fs::create_directory("mappe.bsv");
    writeFile("\xE4\xB8\xAD.BSV", "x");  // a name the code page cannot show
    FolderListing listing = listFolder("BSV");
    ASSERT_TRUE(listing.failure.empty());
    // The order fits the code page bytes: æ is 0x91 and ø is 0x9B in code page 865, both above z
    // at 0x7A, so they come after zebra.
    std::vector<std::string> expected = {"abe.bsv", "zebra.bsv", cp865("æble.bsv"), cp865("ørn.bsv")};
    EXPECT_EQ(listing.names, expected);
    // Sprites.tmp looks like a temporary file but does not have the program's own kind of name, so
    // the clearing that a listing does must leave it.
    EXPECT_EQ(readFile("Sprites.tmp"), "x");
}

TEST_F(FolderTest, NamesGoToTheFolderAsUtf8AndMatchWithoutRegardToCase) {
    paintTestPicture(3, 3);
    auto outcome = runConfirmedSave([] { saveBin(cp865("bjørn")); });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_TRUE(fs::exists("bj\xC3\xB8rn.BIN"));

    writeFile("HUS.BIN", std::string(2000, 'x'));
    outcome = runConfirmedSave([] { saveBin("hus"); });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_FALSE(fs::exists("hus.BIN"));
    // A BIN file starts with the 768 bytes of its palette, then come width and height as two bytes
    // each, low byte first: 3, 0, 3, 0 for 3 × 3.
    EXPECT_EQ(readFile("HUS.BIN").substr(768, 4), bytesOf({3, 0, 3, 0}));
}

TEST_F(FolderTest, LongNameOpensTheRightFile) {
    paintTestPicture(5, 4);
    auto outcome = runConfirmedSave([] { saveBsv("meget_lang_navn"); });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    // Both names share their first fourteen characters, so a name cut to eight could not tell them
    // apart. The real picture sorts first, n before x, and is the one Enter takes.
    writeFile("meget_lang_navx.BSV", "not a picture");
    // Replaces the 5 × 4 picture in memory, so that a width of 5 afterwards has to come from the
    // file.
    paintTestPicture(2, 2);
    outcome = runOpenFirst(openBsv);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.width, 5);
    EXPECT_EQ(state.work.fileName, "meget_la");
}

class BadNameTest : public FolderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadNameTest, NameThatLeavesTheFolderIsRefusedAndNothingIsWritten) {
    auto name = std::string(GetParam());
    std::string nameBefore = state.work.fileName;
    auto outcome = headless::run([&] { saveBsv(name); });
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.fileName, nameBefore);
    EXPECT_TRUE(fs::is_empty("."));
}

INSTANTIATE_TEST_SUITE_P(Names, BadNameTest, ::testing::Values("../ud", "a/b", "a\\b", ".", ".."));

TEST_F(FolderTest, FailedSaveOnAFullDiskLeavesTheOldFileAndTheFlags) {
    // 20 × 20 gives 768 + 4 + 400 = 1172 bytes, written before the limit is set; the 30 × 30
    // picture needs 1672 and runs into it at 1000.
    paintTestPicture(20, 20);
    auto first = runConfirmedSave([] { saveBin("hus"); });
    ASSERT_EQ(first.ending, headless::Ending::returned) << describe(first);
    std::string old = readFile("hus.BIN");

    paintTestPicture(30, 30);
    state.work.modifiedFlag = 'T';
    // Writes past 1000 bytes fail as on a full disk, also for root.
    std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit alone is lowered; with the hard limit left open the process may raise it
    // again afterwards. Ignoring SIGXFSZ turns a write past the limit into an error instead of the
    // end of the process.
    rlimit limit{1000, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    auto outcome = headless::run([] { saveBin("hus"); });
    rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &unlimited);
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(readFile("hus.BIN"), old);
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_EQ(state.work.picture.width, 30);
    for (auto& entry : fs::directory_iterator(".")) EXPECT_EQ(entry.path().filename(), "hus.BIN");
}

// The palette cannot be written on the full disk: the picture keeps its old file too, so the
// two never disagree.
TEST_F(FolderTest, FullDiskOnThePaletteLeavesThePictureAndThePaletteOld) {
    writeFile("hus.BSV", std::string(20, 'b'));
    // The palette is the file that must fail. A save over a longer palette file keeps its tail, so
    // it needs 1000 bytes against the limit of 900, while a bare palette of 768 or the small
    // picture would fit.
    writeFile("hus.PAL", std::string(1000, 'p'));
    paintTestPicture(3, 3);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{900, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    auto outcome = headless::run([] { saveBsv("hus"); });
    rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &unlimited);
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(readFile("hus.BSV"), std::string(20, 'b'));
    EXPECT_EQ(readFile("hus.PAL"), std::string(1000, 'p'));
    for (auto& entry : fs::directory_iterator(".")) EXPECT_NE(entry.path().filename().string()[0], '.');
}

TEST_F(FolderTest, FolderThatVanishedGivesAMessageNotAnEnd) {
    fs::path gone = fs::path(folder) / "gone";
    fs::create_directory(gone);
    // Linux lets a process stay in a folder that has been removed, but no file can be created
    // there.
    fs::current_path(gone);
    fs::remove(gone);
    paintTestPicture(4, 4);
    for (auto command : {+[] { saveBsv("x"); }, +[] { saveBin("x"); }, +[] { saveMask("x"); }, +[] { openBin(); },
                         +[] { openBsv(); }}) {
        headless::wait(5);
        auto outcome = headless::run(command);
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    }
    fs::current_path(folder);
}

TEST_F(FolderTest, TargetThatIsAFolderGivesAMessage) {
    fs::create_directory("hus.BIN");
    paintTestPicture(4, 4);
    state.work.modifiedFlag = 'T';
    auto outcome = headless::run([] { saveBin("hus"); });
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_TRUE(fs::is_directory("hus.BIN"));
    EXPECT_EQ(state.work.modifiedFlag, 'T');
}

namespace {

// The bytes this process has read from files so far.
long bytesReadSoFar() {
    // On Linux this file holds lines of a name and a number. rchar counts what read calls
    // returned, also from the page cache, so the holes of a sparse file count in full.
    std::ifstream io("/proc/self/io");
    std::string field;
    long value = 0;
    while (io >> field >> value)
        if (field == "rchar:") return value;
    return -1;
}

void makeSparseFile(const std::string& name, long length) {
    writeFile(name, "");
    fs::resize_file(name, static_cast<std::uintmax_t>(length));
}

struct SparseCase {
    const char* what;
    const char* name;
    std::vector<KeyCode> keys;
    void (*command)();
};

void PrintTo(const SparseCase& c, std::ostream* os) { *os << c.what; }

}  // namespace

class SparseFileTest : public FolderTest, public ::testing::WithParamInterface<SparseCase> {};

// A sparse gigabyte costs nothing to make and would cost a gigabyte of memory to read whole.
TEST_P(SparseFileTest, GigabyteFileIsReadOnlyAsFarAsItsFormatReaches) {
    const SparseCase& c = GetParam();
    if (bytesReadSoFar() < 0) GTEST_SKIP() << "this system does not count the bytes a process reads";
    // A readable 2 × 2 picture that sorts before big.BSV, so the chooser has to move down to reach
    // the huge file. Its length field is 8: four bytes of size and four cells.
    writeFile("a.BSV", bytesOf({0xFD, 0, 0, 0, 0, 8, 0, 16, 0, 2, 0, 1, 2, 3, 4}));
    makeSparseFile(c.name, 1L << 30);
    for (const KeyCode& key : c.keys) {
        headless::wait(0.5);
        headless::pressKey(key);
    }
    headless::wait(4);
    long before = bytesReadSoFar();
    auto outcome = headless::run(c.command);
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_LT(bytesReadSoFar() - before, 1L << 20);
}

// The palette case expects success: a gigabyte of zeros is a palette as far as its first 768 bytes
// go. In the last case the huge file is the old one under a save, which must not be read whole
// either.
INSTANTIATE_TEST_SUITE_P(
    Files, SparseFileTest,
    ::testing::Values(SparseCase{"bsv_chooser",
                                 "big.BSV",
                                 {extendedKey(80), extendedKey(72), extendedKey(80), "\x1b"},
                                 [] { choosePictureFile("BSV"); }},
                      SparseCase{"bsv_open", "big.BSV", {extendedKey(80), "\r", "\x1b"}, openBsv},
                      SparseCase{"bin_open", "big.BIN", {"\r", " "}, openBin},
                      SparseCase{"palette_load", "big.PAL", {}, [] { EXPECT_EQ(loadPalette("big.PAL"), ""); }},
                      SparseCase{"bin_save_over_it", "hus.BIN", {" "}, [] { saveBin("hus"); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FolderTest, FifoIsRefusedWithoutWaitingOnIt) {
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and here
    // none does, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo("a.PAL", 0644), 0);
    ASSERT_EQ(::mkfifo("hus.BIN", 0644), 0);
    std::string failure;
    auto outcome = headless::run([&] { failure = loadPalette("a.PAL"); });
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(failure, "Path/File access error");

    paintTestPicture(3, 3);
    state.work.modifiedFlag = 'T';
    outcome = headless::run([] { saveBin("hus"); });
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_TRUE(fs::is_fifo("hus.BIN"));
    EXPECT_EQ(state.work.modifiedFlag, 'T');
}

namespace {

// A BSV picture of w × h whose cells are all one colour.
std::string bsvPicture(int w, int h) {
    // The length counts the size fields and the cells. For 3 × 3 it is 13, and the width is
    // written as 24 bits. The height goes in one byte with a zero after it, so h must stay below
    // 256.
    int length = w * h + 4;
    std::string file = bytesOf({0xFD, 0, 0, 0, 0, length & 0xFF, length >> 8, (w * 8) & 0xFF, (w * 8) >> 8, h, 0});
    file.append(static_cast<std::size_t>(w * h), '\x07');
    return file;
}

// Opens the BSV picture of the chooser's row, counted from the top; its width.
int openedWidth(int row) {
    for (int i = 0; i < row; ++i) {
        headless::wait(0.5);
        headless::pressKey(extendedKey(80));
    }
    headless::wait(0.5);
    headless::pressKey("\r");
    headless::wait(4);
    auto outcome = headless::run(openBsv);
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    return state.work.picture.width;
}

}  // namespace

TEST_F(FolderTest, NamesThatDifferOnlyInCaseEachOpenTheirOwnFile) {
    writeFile("kat.BSV", bsvPicture(2, 2));
    writeFile("KAT.bsv", bsvPicture(3, 3));
    FolderListing listing = listFolder("BSV");
    EXPECT_EQ(listing.names, (std::vector<std::string>{"kat.bsv", "kat.bsv"}));
    int first = openedWidth(0), second = openedWidth(1);
    // Which of the two equal names comes first is left open, so the widths are compared as a pair.
    EXPECT_EQ(std::min(first, second), 2);
    EXPECT_EQ(std::max(first, second), 3);
}

TEST_F(FolderTest, DecomposedAndLatin1NamesAreListedAndOpen) {
    writeFile("bla\xCC\x8A.BSV", bsvPicture(4, 4));  // "blå" as a and a combining ring
    writeFile("\xF8l.BSV", bsvPicture(5, 5));        // "øl" in Latin-1
    FolderListing listing = listFolder("BSV");
    // Both names are shown composed in the code page, yet turning them back to UTF-8 would give
    // other bytes than those on disk, so opening must go by the name that was found.
    EXPECT_EQ(listing.names, (std::vector<std::string>{cp865("blå.bsv"), cp865("øl.bsv")}));
    EXPECT_EQ(openedWidth(0), 4);
    EXPECT_EQ(openedWidth(1), 5);
}

TEST_F(FolderTest, SaveTakesTheExactlyMatchingNameElseRefusesAmbiguousCaseVariants) {
    writeFile("Kat.BIN", "old Kat");
    writeFile("KAT.BIN", "old KAT");
    paintTestPicture(3, 3);
    state.work.modifiedFlag = 'T';
    headless::wait(1);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("save_name_conflict")); });
    // kat matches Kat and KAT alike and neither exactly, so the editor refuses instead of choosing
    // one.
    auto outcome = headless::run([] { saveBin("kat"); });
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(readFile("Kat.BIN"), "old Kat");
    EXPECT_EQ(readFile("KAT.BIN"), "old KAT");
    EXPECT_FALSE(fs::exists("kat.BIN"));
    EXPECT_EQ(state.work.modifiedFlag, 'T');

    outcome = runConfirmedSave([] { saveBin("KAT"); });
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(readFile("Kat.BIN"), "old Kat");
    // 768 bytes of palette, 4 of size and 9 cells make 781.
    EXPECT_EQ(readFile("KAT.BIN").size(), 781u);
}

TEST_F(FolderTest, OneLookupFindsANameAsTheEditorDoesInAnyFolder) {
    fs::create_directory("andet");
    writeFile("andet/Kat.BIN", "x");
    writeFile("andet/bla\xCC\x8A.PAL", "x");   // "blå" as a and a combining ring
    writeFile("andet/caf\xC3\xA9.PAL", "x");   // "café" composed
    writeFile("andet/\xE2\x82\xAC.BIN", "x");  // "€", which the code page lacks
    EXPECT_EQ(pathInFolder("andet", "Kat.BIN"), "andet/Kat.BIN");
    EXPECT_EQ(pathInFolder("andet", "KAT.bin"), "andet/Kat.BIN");
    // Case and composition differ at once: a composed capital Å has to find a small a with a
    // combining ring.
    EXPECT_EQ(pathInFolder("andet", "BL\xC3\x85.pal"), "andet/bla\xCC\x8A.PAL");
    EXPECT_EQ(pathInFolder("andet", "CAFE\xCC\x81.pal"), "andet/caf\xC3\xA9.PAL");   // "CAFÉ" decomposed
    EXPECT_EQ(pathInFolder("andet", "\xE2\x82\xAC.bin"), "andet/\xE2\x82\xAC.bin");  // found by its exact name only
    EXPECT_EQ(pathInFolder("andet", "hund.BIN"), "andet/hund.BIN");
    EXPECT_EQ(paletteBesidePath("andet/bl\xC3\xA5.BSV"), "andet/bla\xCC\x8A.PAL");
    EXPECT_EQ(paletteBesidePath("andet/Kat.BSV"), "");

    // With a lookup the folder is read once: a file that comes later is not seen, a name planned
    // for writing is.
    FolderLookup lookup;
    EXPECT_EQ(pathInFolder("andet", "kat.bin", &lookup), "andet/Kat.BIN");
    writeFile("andet/Hund.BIN", "x");
    // Hund.BIN came after the lookup had read the folder, so the name comes back as the caller
    // wrote it.
    EXPECT_EQ(pathInFolder("andet", "hund.bin", &lookup), "andet/hund.bin");
    addPlannedName(lookup, "andet", "Fisk.BIN");
    EXPECT_EQ(pathInFolder("andet", "FISK.bin", &lookup), "andet/Fisk.BIN");
    EXPECT_EQ(pathInFolder("andet", "hund.bin"), "andet/Hund.BIN");
}

TEST_F(FolderTest, DataFilesAreFoundWithoutRegardToCase) {
    writeFile("VORPEL.BSV", "x");
    writeFile("Vorpel.pal", "x");
    // The result has the case of the name on disk, because a case-sensitive file system opens no
    // other.
    EXPECT_EQ(dataFilePath("vorpel.bsv"), "VORPEL.BSV");
    EXPECT_EQ(dataFilePath("vorpel.PAL"), "Vorpel.pal");
    EXPECT_NE(dataFilePath("array.bar"), "array.bar");  // not here: the installed one
}
