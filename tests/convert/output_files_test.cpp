// SPDX-License-Identifier: MIT
// The converter's files through the editor's file layer: inputs that are not regular files are
// refused at once, and a batch writes all its outputs or none.
#include "convert/output_files.h"

#include <sys/stat.h>

#include "convert/convert_test_support.h"
#include "files/plain_user.h"

namespace {

class OutputFilesTest : public ConvertTest {};

Bytes binOf(int w, int h) { return binFileBytes(patternPalette(), patternPicture(w, h)); }

}  // namespace

TEST_F(OutputFilesTest, FifoInputIsRefusedWithoutWaitingOnIt) {
    // Opening a FIFO to read normally waits for a writer, and none comes here. If the converter
    // opened it that way, the test would hang instead of failing.
    ASSERT_EQ(::mkfifo("a.BIN", 0644), 0);
    ASSERT_EQ(::mkfifo("a.PAL", 0644), 0);
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"info", "a.BIN"}, std::vector<std::string>{"palette", "a.PAL", "a.gpl"}}) {
        ConvertRun run = convert(words);
        EXPECT_EQ(run.status, exitFailed) << run;
        EXPECT_NE(run.err.find("Path/File access error"), std::string::npos) << run;
    }
}

TEST_F(OutputFilesTest, TargetTheUserMayNotWriteStopsTheBatchBeforeAnythingIsWritten) {
    PlainUser user = plainUser();
    // Root may write to a read-only file, so the refusal can only be seen as another user.
    if (!user.found) GTEST_SKIP() << "no plain user to run the check as (the tests run as root without \"nobody\")";
    writeBytes("a.BIN", binOf(2, 2));
    writeBytes("b.BIN", binOf(3, 3));
    writeBytes("b.png", {1, 2, 3});
    ::chmod("b.png", 0444);
    // The folder is handed over too, which leaves the mode of b.png as the obstacle.
    for (const char* path : {".", "a.BIN", "b.BIN", "b.png"}) giveToPlainUser(path, user);
    runAsPlainUser(user, [] {
        ConvertRun run = convert({"to-png", "a.BIN", "b.BIN", "--force"});
        EXPECT_EQ(run.status, exitFailed) << run;
        EXPECT_NE(run.err.find("b.png: Permission denied"), std::string::npos) << run;
        // The output for a.BIN comes first and nothing stands in its way, yet no a.png may appear:
        // the targets are all checked before the first is written.
        EXPECT_EQ(folderContents(), (std::vector<std::string>{"a.BIN", "b.BIN", "b.png"}));
        EXPECT_EQ(readBytes("b.png"), (Bytes{1, 2, 3}));
    });
}

TEST_F(OutputFilesTest, OutputsTakeTheirNamesAndLeaveNoTemporaryFiles) {
    PlannedOutput a{"a.BIN", binOf(2, 2)}, b{"b.BIN", binOf(1, 1)};
    std::vector<const PlannedOutput*> outputs = {&a, &b};
    writeBytes("b.BIN", {9});
    EXPECT_EQ(writeOutputs(outputs, false).failures,
              std::vector<std::string>{"b.BIN: it exists (give --force to replace it)"});
    // The existing b.BIN holds back a.BIN as well, and no temporary file is left behind.
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"b.BIN"}));
    // The same plans are used again, so a refused call must leave them intact.
    EXPECT_TRUE(writeOutputs(outputs, true).failures.empty());
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"a.BIN", "b.BIN"}));
    EXPECT_EQ(readBytes("b.BIN"), binOf(1, 1));
}
