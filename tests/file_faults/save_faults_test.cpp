// SPDX-License-Identifier: MIT
// Saves whose system calls fail where no real folder would fail them: every call made again
// after a signal interrupts it, a mode that cannot be given, a file that appears under the name
// between the check and the rename, and two threads saving at once under the user's umask.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "file_faults/system_calls.h"
#include "platform/folder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::vector<std::string> folderContents(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder for each test, with faults cleared before and after.
class SaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(name.begin(), name.end(), '/', '.');
        folder = fs::temp_directory_path() / "vorpel-save-faults" / (name + "." + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        clearFaults();
        umaskBefore = ::umask(022);
    }
    void TearDown() override {
        clearFaults();
        ::umask(umaskBefore);
        if (!HasFailure()) fs::remove_all(folder);
    }
    std::string path(const char* name) const { return (folder / name).string(); }

    fs::path folder;
    mode_t umaskBefore = 022;
};

// The ways a save goes, each with the calls it makes.
struct SaveKind {
    const char* name;
    bool oldFiles;  // the targets are there before, with a longer picture whose tail is kept
    SaveRules rules;
};

const SaveKind saveKinds[] = {
    {"new", false, {}},
    {"replacing", true, {}},
    {"allOrNothing", true, {.replaceExisting = true, .allOrNothing = true}},
    {"withoutReplacing", false, {.replaceExisting = false, .allOrNothing = true}},
};

class InterruptedCall : public SaveFaultTest, public ::testing::WithParamInterface<SystemCall> {};

}  // namespace

// A signal that comes while a call of the save waits fails the call with EINTR when its handler
// does not restart it: the save must make the call again, not fail nor skip a step.
TEST_P(InterruptedCall, TheSaveMakesItAgainAndSucceeds) {
    SystemCall call = GetParam();
    const Bytes picture(300, 1), palette(768, 2), oldPicture(5000, 9);
    int made = 0;
    for (const SaveKind& kind : saveKinds) {
        SCOPED_TRACE(kind.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (kind.oldFiles) {
            writeBytes(path("hus.BSV"), oldPicture);
            writeBytes(path("hus.PAL"), palette);
            ::chmod(path("hus.BSV").c_str(), 0640);
        }
        FileToSave files[] = {{path("hus.BSV"), picture, true}, {path("hus.PAL"), palette, false}};
        clearFaults();
        faultOf(call).interruptEach = true;
        SaveOutcome outcome = saveFiles(files, kind.rules);
        made += callsMade(call);
        clearFaults();
        EXPECT_EQ(outcome.failure, "");
        EXPECT_EQ(folderContents(folder), (std::vector<std::string>{"hus.BSV", "hus.PAL"}));
        // The old picture's tail is kept after the new one.
        Bytes expected = picture;
        if (kind.oldFiles) expected.insert(expected.end(), oldPicture.begin() + 300, oldPicture.end());
        EXPECT_EQ(readBytes(path("hus.BSV")), expected);
        EXPECT_EQ(readBytes(path("hus.PAL")), palette);
        EXPECT_EQ(modeOf(path("hus.BSV")), kind.oldFiles ? 0640u : 0644u);
    }
    EXPECT_GT(made, 0) << "no save made a call of " << nameOf(call);
}

INSTANTIATE_TEST_SUITE_P(EachCall, InterruptedCall,
                         ::testing::Values(SystemCall::open, SystemCall::write, SystemCall::pwrite, SystemCall::pread,
                                           SystemCall::fsync, SystemCall::ftruncate, SystemCall::flock,
                                           SystemCall::fchmod, SystemCall::rename, SystemCall::renameat2,
                                           SystemCall::link, SystemCall::unlink, SystemCall::close),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// The new file of a replacing save starts private and then takes the old file's mode: a change
// that fails would leave the picture unreadable to those who could read it before.
TEST_F(SaveFaultTest, AModeThatCannotBeGivenFailsTheSaveAndLeavesTheOldFile) {
    writeBytes(path("hus.BSV"), {1, 2, 3});
    ::chmod(path("hus.BSV").c_str(), 0644);
    faultOf(SystemCall::fchmod).failWith = EIO;
    const Bytes picture(300, 1);
    for (SaveRules rules : {SaveRules{}, SaveRules{.replaceExisting = true, .allOrNothing = true}}) {
        SCOPED_TRACE(rules.allOrNothing ? "all or nothing" : "plain");
        EXPECT_EQ(replaceFile(path("hus.BSV"), picture, false, rules), "Device I/O error");
        EXPECT_EQ(readBytes(path("hus.BSV")), (Bytes{1, 2, 3}));
        EXPECT_EQ(modeOf(path("hus.BSV")), 0644u);
        EXPECT_EQ(folderContents(folder), std::vector<std::string>{"hus.BSV"});
    }
}

// A file system that keeps modes of its own may refuse even a change to the mode the file has:
// that is no failure.
TEST_F(SaveFaultTest, ARefusedChangeToTheModeTheFileHasIsNoFailure) {
    writeBytes(path("hus.BSV"), {1, 2, 3});
    ::chmod(path("hus.BSV").c_str(), 0600);
    faultOf(SystemCall::fchmod).failWith = EPERM;
    EXPECT_EQ(replaceFile(path("hus.BSV"), Bytes(300, 1), false), "");
    EXPECT_EQ(readBytes(path("hus.BSV")), Bytes(300, 1));
}

namespace {

// Where the file system cannot rename without replacing, the save falls back on a hard link,
// and where it has none either, on looking at the name first.
enum class NoReplace { byRename, byLink, byLooking };

const char* nameOf(NoReplace way) {
    return way == NoReplace::byRename ? "byRename" : way == NoReplace::byLink ? "byLink" : "byLooking";
}

void PrintTo(NoReplace way, std::ostream* out) { *out << nameOf(way); }

class FileAppearing : public SaveFaultTest, public ::testing::WithParamInterface<NoReplace> {};

}  // namespace

// Without leave to replace, a file that appears under the name after the save checked it
// (another program saving the same name) is never replaced.
TEST_P(FileAppearing, BeforeTheRenameIsNeverReplaced) {
    NoReplace way = GetParam();
    if (way != NoReplace::byRename) faultOf(SystemCall::renameat2).failWith = EINVAL;
    if (way == NoReplace::byLooking) faultOf(SystemCall::link).failWith = EPERM;
    // The other program's file appears just before the save's first try at the name.
    SystemCall first = way == NoReplace::byRename ? SystemCall::renameat2 : SystemCall::link;
    if (way == NoReplace::byLooking) first = SystemCall::renameat2;
    std::string target = path("hus.BSV");
    faultOf(first).before = [&](const std::string& to) {
        if (to == target && !fs::exists(target)) writeBytes(target, {7, 7});
    };
    const Bytes palette(768, 2), picture(300, 1);
    FileToSave files[] = {{path("hus.PAL"), palette}, {target, picture}};
    SaveOutcome outcome = saveFiles(files, {.replaceExisting = false, .allOrNothing = true});
    EXPECT_EQ(outcome.failure, existsFailure);
    EXPECT_EQ(outcome.failedPath, target);
    EXPECT_EQ(readBytes(target), (Bytes{7, 7}));
    // The palette that had taken its name is gone again.
    EXPECT_EQ(folderContents(folder), std::vector<std::string>{"hus.BSV"});
}

INSTANTIATE_TEST_SUITE_P(EachWay, FileAppearing,
                         ::testing::Values(NoReplace::byRename, NoReplace::byLink, NoReplace::byLooking),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// The window's back end saves the recovery file on a thread of its own while the user saves:
// a save that read the umask by setting it and setting it back would, interleaved with the
// other, leave it at 0 and every later file open to all.
TEST_F(SaveFaultTest, TwoThreadsSavingAtOnceGiveEveryNewFileTheUmasksMode) {
    ::umask(027);
    slowUmask(true);
    auto saveMany = [&](const std::string& prefix, bool background) {
        for (int i = 0; i < 30; ++i) {
            std::string name = path((prefix + std::to_string(i)).c_str());
            EXPECT_EQ(replaceFile(name, Bytes(10, 1), false, {.background = background}), "");
            EXPECT_EQ(modeOf(name), 0640u) << name;
        }
    };
    std::thread behind(saveMany, "recovery", true);
    saveMany("picture", false);
    behind.join();
    EXPECT_EQ(::umask(027), 027u);
}
