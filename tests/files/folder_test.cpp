// File names, the folder listing and file-system failures of the picture files.
#include "platform/folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "core/codepage.h"
#include "files/bin.h"
#include "files/bsv.h"
#include "files/chooser.h"
#include "files/file_test_support.h"

namespace fs = std::filesystem;

namespace {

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
    std::vector<std::string> expected = {"abe.bsv", "zebra.bsv", cp865("æble.bsv"), cp865("ørn.bsv")};
    EXPECT_EQ(listing.names, expected);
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
    EXPECT_EQ(readFile("HUS.BIN").substr(768, 4), bytesOf({3, 0, 3, 0}));
}

TEST_F(FolderTest, LongNameOpensTheRightFile) {
    paintTestPicture(5, 4);
    auto outcome = runConfirmedSave([] { saveBsv("meget_lang_navn"); });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    writeFile("meget_lang_navx.BSV", "not a picture");
    paintTestPicture(2, 2);
    outcome = runOpenFirst(openBsv);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.picture.width, 5);
    EXPECT_EQ(state.fileName, "meget_la");
}

class BadNameTest : public FolderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadNameTest, NameThatLeavesTheFolderIsRefusedAndNothingIsWritten) {
    auto name = std::string(GetParam());
    std::string nameBefore = state.fileName;
    auto outcome = headless::run([&] { saveBsv(name); });
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.fileName, nameBefore);
    EXPECT_TRUE(fs::is_empty("."));
}

INSTANTIATE_TEST_SUITE_P(Names, BadNameTest, ::testing::Values("../ud", "a/b", "a\\b", ".", ".."));

TEST_F(FolderTest, FailedSaveOnAFullDiskLeavesTheOldFileAndTheFlags) {
    paintTestPicture(20, 20);
    auto first = runConfirmedSave([] { saveBin("hus"); });
    ASSERT_EQ(first.ending, headless::Ending::returned) << describe(first);
    std::string old = readFile("hus.BIN");

    paintTestPicture(30, 30);
    state.modifiedFlag = 'T';
    // Writes past 1000 bytes fail as on a full disk, also for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    auto outcome = headless::run([] { saveBin("hus"); });
    rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &unlimited);
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(readFile("hus.BIN"), old);
    EXPECT_EQ(state.modifiedFlag, 'T');
    EXPECT_EQ(state.picture.width, 30);
    for (auto& entry : fs::directory_iterator(".")) EXPECT_EQ(entry.path().filename(), "hus.BIN");
}

TEST_F(FolderTest, FolderThatVanishedGivesAMessageNotAnEnd) {
    fs::path gone = fs::path(folder) / "gone";
    fs::create_directory(gone);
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
    state.modifiedFlag = 'T';
    auto outcome = headless::run([] { saveBin("hus"); });
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_TRUE(fs::is_directory("hus.BIN"));
    EXPECT_EQ(state.modifiedFlag, 'T');
}
