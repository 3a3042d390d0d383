// SPDX-License-Identifier: MIT
// Shared by the recovery file's window tests: the installed editor in a real window with a state
// folder of its own, each scenario also run headless in the same folder, and the recovery files
// it leaves.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "files/recovery_file.h"
#include "state/editor_state.h"
#include "window/headless_run.h"
#include "window/scenario.h"
#include "window/window_run.h"
#include "window/x_session.h"

namespace recovery_window {

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<fs::path> filesEndingIn(const fs::path& folder, const std::string& ending) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().ends_with(ending)) found.push_back(entry.path());
    return found;
}

inline fs::path freshFolder(const fs::path& path) {
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

// Paints three cells in colour 4 and waits for the recovery file; the scenario's end then kills
// the program, as a crash or a power cut would.
inline constexpr char paintAndDie[] = R"(
shot splash
key space
click 49 182
click 50 60
click 55 60
click 60 70
wait 2
shot painted
)";

inline constexpr char answerAfterTheSplash[] = R"(
shot splash
key space
wait 0.5
shot question
type %s
shot answered
)";

class RecoveryInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing = XSession::missingPrograms();
        if (!missing.empty()) GTEST_SKIP() << "SKIPPED: the window tests need " << missing;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        results = freshFolder(fs::path(VORPEL_WINDOW_RESULTS) / (std::string("recovery-") + info->name()));
        pictures = freshFolder(results / "pictures");
        windowState = freshFolder(results / "state");
        ASSERT_TRUE(fs::exists(program())) << program() << " is not installed; ctest installs it first";
        std::string trouble = x.start(freshFolder(results / "x").string());
        ASSERT_TRUE(trouble.empty()) << trouble;
    }
    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        if (!HasFailure() && !IsSkipped()) fs::remove_all(results);
    }

    // Where the window's program keeps its recovery files: its XDG_STATE_HOME's "vorpel".
    fs::path windowFiles() const { return windowState / "vorpel"; }

    static std::string program() { return std::string(VORPEL_WINDOW_STAGE) + "/bin/vorpel"; }

    // Paints two cells of a new 20 x 20 picture and then ends the session with the given steps;
    // the program must end with that status and its exit line.
    void paintTwoCellsThen(const std::string& ending, int status) {
        WindowSession seen = run("shot splash\nkey space\nclick 49 182\nclick 50 60\nclick 55 60\n" + ending);
        EXPECT_TRUE(seen.ended);
        EXPECT_EQ(seen.status, status);
        EXPECT_EQ(seen.output, "VORPEL Version " VORPEL_VERSION " - Vorpel, 2026\n");
    }

    // Runs the scenario in the window, each shot compared with the headless run of it in the same
    // folder, whose recovery files start as a copy of the window's.
    WindowSession run(const std::string& text) {
        ParsedScenario parsed = parseScenario("recovery", text);
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        fs::path headlessState = freshFolder(results / "headless-state");
        for (const fs::path& file : filesEndingIn(windowFiles(), ".recovery"))
            fs::copy_file(file, headlessState / file.filename());
        fs::current_path(pictures);
        HeadlessSession expected =
            runHeadless(parsed.scenario, std::string(VORPEL_WINDOW_STAGE) + "/share/vorpel", headlessState.string());
        headlessPicture = state.work.picture;
        WindowSession seen =
            runInWindow(parsed.scenario, expected.frames, x,
                        {program(), pictures.string(), results.string(), windowState.string(), false, false, runUnder},
                        nested ? &*nested : nullptr);
        fs::current_path(results);
        EXPECT_TRUE(seen.failure.empty()) << seen.failure << "\nstandard error:\n" << seen.errors;
        for (const ShotResult& shot : seen.shots)
            EXPECT_TRUE(shot.matched) << "shot " << shot.name << ": " << shot.differing << " pixels differ, "
                                      << shot.where << "; see " << shot.pictures << ".diff.png";
        return seen;
    }

    // The cells of the window's one recovery file.
    std::vector<std::uint8_t> recoveredCells() {
        auto files = filesEndingIn(windowFiles(), ".recovery");
        EXPECT_EQ(files.size(), 1u);
        if (files.size() != 1) return {};
        RecoveryFile file = readRecoveryFile(bytesOf(files[0]));
        EXPECT_EQ(file.result, RecoveryRead::read);
        return file.contents.cells;
    }

    static std::vector<std::uint8_t> cellsOf(const Picture& picture) {
        std::vector<std::uint8_t> cells;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) cells.push_back(static_cast<std::uint8_t>(picture.at(x, y)));
        return cells;
    }

    // Paints, lets the program be killed, and checks the recovery file it left.
    void paintAndKill() {
        run(paintAndDie);
        painted = cellsOf(headlessPicture);
        ASSERT_EQ(painted[2 * 20 + 2], 4) << "the headless run painted";
        ASSERT_EQ(recoveredCells(), painted) << "the killed program's recovery file holds what it painted";
    }

    std::string answering(const char* answer) {
        char text[sizeof answerAfterTheSplash + 8];
        std::snprintf(text, sizeof text, answerAfterTheSplash, answer);
        return text;
    }

    XSession x;
    std::optional<NestedDisplay> nested;  // the compositor the program is shown through
    std::vector<std::string> runUnder;    // what the program runs under, as WindowRunSetup has it
    fs::path results, pictures, windowState;
    Picture headlessPicture;
    std::vector<std::uint8_t> painted;
};

}  // namespace recovery_window
