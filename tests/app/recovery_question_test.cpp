// SPDX-License-Identifier: MIT
// The recovery file: the question after the splash, and what each answer does with the file.
#include <string>

#include "app/recovery_test_support.h"
#include "app/start_up.h"
#include "core/codepage.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "state/editor_state.h"

using namespace recovery_test;

namespace {

// --- The question after the splash

TEST_F(RecoveryQuestionTest, JaRestoresTheWorkUnsavedOnAScreenBuiltForIt) {
    RecoveryContents work = goneEditorsWork();
    writeOld(work);
    passTheSplash();
    headless::wait(0.3);
    // Compared while the question is open, before the answer is scripted.
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("recovery_question")); });
    headless::pressKey("j");
    headless::wait(0.5);
    runUntilScriptEnds(startUp);

    // The size is asserted because the loop below indexes the 35 saved cells with y * 7 + x.
    ASSERT_EQ(state.work.picture.width, 7);
    ASSERT_EQ(state.work.picture.height, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(state.work.picture.at(x, y), work.cells[y * 7 + x]) << x << ", " << y;
    EXPECT_TRUE(state.work.palette == work.palette);
    // The helper made entry 4 green, so this shows that the palette reached the display and not
    // just the editor's state.
    EXPECT_EQ(headless::colourRegister(4), (std::array<std::uint8_t, 3>{0, 63, 0}));
    EXPECT_EQ(state.work.fileName, "hus     ");
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    // Kept before the rebuild below, which must give the same pixels if start-up built the screen
    // for the 7 × 5 picture.
    auto shown = headless::screenPixels();
    headless::wait(0);
    runExpecting(headless::Ending::returned, [] {
        computeTileCounts();
        buildEditorScreen();
    });
    EXPECT_EQ(shown, headless::screenPixels()) << "the screen was not built for the restored picture";

    EXPECT_FALSE(fs::exists(oldPath));
    // ownFile() expects exactly one recovery file in the folder, so the old one must have given
    // way to this editor's own.
    RecoveryContents own = ownFile();
    EXPECT_EQ(own.writer.pid, static_cast<std::uint32_t>(getpid())) << "this editor's own file holds the work now";
    EXPECT_EQ(own.cells, work.cells);
}

TEST_F(RecoveryQuestionTest, NejSetsTheFileAsideAndStartsAsUsual) {
    // A file set aside earlier is already there, so the new one has to replace it.
    writeFile(asidePath, "an older one");
    writeOld(goneEditorsWork());
    std::string bytes = readFile(oldPath);
    passTheSplash();
    headless::wait(0.3);
    headless::pressKey("n");
    headless::wait(0.5);
    runUntilScriptEnds(startUp);
    // Width 20 is the picture of an ordinary start; the old work was 7 wide.
    EXPECT_EQ(state.work.picture.width, 20);
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_FALSE(fs::exists(oldPath));
    EXPECT_EQ(readFile(asidePath), bytes);
    EXPECT_TRUE(filesEndingIn(".recovery").empty());
}

// A damaged or foreign file in the recovery file's place is reported, set aside, and the
// editor starts as usual.
TEST_F(RecoveryQuestionTest, AnUnreadableFileIsReportedAndSetAside) {
    writeOld(goneEditorsWork());
    std::string bytes = readFile(oldPath);
    // Changes one bit and leaves the length as it was.
    bytes[60] ^= 1;
    writeFile(oldPath, bytes);
    passTheSplash();
    headless::wait(0.5);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("recovery_unreadable")); });
    // No key is scripted, so start-up has to get past the report by itself.
    headless::wait(3);
    runUntilScriptEnds(startUp);
    EXPECT_EQ(state.work.picture.width, 20);
    EXPECT_EQ(readFile(asidePath), bytes);
    EXPECT_FALSE(fs::exists(oldPath));
}

// An editor still at work in the folder, or a file of another folder with the same key, is no
// business of this one: nothing is asked and the file stays.
TEST_F(RecoveryQuestionTest, FilesOfEditorsAtWorkAndOfOtherFoldersAreLeftAlone) {
    RecoveryContents running = goneEditorsWork();
    // The file's name still says 4242, but its contents name this test's own process, which is
    // running.
    running.writer = thisProcess();
    writeOld(running);
    RecoveryContents elsewhere = goneEditorsWork();
    // The writer is gone and the name has this folder's key, so only the folder stored inside
    // tells that the work belongs elsewhere.
    elsewhere.folder = "/another/folder";
    auto bytes = recoveryFileBytes(elsewhere);
    std::string otherPath = stateDir + "/" + recoveryKey(fs::current_path().string()) + ".4343.recovery";
    writeFile(otherPath, std::string(bytes.begin(), bytes.end()));
    passTheSplash();
    headless::wait(0.5);
    headless::Outcome outcome = runExpecting(headless::Ending::scriptRanDry, startUp);
    // The outcome tells where the program was waiting when the script ran out; that must not be
    // the question.
    EXPECT_EQ(outcome.waitingIn.find("askYesNo"), std::string::npos) << outcome.waitingIn;
    EXPECT_EQ(state.work.picture.width, 20);
    EXPECT_TRUE(fs::exists(oldPath));
    EXPECT_TRUE(fs::exists(otherPath));
}

}  // namespace
