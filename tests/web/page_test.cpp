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
#include "web/page_run.h"

namespace fs = std::filesystem;

namespace {

// The page's window: the canvas gets 4 × (1280 × 800) with the buttons below it.
constexpr int pageWidth = 1280, pageHeight = 880;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

fs::path freshFolder(const fs::path& path) {
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = readWhole(entry.path());
    return files;
}

Scenario scenarioOf(const std::string& name, const std::string& text) {
    ParsedScenario parsed = parseScenario(name, text);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    return parsed.scenario;
}

class PageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists(fs::path(VORPEL_WEB_PAGE) / "vorpel.wasm") || Browser::program().empty()) return;
        server = new PageServer;
        fs::create_directories(VORPEL_WEB_RESULTS);
        serverTrouble =
            server->start(VORPEL_WEB_SERVE, VORPEL_WEB_PAGE, std::string(VORPEL_WEB_RESULTS) + "/server.log");
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        if (!fs::exists(fs::path(VORPEL_WEB_PAGE) / "vorpel.wasm"))
            GTEST_SKIP() << "SKIPPED: the page is not built in " << VORPEL_WEB_PAGE << "; ./test.sh builds it";
        if (Browser::program().empty())
            GTEST_SKIP() << "SKIPPED: the browser tests need chromium, which this machine lacks; ./test.sh "
                            "installs it";
        ASSERT_TRUE(serverTrouble.empty()) << serverTrouble;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        results = freshFolder(fs::path(VORPEL_WEB_RESULTS) / name);
        headlessFolder = freshFolder(results / "headless");
        // The page's first visit leaves the sample pictures in its folder; so does the headless run's.
        for (const auto& sample : fs::directory_iterator(fs::path(VORPEL_TEST_DATA_DIR) / "samples"))
            fs::copy_file(sample.path(), headlessFolder / sample.path().filename());
        std::string trouble = browser.start(freshFolder(results / "profile").string(), pageWidth, pageHeight,
                                            (results / "browser.log").string());
        if (!trouble.empty()) GTEST_SKIP() << "SKIPPED: no browser could start here: " << trouble;
    }

    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        if (!HasFailure() && !IsSkipped()) fs::remove_all(results);
    }

    HeadlessSession runHeadlessIn(const Scenario& scenario, const fs::path& folder,
                                  const std::string& stateFolder = "") {
        fs::current_path(folder);
        HeadlessSession session = runHeadless(scenario, VORPEL_TEST_DATA_DIR, stateFolder);
        fs::current_path(results);
        return session;
    }

    // Runs the scenario in the page, loading it unless it is loaded, and checks every shot.
    PageSession runPage(const Scenario& scenario, const HeadlessSession& expected, bool load = true) {
        PageSession seen = runInPage(scenario, expected.frames, browser, load ? server->address() : "", results);
        EXPECT_TRUE(seen.failure.empty()) << seen.failure << "\nthe page's console:\n" << seen.console;
        EXPECT_EQ(seen.scale, 4) << "the frame is not at the largest whole scale the page has room for";
        EXPECT_EQ(seen.shots.size(), expected.frames.size());
        for (const ShotResult& shot : seen.shots)
            EXPECT_TRUE(shot.matched) << "shot " << shot.name << ": " << shot.differing << " pixels differ, "
                                      << shot.where << "; see " << shot.pictures << ".diff.png";
        if (HasFailure()) std::cout << "The page's console:\n" << seen.console;
        return seen;
    }

    // The page's working folder holds what the headless run's holds, byte for byte.
    void expectSameFiles(const fs::path& folder) {
        auto written = pageFiles(browser), wanted = filesIn(folder);
        for (const auto& [name, bytes] : wanted) {
            auto found = written.find(name);
            if (found == written.end())
                ADD_FAILURE() << "the page's folder lacks " << name;
            else
                EXPECT_TRUE(found->second == bytes) << name << " differs from the headless run's";
        }
        for (const auto& [name, bytes] : written)
            EXPECT_TRUE(wanted.count(name)) << "the page's folder has " << name << ", the headless run's does not";
    }

    static inline PageServer* server = nullptr;
    static inline std::string serverTrouble;
    Browser browser;
    fs::path results, headlessFolder;
};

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
