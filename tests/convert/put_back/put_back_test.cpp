// SPDX-License-Identifier: MIT
// The converter's put-back: when a rename fails after others were done, every file they replaced
// is back as it was and nothing new is left. No real folder fails a rename once the checks have
// passed, so this program links its own renameEntry in place of the file layer's: it fails the
// rename a test names and does every other one as the file layer's does.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "convert/convert_test_support.h"
#include "platform/regular_files.h"

namespace {

int renamesDone = 0;
int failingRename = 0;  // counted from 1; 0 fails none

}  // namespace

bool renameEntry(const std::string& from, const std::string& to, unsigned flags) {
    if (++renamesDone == failingRename) {
        errno = EIO;
        return false;
    }
    if (flags == 0) return std::rename(from.c_str(), to.c_str()) == 0;
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0;
}

namespace {

Bytes binOf(int w, int h) { return binFileBytes(patternPalette(), patternPicture(w, h)); }

mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Three pictures to PNG, the first and the last replacing files of their own modes: a.png is
// moved aside and replaced (renames 1, 2), b.png takes its name (3), c.png as a.png (4, 5).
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
    }
    static ConvertRun convertAll() { return convert({"to-png", "a.BIN", "b.BIN", "c.BIN", "--force"}); }

    const Bytes oldA{1, 2, 3}, oldC{4, 5};
};

struct FailingRename {
    int number;
    const char* failedFile;
};

void PrintTo(const FailingRename& failing, std::ostream* os) { *os << "rename " << failing.number; }

class PutBackAfterFailedRename : public PutBackTest, public ::testing::WithParamInterface<FailingRename> {};

}  // namespace

TEST_F(PutBackTest, TheBatchTakesFiveRenames) {
    ConvertRun run = convertAll();
    ASSERT_EQ(run.status, 0) << run;
    EXPECT_EQ(renamesDone, 5);
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"a.BIN", "a.png", "b.BIN", "b.png", "c.BIN", "c.png"}));
    EXPECT_EQ(modeOf("c.png"), 0604u);
}

TEST_P(PutBackAfterFailedRename, EveryReplacedFileIsBackAndNothingNewIsLeft) {
    failingRename = GetParam().number;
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

INSTANTIATE_TEST_SUITE_P(EachRename, PutBackAfterFailedRename,
                         ::testing::Values(FailingRename{1, "a.png"}, FailingRename{2, "a.png"},
                                           FailingRename{3, "b.png"}, FailingRename{4, "c.png"},
                                           FailingRename{5, "c.png"}),
                         [](const auto& info) { return "rename" + std::to_string(info.param.number); });
