// SPDX-License-Identifier: MIT
// The installed editor in a real window on a private X server, worked through the server's input
// devices; every shot, the files it writes and the way it ends must equal the headless run of the
// same scenario.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "core/palette_table.h"
#include "core/picture_formats.h"
#include "window/headless_run.h"
#include "window/scenario.h"
#include "window/window_run.h"
#include "window/x_session.h"

namespace fs = std::filesystem;

namespace {

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The files a run left in its folder, by name.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = readWhole(entry.path());
    return files;
}

bool endsByItself(const Scenario& scenario) {
    for (const ScenarioStep& step : scenario.steps)
        if (step.kind == ScenarioStep::Kind::ends) return true;
    return false;
}

// A fresh folder of the given path, emptied of an earlier run's leftovers.
fs::path freshFolder(const fs::path& path) {
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

// The screen a scenario runs on, from its test's name: "menus" at 3 × (the default screen under
// the window manager, whose frame leaves no room for 4 ×), "menus_scale2" and
// "menus_scale1" on smaller screens, "menus_full_screen" switched to full screen at 4 ×.
struct ScreenSetup {
    std::string scenario;
    int width = 1280, height = 1024;
    bool fullScreen = false;
};

ScreenSetup screenFor(const std::string& test) {
    const struct {
        const char* suffix;
        int width, height;
        bool fullScreen;
    } screens[] = {{"_scale2", 800, 600, false}, {"_scale1", 600, 350, false}, {"_full_screen", 1280, 1024, true}};
    for (const auto& screen : screens)
        if (test.ends_with(screen.suffix))
            return {test.substr(0, test.size() - std::strlen(screen.suffix)), screen.width, screen.height,
                    screen.fullScreen};
    return {test};
}

class WindowScenario : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string missing = XSession::missingPrograms();
        if (!missing.empty())
            GTEST_SKIP() << "SKIPPED: the window tests need " << missing << ", which this machine lacks; "
                         << "./test.sh installs them";
        results = freshFolder(fs::path(VORPEL_WINDOW_RESULTS) / GetParam());
        screen = screenFor(GetParam());
        std::string name = screen.scenario + ".txt";
        ParsedScenario parsed = parseScenario(name, readWhole(fs::path(VORPEL_WINDOW_SCENARIOS) / name));
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        ASSERT_FALSE(parsed.scenario.steps.empty()) << "no scenario " << name;
        scenario = parsed.scenario;
        ASSERT_TRUE(fs::exists(program())) << program() << " is not installed; ctest installs it first";
    }

    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        if (!HasFailure() && !IsSkipped() && !keepEverything()) fs::remove_all(results);
    }

    // VORPEL_WINDOW_KEEP=1 keeps every run's folders and the pictures of every shot, for looking
    // at what a scenario shows.
    static bool keepEverything() {
        const char* keep = std::getenv("VORPEL_WINDOW_KEEP");
        return keep && std::string(keep) == "1";
    }

    static std::string program() { return std::string(VORPEL_WINDOW_STAGE) + "/bin/vorpel"; }
    static std::string dataFolder() { return std::string(VORPEL_WINDOW_STAGE) + "/share/vorpel"; }

    // Files a scenario needs in its folder before it starts, written alike for both runs.
    void prepareFolder(const fs::path& folder) {
        if (screen.scenario == "undo_open") {
            PaletteTable green = defaultPalette;
            green[3 * 4] = 0, green[3 * 4 + 1] = 63, green[3 * 4 + 2] = 0;
            PictureCells picture = blankPicture(10, 10);
            picture.cells.assign(100, 9);
            auto bytes = binFileBytes(green, picture);
            std::ofstream(folder / "A.BIN", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }

    // What a scenario's files must hold besides being the headless run's.
    void checkFolder(const fs::path& folder) {
        if (screen.scenario == "zooming") {
            std::string bytes = readWhole(folder / "zoom.BIN");
            BinContents bin = readBinFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            ASSERT_EQ(bin.picture.width, 100);
            ASSERT_EQ(bin.picture.height, 100);
            for (int x = 0; x < 100; ++x)
                for (int y = 0; y < 100; ++y)
                    ASSERT_EQ(bin.picture.at(x, y), x == 51 && y == 42 ? 4 : 0) << "cell (" << x << ", " << y << ")";
        }
    }

    HeadlessSession runHeadlessIn(const fs::path& folder) {
        fs::current_path(folder);
        HeadlessSession session = runHeadless(scenario, dataFolder());
        fs::current_path(results);
        return session;
    }

    Scenario scenario;
    ScreenSetup screen;
    fs::path results;
};

TEST_P(WindowScenario, MatchesTheHeadlessRun) {
    fs::path headlessFolder = freshFolder(results / "headless"), windowFolder = freshFolder(results / "window");
    prepareFolder(headlessFolder);
    prepareFolder(windowFolder);
    HeadlessSession expected = runHeadlessIn(headlessFolder);
    headless::Ending ending = endsByItself(scenario) ? headless::Ending::exited : headless::Ending::scriptRanDry;
    ASSERT_EQ(expected.outcome.ending, ending) << "the headless run itself went otherwise than the scenario says";

    XSession x;
    std::string trouble = x.start(freshFolder(results / "x").string(), screen.width, screen.height);
    ASSERT_TRUE(trouble.empty()) << trouble;
    // The smaller screens test the window's scaling, for which no window manager is needed; full
    // screen is the window manager's to give.
    bool managerWanted = screen.scenario == GetParam() || screen.fullScreen;
    if (managerWanted && !XSession::windowManagerInstalled()) {
        if (screen.fullScreen)
            GTEST_SKIP() << "SKIPPED: full screen needs a window manager (openbox), which this machine lacks; "
                         << "./test.sh installs it";
        std::cout << "No window manager: the window is closed by the request a window manager sends\n";
    } else if (managerWanted) {
        ASSERT_TRUE(x.startWindowManager())
            << "the window manager did not get ready; see " << (results / "x" / "openbox.log").string();
    }
    WindowSession seen = runInWindow(scenario, expected.frames, x,
                                     {program(),
                                      windowFolder.string(),
                                      results.string(),
                                      freshFolder(results / "state").string(),
                                      keepEverything(),
                                      screen.fullScreen,
                                      {}});
    ASSERT_TRUE(seen.failure.empty()) << seen.failure << "\nstandard error:\n" << seen.errors;

    ASSERT_EQ(seen.shots.size(), expected.frames.size());
    for (const ShotResult& shot : seen.shots)
        EXPECT_TRUE(shot.matched) << "shot " << shot.name << ": " << shot.differing << " pixels differ, " << shot.where
                                  << "; see " << shot.pictures << ".diff.png, .seen.png and .expected.png";
    for (const std::string& torn : seen.tornFrames) ADD_FAILURE() << "a frame drawn halfway at " << torn;
    EXPECT_EQ(seen.ended, ending == headless::Ending::exited);
    if (seen.ended) {
        EXPECT_EQ(seen.status, 0) << "standard error:\n" << seen.errors;
        EXPECT_EQ(expected.outcome.status, 0);
        EXPECT_FALSE(seen.output.empty());
        EXPECT_EQ(seen.output, expected.output);
    }
    auto written = filesIn(windowFolder), wanted = filesIn(headlessFolder);
    for (const auto& [name, bytes] : wanted) {
        auto found = written.find(name);
        if (found == written.end())
            ADD_FAILURE() << "the window run did not write " << name;
        else
            EXPECT_TRUE(found->second == bytes) << name << " differs from the headless run's";
    }
    for (const auto& [name, bytes] : written)
        EXPECT_TRUE(wanted.count(name)) << "the window run wrote " << name << ", the headless run did not";
    checkFolder(windowFolder);
}

// The scenario files in window/scenarios/, without their ".txt"; those of the mouse also at the
// other scales and in full screen.
INSTANTIATE_TEST_SUITE_P(, WindowScenario,
                         ::testing::Values("splash", "painting", "menus", "dialogs", "files", "chooser", "quitting",
                                           "closing", "closing_twice", "undo_open", "resizing", "palette_edits",
                                           "zooming", "english", "drawing", "painting_scale2", "painting_scale1",
                                           "painting_full_screen", "menus_scale2", "menus_scale1", "menus_full_screen",
                                           "dialogs_scale2", "dialogs_scale1", "dialogs_full_screen"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
