// SPDX-License-Identifier: MIT
// The converter's put-back: when a rename or a link fails after others were done, every file
// they replaced is back as it was and nothing new is left; and a batch killed at any moment
// leaves every file with its old or its new contents. No real folder fails a rename once the
// checks have passed, so this program links its own renameEntry and linkEntry in place of the
// file layer's: they fail the one a test names, refuse every link where a test has the file
// system give no hard links, and do every other one as the file layer's do.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <random>
#include <thread>

#include "convert/convert_test_support.h"
#include "platform/folder.h"
#include "platform/regular_files.h"

namespace {

int renamesDone = 0;
int failingRename = 0;      // counted from 1; 0 fails none
int alsoFailingRename = 0;  // a second one, such as the put-back's own
int linksDone = 0;
int failingLink = 0;        // counted from 1; 0 fails none
bool linksRefused = false;  // every link fails as on a file system without hard links

}  // namespace

bool renameEntry(const std::string& from, const std::string& to, unsigned flags) {
    if (++renamesDone == failingRename || renamesDone == alsoFailingRename) {
        errno = EIO;
        return false;
    }
    if (flags == 0) return std::rename(from.c_str(), to.c_str()) == 0;
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0;
}

bool linkEntry(const std::string& from, const std::string& to) {
    if (++linksDone == failingLink || linksRefused) {
        errno = linksRefused ? EPERM : EIO;
        return false;
    }
    return ::link(from.c_str(), to.c_str()) == 0;
}

namespace {

Bytes binOf(int w, int h) { return binFileBytes(patternPalette(), patternPicture(w, h)); }

mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Three pictures to PNG, the first and the last replacing files of their own modes: a.png is
// kept by a second name and replaced (link 1, rename 1), b.png takes its name (rename 2),
// c.png as a.png (link 2, rename 3). Without hard links a.png is moved aside and replaced
// (renames 1, 2), b.png takes its name (3), c.png as a.png (4, 5).
class PutBackTest : public ConvertTest {
protected:
    void SetUp() override {
        ConvertTest::SetUp();
        for (const char* name : {"a.BIN", "b.BIN", "c.BIN"}) writeBytes(name, binOf(3, 2));
        writeBytes("a.png", oldA);
        writeBytes("c.png", oldC);
        ::chmod("a.png", 0640);
        ::chmod("c.png", 0604);
        renamesDone = 0;
        failingRename = 0;
        alsoFailingRename = 0;
        linksDone = 0;
        failingLink = 0;
        linksRefused = false;
    }
    static ConvertRun convertAll() { return convert({"to-png", "a.BIN", "b.BIN", "c.BIN", "--force"}); }

    const Bytes oldA{1, 2, 3}, oldC{4, 5};
};

struct FailingRename {
    bool withoutLinks;
    int rename;  // the failing rename, or 0
    int link;    // the failing link, or 0
    const char* failedFile;
};

void PrintTo(const FailingRename& failing, std::ostream* os) {
    *os << (failing.withoutLinks ? "without links, " : "") << "rename " << failing.rename << ", link " << failing.link;
}

class PutBackAfterFailedRename : public PutBackTest, public ::testing::WithParamInterface<FailingRename> {};

}  // namespace

TEST_F(PutBackTest, TheBatchTakesThreeRenamesAndTwoLinks) {
    ConvertRun run = convertAll();
    ASSERT_EQ(run.status, 0) << run;
    EXPECT_EQ(renamesDone, 3);
    EXPECT_EQ(linksDone, 2);
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"a.BIN", "a.png", "b.BIN", "b.png", "c.BIN", "c.png"}));
    EXPECT_EQ(modeOf("c.png"), 0604u);
}

TEST_F(PutBackTest, WithoutHardLinksTheBatchTakesFiveRenames) {
    linksRefused = true;
    ConvertRun run = convertAll();
    ASSERT_EQ(run.status, 0) << run;
    EXPECT_EQ(renamesDone, 5);
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"a.BIN", "a.png", "b.BIN", "b.png", "c.BIN", "c.png"}));
    EXPECT_EQ(modeOf("c.png"), 0604u);
}

TEST_P(PutBackAfterFailedRename, EveryReplacedFileIsBackAndNothingNewIsLeft) {
    linksRefused = GetParam().withoutLinks;
    failingRename = GetParam().rename;
    failingLink = GetParam().link;
    ConvertRun run = convertAll();
    EXPECT_EQ(run.status, exitFailed) << run;
    EXPECT_NE(run.err.find(std::string(GetParam().failedFile) + ": Device I/O error"), std::string::npos) << run;
    EXPECT_NE(run.err.find("nothing written."), std::string::npos) << run;
    // No b.png and no temporary file of the program beside the old files.
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"a.BIN", "a.png", "b.BIN", "c.BIN", "c.png"}));
    EXPECT_EQ(readBytes("a.png"), oldA);
    EXPECT_EQ(readBytes("c.png"), oldC);
    EXPECT_EQ(modeOf("a.png"), 0640u);
    EXPECT_EQ(modeOf("c.png"), 0604u);
}

INSTANTIATE_TEST_SUITE_P(EachRenameAndLink, PutBackAfterFailedRename,
                         ::testing::Values(FailingRename{false, 0, 1, "a.png"}, FailingRename{false, 1, 0, "a.png"},
                                           FailingRename{false, 2, 0, "b.png"}, FailingRename{false, 0, 2, "c.png"},
                                           FailingRename{false, 3, 0, "c.png"}, FailingRename{true, 1, 0, "a.png"},
                                           FailingRename{true, 2, 0, "a.png"}, FailingRename{true, 3, 0, "b.png"},
                                           FailingRename{true, 4, 0, "c.png"}, FailingRename{true, 5, 0, "c.png"}),
                         [](const auto& info) {
                             const FailingRename& failing = info.param;
                             return std::string(failing.withoutLinks ? "withoutLinks_" : "") +
                                    (failing.rename ? "rename" + std::to_string(failing.rename)
                                                    : "link" + std::to_string(failing.link));
                         });

namespace {

// A put-back that fails too, as when the disk fails under the save.
struct FailingPutBack {
    bool withoutLinks;
    int rename;         // the failing rename of b.png
    int putBackRename;  // the put-back of a.png, which fails as well
};

class PutBackThatFails : public PutBackTest, public ::testing::WithParamInterface<FailingPutBack> {};

// The files of the folder that are the program's own.
std::vector<std::string> ownFiles() {
    std::vector<std::string> own;
    for (const std::string& name : folderContents())
        if (name.starts_with(".vorpel-")) own.push_back(name);
    return own;
}

void makeOld(const std::string& path) {
    timespec times[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The batch with its put-back failing, in a process of its own, which has ended when the
// next start comes.
ConvertRun convertInAProcessOfItsOwn(const FailingPutBack& failing) {
    int output[2];
    if (::pipe(output) != 0) return {};
    pid_t converter = ::fork();
    if (converter == 0) {
        linksRefused = failing.withoutLinks;
        failingRename = failing.rename;
        alsoFailingRename = failing.putBackRename;
        ConvertRun run = convert({"to-png", "a.BIN", "b.BIN", "c.BIN", "--force"});
        [[maybe_unused]] ssize_t written = ::write(output[1], run.err.data(), run.err.size());
        ::_exit(run.status);
    }
    ::close(output[1]);
    ConvertRun run;
    char block[4096];
    for (ssize_t got; (got = ::read(output[0], block, sizeof block)) > 0;) run.err.append(block, std::size_t(got));
    ::close(output[0]);
    int status = 0;
    ::waitpid(converter, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

// The put-back of a.png fails after b.png's rename failed: the converter must say that a.png is
// not as it was, and where its old contents are, not "nothing written"; the old contents are
// kept under a name the editor's next start puts back over the new file, and not cleared as a
// stale temporary file.
TEST_P(PutBackThatFails, IsToldAndTheNextStartPutsTheOldFileBack) {
    ConvertRun run = convertInAProcessOfItsOwn(GetParam());
    EXPECT_EQ(run.status, exitFailed) << run;
    EXPECT_NE(run.err.find("b.png: Device I/O error"), std::string::npos) << run;
    std::vector<std::string> own = ownFiles();
    ASSERT_EQ(own.size(), 1u) << run;
    EXPECT_TRUE(own[0].starts_with(".vorpel-back-") && own[0].ends_with("-a.png")) << own[0];
    EXPECT_NE(run.err.find("a.png: could not be put back as it was; its old contents are kept as " + own[0]),
              std::string::npos)
        << run;
    EXPECT_EQ(run.err.find("nothing written"), std::string::npos) << run;
    EXPECT_NE(run.err.find("; not every file is as it was."), std::string::npos) << run;
    EXPECT_NE(readBytes("a.png"), oldA) << "a.png holds the new picture";
    EXPECT_EQ(readBytes(own[0]), oldA);

    removeStaleTemporaries(".");
    EXPECT_EQ(readBytes("a.png"), oldA);
    EXPECT_EQ(modeOf("a.png"), 0640u);
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"a.BIN", "a.png", "b.BIN", "c.BIN", "c.png"}));
}

// A name saved again after the failed save holds what the user saved last: the old contents
// that could not be put back do not go over it, and go like any stale file of the program's.
TEST_F(PutBackTest, ANameSavedAgainSinceAFailedPutBackKeepsWhatWasSavedLast) {
    ASSERT_EQ(convertInAProcessOfItsOwn({false, 2, 3}).status, exitFailed);
    std::vector<std::string> own = ownFiles();
    ASSERT_EQ(own.size(), 1u);
    makeOld(own[0]);
    // Later than the failed save by more than the file system's clock step.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    writeBytes("a.png", {4, 4});
    removeStaleTemporaries(".");
    EXPECT_EQ(readBytes("a.png"), (Bytes{4, 4}));
    EXPECT_TRUE(ownFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutHardLinks, PutBackThatFails,
                         ::testing::Values(FailingPutBack{false, 2, 3}, FailingPutBack{true, 3, 4}),
                         [](const auto& info) { return info.param.withoutLinks ? "withoutLinks" : "withLinks"; });

namespace {

// Batches of three files that replace the files there, killed at random moments, with hard
// links and without.
class KilledBatch : public ConvertTest, public ::testing::WithParamInterface<bool> {};

}  // namespace

TEST_P(KilledBatch, EveryFileKeepsItsOldOrNewContentsAndTheStartClearsTheRest) {
    linksRefused = GetParam();
    const std::vector<std::string> names = {"a.BSV", "a.PAL", "a.txt"};
    // Two sets of contents the saver takes turns with; every file starts with the first.
    const std::vector<Bytes> first = {Bytes(300, 1), Bytes(768, 2), Bytes(5, 3)};
    const std::vector<Bytes> second = {Bytes(200, 4), Bytes(768, 5), Bytes(9, 6)};
    for (std::size_t i = 0; i < names.size(); ++i) writeBytes(names[i], first[i]);
    auto expectWholeFiles = [&](int round, const char* when) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            Bytes now = readBytes(names[i]);
            ASSERT_TRUE(now == first[i] || now == second[i])
                << names[i] << " in round " << round << " " << when << ": " << now.size() << " bytes";
        }
    };
    std::mt19937 random(12);
    for (int round = 0; round < 150; ++round) {
        pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            std::vector<FileToSave> files[2];
            for (std::size_t i = 0; i < names.size(); ++i) {
                files[0].push_back({names[i], first[i], false});
                files[1].push_back({names[i], second[i], false});
            }
            for (int turn = 0;; turn ^= 1) saveFiles(files[turn], {.replaceExisting = true, .allOrNothing = true});
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        // With hard links the names hold whole files at every moment; without, an old file
        // moved aside may be waiting for the next start to give it its name back.
        if (!linksRefused) expectWholeFiles(round, "when killed");
        if (HasFailure()) return;
        for (const std::string& name : folderContents())
            if (name.starts_with(".vorpel-")) makeOld(name);
        removeStaleTemporaries(".");
        expectWholeFiles(round, "after the start's clearing");
        if (HasFailure()) return;
        ASSERT_EQ(folderContents(), (std::vector<std::string>{"a.BSV", "a.PAL", "a.txt"})) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutHardLinks, KilledBatch, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "withoutHardLinks" : "withHardLinks"; });
