// SPDX-License-Identifier: MIT
// The installed editor in a real window on a disk that holds up every sync (a preloaded fsync
// that waits first), and with a standard output nobody reads: a SIGTERM ends it within three seconds while
// the recovery file's sync hangs, a save of the user's under way is let finish first, and a
// closed output changes nothing of the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/display.h"
#include "window/child_process.h"
#include "window/x_session.h"

namespace fs = std::filesystem;

namespace {

constexpr char exitLine[] = "VORPEL Version " VORPEL_VERSION " - Vorpel, 2026\n";

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class EditorOnASlowDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing = XSession::missingPrograms();
        if (!missing.empty()) GTEST_SKIP() << "SKIPPED: the window tests need " << missing;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        results = fs::path(VORPEL_WINDOW_RESULTS) / (std::string("slow-disk-") + info->name());
        fs::remove_all(results);
        fs::create_directories(results / "pictures");
        ASSERT_TRUE(fs::exists(program)) << program << " is not installed; ctest installs it first";
        std::string trouble = x.start((results / "x").string());
        ASSERT_TRUE(trouble.empty()) << trouble;
    }
    void TearDown() override {
        editor.stop();
        if (!HasFailure() && !IsSkipped()) fs::remove_all(results);
    }

    // Starts the editor with every sync taking that long more, and waits for its window; `output`
    // is where its standard output goes.
    void start(double syncSeconds, const std::string& output, int keep = -1) {
        ChildOptions options;
        options.folder = (results / "pictures").string();
        // The preloaded library comes before a sanitizer build's own, which minds only leaks the
        // window system's libraries leave and the order of the libraries.
        options.environment = {x.displaySetting(),
                               "SDL_AUDIODRIVER=dummy",
                               "XDG_STATE_HOME=" + (results / "state").string(),
                               "LD_PRELOAD=" VORPEL_SLOW_SYNC,
                               "VORPEL_TEST_SYNC_SECONDS=" + std::to_string(syncSeconds),
                               "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"};
        options.output = output;
        options.errors = (results / "stderr.txt").string();
        options.keepDescriptor = keep;
        ASSERT_TRUE(editor.start({program}, options));
        window = x.waitForWindow("Vorpel", 90, &editor);
        ASSERT_NE(window, 0u) << "no window; see " << options.errors;
        ASSERT_TRUE(x.focus(window));
        WindowImage image;
        ASSERT_TRUE(x.capture(window, image));
        ASSERT_TRUE(x.origin(window, originX, originY));
        scale = std::min(image.width / screenWidth, image.height / screenHeight);
        left = (image.width - screenWidth * scale) / 2;
        top = (image.height - screenHeight * scale) / 2;
        // Past the splash.
        sleepFor(1);
        key("space");
        sleepFor(0.5);
    }

    void key(const std::string& name) { ASSERT_TRUE(x.xdotool({"key", name})); }

    // A click of the left button on a pixel of the frame.
    void click(int frameX, int frameY) {
        int screenX = originX + left + frameX * scale + scale / 2, screenY = originY + top + frameY * scale + scale / 2;
        ASSERT_TRUE(x.xdotool({"mousemove", std::to_string(screenX), std::to_string(screenY), "click", "1"}));
        sleepFor(0.2);
    }

    // Sends SIGTERM to the editor; the seconds until it has ended, or -1 if it did not within 20.
    double endWithSigterm() {
        auto start = std::chrono::steady_clock::now();
        editor.signal(SIGTERM);
        if (!editor.waitForExit(20)) return -1;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    XSession x;
    ChildProcess editor;
    fs::path results;
    std::string program = std::string(VORPEL_WINDOW_STAGE) + "/bin/vorpel";
    unsigned long window = 0;
    int originX = 0, originY = 0, scale = 1, left = 0, top = 0;
};

}  // namespace

// Painting starts a write of the recovery file whose sync the disk holds up for 20 seconds. The
// program's own end waits for that write, so the watchdog must end it: a save in the background
// holds up nothing.
TEST_F(EditorOnASlowDisk, SigtermEndsItWithinThreeSecondsWhileTheRecoveryFilesSyncHangs) {
    start(20, (results / "stdout.txt").string());
    click(49, 182);  // colour 4
    click(50, 60);
    sleepFor(1.5);  // the recovery file's write has begun
    double seconds = endWithSigterm();
    ASSERT_GE(seconds, 0) << "still running 20 s after SIGTERM";
    EXPECT_LT(seconds, 3.0);
    EXPECT_EQ(editor.status(), 0);
    EXPECT_EQ(contentsOf(results / "stdout.txt"), exitLine);
}

// A save whose three syncs (the picture, the palette, the folder) take 1.5 s each is under way
// when SIGTERM comes: the end waits for it, and both files are whole on the disk.
TEST_F(EditorOnASlowDisk, SigtermLetsASaveUnderWayFinish) {
    start(1.5, (results / "stdout.txt").string());
    click(49, 182);
    click(50, 60);
    key("F5");
    sleepFor(0.5);
    // The field holds the picture's name, "Navnløs".
    for (int i = 0; i < 7; ++i) key("BackSpace");
    ASSERT_TRUE(x.xdotool({"type", "--delay", "100", "hus"}));
    key("Return");
    sleepFor(0.5);
    double seconds = endWithSigterm();
    ASSERT_GE(seconds, 0) << "still running 20 s after SIGTERM";
    EXPECT_GT(seconds, 2.5) << "the save cannot have finished yet";
    EXPECT_LT(seconds, 10.5);
    EXPECT_EQ(editor.status(), 0);
    fs::path pictures = results / "pictures";
    EXPECT_EQ(fs::file_size(pictures / "hus.PAL"), 768u);
    EXPECT_EQ(contentsOf(pictures / "hus.BSV").size(), 20u * 20u + 11u);
}

// Standard output is a pipe whose reader has gone (a terminal closed, a pipeline ended): the exit
// line cannot go out, and the end is SIGTERM's all the same, status 0, not SIGPIPE's.
TEST_F(EditorOnASlowDisk, SigtermWithANobodyReadsOutputEndsWithStatusZero) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    start(0, "/dev/fd/" + std::to_string(pipeEnds[1]), pipeEnds[1]);
    close(pipeEnds[1]);
    close(pipeEnds[0]);
    double seconds = endWithSigterm();
    ASSERT_GE(seconds, 0) << "still running 20 s after SIGTERM";
    EXPECT_EQ(editor.status(), 0);
}
