// SPDX-License-Identifier: MIT
// The recovery file with the installed editor in a real window: painted work survives a SIGKILL,
// the next start asks and gives it back pixel for pixel or sets it aside, a lost display (X or
// Wayland) ends the editor with the work written, and without a display the editor says so and
// ends; on Wayland also the frame on a high-DPI output.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "files/recovery_file.h"
#include "state/editor_state.h"
#include "window/headless_run.h"
#include "window/scenario.h"
#include "window/window_run.h"
#include "window/x_session.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> filesEndingIn(const fs::path& folder, const std::string& ending) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().ends_with(ending)) found.push_back(entry.path());
    return found;
}

fs::path freshFolder(const fs::path& path) {
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

// Paints three cells in colour 4 and waits for the recovery file; the scenario's end then kills
// the program, as a crash or a power cut would.
constexpr char paintAndDie[] = R"(
shot splash
key space
click 49 182
click 50 60
click 55 60
click 60 70
wait 2
shot painted
)";

constexpr char answerAfterTheSplash[] = R"(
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
                        {program(), pictures.string(), results.string(), windowState.string(), false, false},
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
    fs::path results, pictures, windowState;
    Picture headlessPicture;
    std::vector<std::uint8_t> painted;
};

TEST_F(RecoveryInWindow, AfterAKillJaGivesThePaintedPictureBack) {
    paintAndKill();
    run(answering("j"));
    EXPECT_EQ(cellsOf(headlessPicture), painted);
    EXPECT_EQ(recoveredCells(), painted) << "the new editor keeps the work in a file of its own";
}

TEST_F(RecoveryInWindow, AfterAKillNejSetsTheFileAside) {
    paintAndKill();
    run(answering("n"));
    EXPECT_TRUE(filesEndingIn(windowFiles(), ".recovery").empty());
    auto aside = filesEndingIn(windowFiles(), ".old");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readRecoveryFile(bytesOf(aside[0])).contents.cells, painted);
}

TEST_F(RecoveryInWindow, SigtermWritesTheFileAndEndsWithinASecond) {
    paintTwoCellsThen("signal TERM\nends 1\n", 0);
    auto cells = recoveredCells();
    ASSERT_EQ(cells.size(), 400u);
    EXPECT_EQ(cells[2 * 20 + 2], 4);
    EXPECT_EQ(cells[2 * 20 + 3], 4) << "the last cell, painted just before the signal";
}

// The X server stops answering (hung, or a link to a remote one dead): the program's next wait
// for an answer, at the latest when it takes its window away to end, never returns. A SIGTERM
// must end it all the same, with status 0, its exit line and the recovery file written.
TEST_F(RecoveryInWindow, SigtermEndsTheProgramStuckOnADisplayThatStoppedAnswering) {
    paintTwoCellsThen("wait 2\nfreeze\nsignal TERM\nends 10\n", 0);
    auto cells = recoveredCells();
    ASSERT_EQ(cells.size(), 400u);
    EXPECT_EQ(cells[2 * 20 + 3], 4);
}

// The X server goes away before the second that would have written the last cell is over: Xlib's
// handler for a lost connection writes it, and the program ends with status 1.
TEST_F(RecoveryInWindow, ALostDisplayWritesTheFileAndEndsWithStatusOne) {
    paintTwoCellsThen("disconnect\nends 2\n", 1);
    auto cells = recoveredCells();
    ASSERT_EQ(cells.size(), 400u);
    EXPECT_EQ(cells[2 * 20 + 3], 4) << "the last cell, painted just before the display went";
}

// The editor on Wayland, through weston nested in the X session: its X backend gives it the
// keyboard and pointer the tests drive through the X server (its headless backend has no seat,
// without which SDL's Wayland driver does not start). Its kiosk shell shows the editor's window
// filling the output, which is three times the frame.
class EditorOnWayland : public RecoveryInWindow {
protected:
    void SetUp() override {
        if (!onPath("weston")) GTEST_SKIP() << "SKIPPED: the Wayland test needs weston";
        RecoveryInWindow::SetUp();
        if (IsSkipped() || HasFailure()) return;
        // The compositor's socket goes into a runtime folder of the user's alone, on a short path:
        // a socket's path has room for 107 bytes.
        std::string folder = (fs::temp_directory_path() / "vorpel-wayland-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(folder.data())) << "cannot make " << folder;
        runtime = folder;
        ChildOptions options;
        options.environment = {x.displaySetting(), "XDG_RUNTIME_DIR=" + runtime.string()};
        options.errors = (results / "weston.txt").string();
        ASSERT_TRUE(compositor.start(
            {"weston", "--backend=x11-backend.so", "--use-pixman", "--shell=kiosk-shell.so",
             "--width=" + std::to_string(output.width), "--height=" + std::to_string(output.height),
             "--scale=" + std::to_string(output.scale), "--socket=vorpel-test", "--idle-time=0", "--no-config"},
            options));
        std::string title = "Weston Compositor - screen0";
        ASSERT_TRUE(x.waitForWindow(title, 30, &compositor)) << "weston showed no window; see " << options.errors;
        nested = NestedDisplay{
            title,
            {"WAYLAND_DISPLAY=vorpel-test", "XDG_RUNTIME_DIR=" + runtime.string(), "SDL_VIDEODRIVER=wayland"},
            [this] { compositor.signal(SIGKILL); }};
    }

    void TearDown() override {
        compositor.stop();
        if (!runtime.empty()) fs::remove_all(runtime);
        RecoveryInWindow::TearDown();
    }

    // The compositor's output: its size in the window system's coordinates, and how many of its
    // pixels make one of them, across and down.
    struct Output {
        int width = 960, height = 600, scale = 1;
    } output;
    ChildProcess compositor;
    fs::path runtime;
};

// SDL reports the compositor's loss only as a quit, as it does a close of the window, which would
// ask "Vil du slutte?" in a window that is gone and never end. The program finds the connection
// failed, writes the last cell and ends with status 1.
TEST_F(EditorOnWayland, ALostCompositorWritesTheFileAndEndsWithStatusOne) {
    paintTwoCellsThen("disconnect\nends 2\n", 1);
    auto cells = recoveredCells();
    ASSERT_EQ(cells.size(), 400u);
    EXPECT_EQ(cells[2 * 20 + 3], 4) << "the last cell, painted just before the compositor went";
}

// The compositor goes away while SDL starts on it (start() itself takes 50 ms), before there is
// a window: SDL then spins a processor for good in its start, where the program never polls
// again, or less often crashes.
// A SIGTERM must end the program all the same. No work has begun, so none can be lost.
TEST_F(EditorOnWayland, SigtermEndsAStartWhoseCompositorWent) {
    ChildProcess editor;
    ChildOptions options;
    options.folder = pictures.string();
    options.environment = {x.displaySetting(), "SDL_AUDIODRIVER=dummy", "XDG_STATE_HOME=" + windowState.string()};
    options.environment.insert(options.environment.end(), nested->environment.begin(), nested->environment.end());
    options.errors = (results / "stderr.txt").string();
    ASSERT_TRUE(editor.start({program()}, options));
    compositor.signal(SIGKILL);
    sleepFor(1);
    editor.signal(SIGTERM);
    EXPECT_TRUE(editor.waitForExit(10)) << "the program did not end within 10 seconds of SIGTERM";
}

// The yes/no question puts the pointer on its buttons. Wayland lets no program do that, and SDL
// would make it up by locking the user's pointer in the window for good.
TEST_F(EditorOnWayland, NeverLocksTheUsersPointer) {
    nested->environment.push_back("WAYLAND_DEBUG=client");
    WindowSession seen = run("shot splash\nkey space\nclick 50 60\nkey Escape\nshot question\ntype n\nshot back\n");
    EXPECT_NE(seen.errors.find("wl_pointer"), std::string::npos) << "the protocol trace is there";
    EXPECT_EQ(seen.errors.find("lock_pointer"), std::string::npos);
}

// A Wayland output of twice the pixels in each direction, 1000 × 640 of them: the frame must be
// drawn on its own pixels at the largest whole scale that fits them (3 ×, centred, 20-pixel bars
// around), not at the scale of the compositor's units stretched and blurred by the compositor,
// and the last pixel of a frame column must still give twice that column, though one
// compositor unit covers two pixels.
class EditorOnHiDpiWayland : public EditorOnWayland {
protected:
    EditorOnHiDpiWayland() { output = {500, 320, 2}; }
};

TEST_F(EditorOnHiDpiWayland, DrawsTheFrameOnTheOutputsOwnPixels) {
    // The "Ja" button begins at column 131: its last pixel of column 130 still asks.
    run("shot splash\nkey space\nclick 49 182 edge\nclick 50 60 edge\nshot painted\n"
        "key Escape\nclick 130 85 edge\nshot quit_still_asked\n");
}

// No display at all: the editor must not run invisibly on SDL's offscreen driver.
TEST(NoDisplay, EndsWithStatusOneAndSaysWhy) {
    fs::path errors = fs::temp_directory_path() / ("vorpel-no-display-" + std::to_string(getpid()) + ".txt");
    ChildOptions options;
    options.errors = errors.string();
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    auto start = std::chrono::steady_clock::now();
    int status = runToEnd({std::string(VORPEL_WINDOW_STAGE) + "/bin/vorpel"}, 5, options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(errors);
    EXPECT_EQ(status, 1);
    EXPECT_LT(seconds, 1.0);
    EXPECT_NE(text.str().find("Cannot open a window: no display"), std::string::npos) << text.str();
}

}  // namespace
