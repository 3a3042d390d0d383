// SPDX-License-Identifier: MIT
// The page in a real headless Chromium, served on the loopback address and worked through the
// browser's own keyboard and mouse: every shot, the files it keeps in the browser's storage and
// the way it ends must equal the headless run of the same scenario; the files and an unsaved
// picture outlive a reload and a closed tab. The tests report SKIPPED where no browser starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "files/recovery_file.h"
#include "state/editor_state.h"
#include "web/page_fixture.h"

namespace fs = std::filesystem;

namespace {

using pagetest::PageTest, pagetest::freshFolder, pagetest::readWhole, pagetest::scenarioOf;

// The window tests' scenarios that need no window of their own (its closing, its size, a lost
// display), Shift and Ctrl held on the keyboard among them: the page must show, write and end as
// the headless run does.
class PageScenario : public PageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PageScenario, MatchesTheHeadlessRun) {
    std::string name = std::string(GetParam()) + ".txt";
    Scenario scenario = scenarioOf(name, readWhole(fs::path(VORPEL_WINDOW_SCENARIOS) / name));
    ASSERT_FALSE(scenario.steps.empty()) << "no scenario " << name;
    bool ends = scenario.steps.back().kind == ScenarioStep::Kind::ends;
    HeadlessSession expected = runHeadlessIn(scenario, headlessFolder);
    ASSERT_EQ(expected.outcome.ending, ends ? headless::Ending::exited : headless::Ending::scriptRanDry);
    PageSession seen = runPage(scenario, expected);
    EXPECT_EQ(seen.ended, ends);
    if (ends) {
        EXPECT_EQ(seen.status, 0);
        EXPECT_FALSE(seen.output.empty());
        EXPECT_EQ(seen.output, expected.output);
    }
    expectSameFiles(headlessFolder);
}

INSTANTIATE_TEST_SUITE_P(, PageScenario,
                         ::testing::Values("splash", "painting", "menus", "dialogs", "files", "chooser", "quitting",
                                           "drawing", "palette_edits", "zooming"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A painted cell, a menu command and a save; after a reload the saved file is still there, the
// same bytes the headless run wrote, and the page starts without asking about lost work.
TEST_F(PageTest, KeepsASavedPictureOverAReload) {
    Scenario drawing = scenarioOf("draw", R"(
shot splash
key space
click 50 182          # colour 4
click 42 50
click 47 55
click 85 5            # Rediger, " Spejlvend"
click 95 24
shot mirrored
key F5
key BackSpace 7
type hus
key Return
shot saved
key space
)");
    HeadlessSession expected = runHeadlessIn(drawing, headlessFolder);
    runPage(drawing, expected);
    expectSameFiles(headlessFolder);
    ASSERT_TRUE(fs::exists(headlessFolder / "hus.BSV"));

    Scenario again = scenarioOf("again", "shot splash\nkey space\nshot editor\n");
    HeadlessSession restarted = runHeadlessIn(again, headlessFolder);
    runPage(again, restarted);
    expectSameFiles(headlessFolder);
}

// Unsaved work in a tab that is closed comes back at the next visit, after the question.
TEST_F(PageTest, GivesBackTheWorkOfAClosedTab) {
    Scenario painting = scenarioOf("paint", R"(
shot splash
key space
click 49 182
click 50 60
click 55 60
click 60 70
wait 2
shot painted
)");
    HeadlessSession painted = runHeadlessIn(painting, headlessFolder);
    PageSession seen = runPage(painting, painted);
    auto recoveryFiles = pageStateFiles(browser);
    ASSERT_EQ(recoveryFiles.size(), 1u) << "the page's state folder holds no one recovery file; the page's console:\n"
                                        << seen.console << browser.takeConsole();
    ASSERT_TRUE(browser.navigate("about:blank"));

    // The headless run gets the page's file as written for its own folder by an editor that is gone.
    const std::string& bytes = recoveryFiles.begin()->second;
    RecoveryFile file = readRecoveryFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_EQ(file.result, RecoveryRead::read);
    EXPECT_EQ(file.contents.folder, "/vorpel/pictures");
    file.contents.folder = fs::canonical(headlessFolder).string();
    fs::path headlessState = freshFolder(results / "headless-state");
    std::ofstream(headlessState / (recoveryKey(file.contents.folder) + "." + std::to_string(file.contents.writer.pid) +
                                   ".recovery"),
                  std::ios::binary)
        .write(reinterpret_cast<const char*>(recoveryFileBytes(file.contents).data()),
               static_cast<std::streamsize>(recoveryFileBytes(file.contents).size()));

    Scenario answering =
        scenarioOf("answer", "shot splash\nkey space\nwait 0.5\nshot question\ntype j\nshot answered\n");
    HeadlessSession answered = runHeadlessIn(answering, headlessFolder, headlessState.string());
    Picture restored = state.work.picture;
    runPage(answering, answered);
    EXPECT_EQ(restored.width, 20);
}

// The page's buttons: files uploaded into the working folder as they are, only of the kinds the
// editor opens, and a file of the folder downloaded as it is.
TEST_F(PageTest, TakesUploadedFilesAndGivesThemBack) {
    ASSERT_TRUE(browser.navigate(server->address())) << browser.lastFailure();
    ASSERT_TRUE(browser.waitFor("typeof Module === 'object' && Module.vorpel.firstFrameAt > 0", 30));
    // The program tells the button the kinds it offers.
    EXPECT_TRUE(browser.evaluate("document.getElementById('upload').accept.split(',').includes('.bsv')") == true)
        << browser.evaluate("document.getElementById('upload').accept").dump();
    fs::path chosen = freshFolder(results / "chosen");
    fs::copy_file(headlessFolder / "kat.BSV", chosen / "ny.BSV");
    fs::copy_file(headlessFolder / "kat.PAL", chosen / "ny.PAL");
    std::ofstream(chosen / "noter.txt") << "not a picture";
    ASSERT_TRUE(browser.chooseFiles(
        "#upload", {(chosen / "ny.BSV").string(), (chosen / "ny.PAL").string(), (chosen / "noter.txt").string()}))
        << browser.lastFailure();
    ASSERT_TRUE(browser.waitFor("document.getElementById('status').textContent.startsWith('noter.txt')", 10))
        << browser.evaluate("document.getElementById('status').textContent").dump();
    EXPECT_TRUE(browser.evaluate("document.getElementById('status').className") == "failure");
    auto files = pageFiles(browser);
    EXPECT_TRUE(files["ny.BSV"] == readWhole(chosen / "ny.BSV"));
    EXPECT_TRUE(files["ny.PAL"] == readWhole(chosen / "ny.PAL"));
    EXPECT_FALSE(files.count("noter.txt"));

    fs::path downloads = freshFolder(results / "downloads");
    ASSERT_TRUE(browser.downloadInto(downloads.string())) << browser.lastFailure();
    browser.evaluate(
        "document.getElementById('files').focus(); document.getElementById('files').value = 'ny.BSV';"
        " document.getElementById('download').click()");
    for (int look = 0; look < 250 && !fs::exists(downloads / "ny.BSV"); ++look) sleepFor(0.02);
    sleepFor(0.2);
    EXPECT_TRUE(readWhole(downloads / "ny.BSV") == readWhole(chosen / "ny.BSV"));
}

}  // namespace
