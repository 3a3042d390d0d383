// SPDX-License-Identifier: MIT
// A PNG with the installed editor in a real window: named on the command line it opens, a cell
// painted and F9 save it back, and the file libpng reads holds the change and nothing else; every
// shot equals the headless run's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/palette_table.h"
#include "files/png_test_support.h"
#include "window/headless_run.h"
#include "window/scenario.h"
#include "window/window_run.h"
#include "window/x_session.h"

namespace fs = std::filesystem;

namespace {

fs::path freshFolder(const fs::path& path) {
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

// The 10 × 10 picture's canvas: cells of 5 pixels from (65, 73); cell (3, 4) is painted in colour 4.
constexpr char paintAndSave[] = R"(
shot splash
key space
shot opened
click 49 182
click 82 95
key F9
shot name_asked
key Return
shot saved
key space
shot back
)";

// An indexed PNG of a 6-bit palette with entry 0 transparent, as F9 itself writes them: index
// (x + y) % 7 at each pixel, 0 along the diagonal's neighbours included.
pngtest::Bytes bird(const PaletteTable& palette) {
    pngtest::Bytes indices;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) indices.push_back(static_cast<std::uint8_t>((x + y) % 7));
    return pngtest::indexedPng(10, 10, indices, pngtest::widened(palette, 16), {0});
}

class PngInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing = XSession::missingPrograms();
        if (!missing.empty()) GTEST_SKIP() << "SKIPPED: the window tests need " << missing;
        results = freshFolder(fs::path(VORPEL_WINDOW_RESULTS) / "png-file");
        ASSERT_TRUE(fs::exists(program())) << program() << " is not installed; ctest installs it first";
        std::string trouble = x.start(freshFolder(results / "x").string());
        ASSERT_TRUE(trouble.empty()) << trouble;
    }
    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        if (!HasFailure() && !IsSkipped()) fs::remove_all(results);
    }

    static std::string program() { return std::string(VORPEL_WINDOW_STAGE) + "/bin/vorpel"; }

    // A folder with the picture in it.
    fs::path folderWithBird(const std::string& name) {
        fs::path folder = freshFolder(results / name);
        pngtest::Bytes png = bird(palette);
        std::ofstream(folder / "fugl.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return folder;
    }

    XSession x;
    fs::path results;
    PaletteTable palette = [] {
        PaletteTable p = defaultPalette;
        for (int i = 0; i < 48; ++i) p[i] = static_cast<std::uint8_t>((i * 11) % 64);
        return p;
    }();
};

}  // namespace

TEST_F(PngInWindow, APngGivenOnTheCommandLineIsPaintedAndSavedWithF9) {
    ParsedScenario parsed = parseScenario("png", paintAndSave);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    fs::path headlessFolder = folderWithBird("headless"), windowFolder = folderWithBird("window");
    fs::current_path(headlessFolder);
    HeadlessSession expected =
        runHeadless(parsed.scenario, std::string(VORPEL_WINDOW_STAGE) + "/share/vorpel", "", "fugl.png");
    fs::current_path(results);
    WindowRunSetup setup;
    setup.program = program();
    setup.folder = windowFolder.string();
    setup.results = results.string();
    setup.stateFolder = freshFolder(results / "state").string();
    setup.arguments = {"fugl.png"};
    WindowSession seen = runInWindow(parsed.scenario, expected.frames, x, setup);
    ASSERT_TRUE(seen.failure.empty()) << seen.failure << "\nstandard error:\n" << seen.errors;
    ASSERT_EQ(seen.shots.size(), expected.frames.size());
    for (const ShotResult& shot : seen.shots)
        EXPECT_TRUE(shot.matched) << "shot " << shot.name << ": " << shot.differing << " pixels differ, " << shot.where
                                  << "; see " << shot.pictures << ".diff.png";

    pngtest::IndexedFile saved = pngtest::readIndexed((windowFolder / "fugl.png").string());
    ASSERT_TRUE(saved.read) << "libpng reads the saved file";
    ASSERT_EQ(saved.width, 10);
    ASSERT_EQ(saved.height, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(saved.indices[static_cast<std::size_t>(y) * 10 + x], x == 3 && y == 4 ? 4 : (x + y) % 7)
                << "pixel (" << x << ", " << y << ")";
    EXPECT_EQ(std::vector<Rgb8>(saved.palette.begin(), saved.palette.begin() + 16), pngtest::widened(palette, 16));
    EXPECT_EQ(saved.alphas, pngtest::Bytes{0});
    std::ifstream headlessFile(headlessFolder / "fugl.png", std::ios::binary),
        windowFile(windowFolder / "fugl.png", std::ios::binary);
    EXPECT_TRUE(
        std::equal(std::istreambuf_iterator<char>(headlessFile), {}, std::istreambuf_iterator<char>(windowFile), {}))
        << "the window's file is the headless run's";
}
