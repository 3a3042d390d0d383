// SPDX-License-Identifier: MIT
// The BSV chooser when the highlighted file changes between its preview and the key that acts on
// it: every action ends normally, whatever the file became, and touches nothing outside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "files/bsv.h"
#include "files/chooser.h"
#include "files/file_test_support.h"
#include "platform/display.h"

namespace fs = std::filesystem;

namespace {

// Writes a valid BSV filled with colour 5: a 20 x 20 picture is 411 bytes with 404 in its length
// field. The height goes into one byte with a zero after it, so h must stay below 256.
std::string pictureOf(int w, int h) {
    int length = w * h + 4;
    std::string file = bytesOf({0xFD, 0, 0, 0, 0, length & 0xFF, length >> 8, (w * 8) & 0xFF, (w * 8) >> 8, h, 0});
    file.append(static_cast<std::size_t>(w * h), '\x05');
    return file;
}

// A file outside the listed folder that a link may point to.
fs::path outsideFile() { return fs::path("elsewhere") / "outside.BSV"; }

struct Swap {
    const char* what;
    std::function<void()> change;  // run in the working folder, on "a.BSV"
};

// The table must outlive the test cases, because RaceCase keeps pointers into it. The names become
// parts of test names, so they hold only letters and underscores.
const Swap swaps[] = {
    {"emptied", [] { fs::resize_file("a.BSV", 0); }},
    {"cut_inside_its_header", [] { fs::resize_file("a.BSV", 5); }},
    {"another_picture", [] { writeFile("a.BSV", pictureOf(1, 1)); }},
    {"grown_sparse_to_a_gigabyte", [] { fs::resize_file("a.BSV", 1L << 30); }},
    {"removed", [] { fs::remove("a.BSV"); }},
    {"a_fifo",
     [] {
         // mkfifo fails if the name exists, so the picture is removed first. A plain open of a
         // FIFO for reading waits until there is a writer, so a chooser that opened it that way
         // would hang.
         fs::remove("a.BSV");
         ::mkfifo("a.BSV", 0644);
     }},
    {"a_folder",
     [] {
         fs::remove("a.BSV");
         fs::create_directory("a.BSV");
     }},
    {"a_link_outside",
     [] {
         // The link's relative target is resolved from the folder the link is in, so it leads to
         // the file in "elsewhere", out of the listed folder.
         fs::remove("a.BSV");
         fs::create_symlink(outsideFile(), "a.BSV");
     }},
};

enum class Action { enter, ctrlEnter, deletion };

struct RaceCase {
    const Swap* swap;
    Action action;
};

std::string caseName(const RaceCase& c) {
    const char* action = c.action == Action::enter ? "enter" : c.action == Action::ctrlEnter ? "ctrl_enter" : "delete";
    return std::string(c.swap->what) + "_then_" + action;
}

// Pairs each of the 8 changes with each of the 3 actions, 24 cases. The loop variable is a
// reference, so the stored address is that of the table entry and not of a passing copy.
std::vector<RaceCase> allCases() {
    std::vector<RaceCase> cases;
    for (const Swap& swap : swaps)
        for (Action action : {Action::enter, Action::ctrlEnter, Action::deletion}) cases.push_back({&swap, action});
    return cases;
}

class ChooserRaceTest : public HeadlessTest, public ::testing::WithParamInterface<RaceCase> {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
        fs::create_directory("elsewhere");
        writeFile(outsideFile().string(), "outside");
        // The file is made read-only for everyone, so an action that changed the permissions
        // through the link would be noticed as well.
        fs::permissions(outsideFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
};

}  // namespace

TEST_P(ChooserRaceTest, ActionOnAFileChangedSinceItsPreviewEndsNormally) {
    const RaceCase& c = GetParam();
    // The file starts as a valid picture, and the wait gives the chooser time to preview it before
    // the change is made. The keys queued below then act on a file that is no longer what was
    // shown.
    writeFile("a.BSV", pictureOf(20, 20));
    headless::wait(0.5);
    headless::call([&] { c.swap->change(); });
    switch (c.action) {
        case Action::enter:
            // The open then judges the file as it is now; a refusal's message ends with a key.
            headless::pressKey("\r");
            headless::wait(1);
            headless::pressKey(" ");
            break;
        case Action::ctrlEnter:
            // Ctrl+Enter opens the tiled view, the space ends it and Escape leaves the chooser.
            headless::pressKey("\n");
            headless::wait(0.5);
            headless::pressKey(" ");
            headless::wait(0.5);
            headless::pressKey("\x1b");
            break;
        case Action::deletion:
            // Scan code 83 is the Delete key and "j" answers yes to its question. The long wait
            // leaves time for the messages that follow, and Escape ends a chooser that is still
            // open.
            headless::pressKey(extendedKey(83));
            headless::wait(0.5);
            headless::pressKey("j");
            headless::wait(6);
            headless::pressKey("\x1b");
            break;
    }
    headless::wait(5);
    auto outcome = headless::run([&] {
        // Only the Enter case goes on to open the file. The other two leave the chooser without a
        // choice, so the chooser alone is enough.
        if (c.action == Action::enter)
            openBsv();
        else
            choosePictureFile("BSV");
    });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    // Whatever the open made of the file, the editor must be left with a picture of a legal size.
    EXPECT_GE(state.work.picture.width, 1);
    EXPECT_LE(state.work.picture.width, 100);
    EXPECT_GE(state.work.picture.height, 1);
    EXPECT_LE(state.work.picture.height, 100);
    // The size must be that of the new 1 x 1 file: the open reads it again and does not rely on
    // the 20 x 20 seen in the preview.
    if (c.action == Action::enter && std::string(c.swap->what) == "another_picture") {
        EXPECT_EQ(state.work.picture.width, 1);
    }
    // Whatever a link pointed to is as it was.
    EXPECT_EQ(readFile(outsideFile().string()), "outside");
    EXPECT_EQ(fs::status(outsideFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (c.action == Action::deletion) {
        // With an error code a missing file is reported and not thrown. symlink_status looks at
        // the link itself, so a link that is still there counts as kept wherever it points. A
        // folder in the file's place is allowed to stay.
        std::error_code error;
        bool folderLeft = fs::is_directory(fs::symlink_status("a.BSV", error));
        EXPECT_TRUE(folderLeft || !fs::exists(fs::symlink_status("a.BSV", error))) << "the highlighted file was kept";
    }
}

INSTANTIATE_TEST_SUITE_P(Swaps, ChooserRaceTest, ::testing::ValuesIn(allCases()),
                         [](const auto& info) { return caseName(info.param); });
