// SPDX-License-Identifier: MIT
// The recovery file with the installed editor in a real window: painted work survives a SIGKILL,
// the next start asks and gives it back pixel for pixel or sets it aside, a lost display (X or
// Wayland) ends the editor with the work written, and without a display the editor says so and
// ends; on Wayland also the frame on a high-DPI output.
#include "window/recovery_window.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace recovery_window;

namespace {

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
    EXPECT_NE(text.str().find("Kan ikke åbne et vindue: ingen skærm"), std::string::npos) << text.str();
}

}  // namespace
