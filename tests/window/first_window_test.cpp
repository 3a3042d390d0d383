// SPDX-License-Identifier: MIT
// The size the installed editor's window first opens at: the largest whole scale of the frame
// that fits the screen, less the frame a window manager puts round it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "window/child_process.h"
#include "window/x_session.h"

namespace fs = std::filesystem;

namespace {

struct FirstWindowCase {
    std::string name;
    int screenWidth, screenHeight;
    bool windowManager;  // its frame has a side of 1 pixel and a title bar (openbox)
    int width, height;   // the window's inside
};

void PrintTo(const FirstWindowCase& c, std::ostream* out) { *out << c.name; }

class FirstWindow : public ::testing::TestWithParam<FirstWindowCase> {
protected:
    void SetUp() override {
        std::string missing = XSession::missingPrograms();
        if (!missing.empty())
            GTEST_SKIP() << "SKIPPED: the window tests need " << missing << ", which this machine lacks";
        if (GetParam().windowManager && !XSession::windowManagerInstalled())
            GTEST_SKIP() << "SKIPPED: the case needs a window manager (openbox), which this machine lacks";
        scratch = fs::path(VORPEL_WINDOW_RESULTS) / ("first_window_" + GetParam().name);
        fs::remove_all(scratch);
        fs::create_directories(scratch / "x");
        fs::create_directories(scratch / "state");
        ASSERT_TRUE(fs::exists(program)) << program << " is not installed; ctest installs it first";
    }
    void TearDown() override {
        if (!HasFailure() && !IsSkipped()) fs::remove_all(scratch);
    }

    fs::path scratch;
    std::string program = std::string(VORPEL_WINDOW_STAGE) + "/bin/vorpel";
};

TEST_P(FirstWindow, IsTheLargestWholeScaleThatFitsWithItsFrame) {
    const FirstWindowCase& c = GetParam();
    XSession x;
    std::string trouble = x.start((scratch / "x").string(), c.screenWidth, c.screenHeight);
    ASSERT_TRUE(trouble.empty()) << trouble;
    if (c.windowManager) {
        ASSERT_TRUE(x.startWindowManager());
    }
    x.parkPointer();
    ChildProcess editor;
    ChildOptions options;
    options.folder = scratch.string();
    options.environment = {x.displaySetting(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0",
                           "XDG_STATE_HOME=" + (scratch / "state").string()};
    options.errors = (scratch / "stderr.txt").string();
    ASSERT_TRUE(editor.start({program}, options));
    unsigned long window = x.waitForWindow("Vorpel", 90, &editor);
    ASSERT_NE(window, 0ul) << x.describeWindows();

    // A window made smaller for its frame takes its size a moment after it shows.
    WindowImage image;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        sleepFor(0.05);
        ASSERT_TRUE(x.capture(window, image));
    } while ((image.width != c.width || image.height != c.height) && std::chrono::steady_clock::now() < until);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    editor.stop();
}

// 1920 × 1080 takes 5 × with or without a frame; 1280 × 1024 takes 4 × (1280 × 800) alone, but
// with a frame's sides round it only 3 ×.
INSTANTIATE_TEST_SUITE_P(Screens, FirstWindow,
                         ::testing::Values(FirstWindowCase{"FullHd", 1920, 1080, false, 1600, 1000},
                                           FirstWindowCase{"FullHdFramed", 1920, 1080, true, 1600, 1000},
                                           FirstWindowCase{"Sxga", 1280, 1024, false, 1280, 800},
                                           FirstWindowCase{"SxgaFramed", 1280, 1024, true, 960, 600},
                                           FirstWindowCase{"Small", 600, 350, false, 320, 200}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
