// SPDX-License-Identifier: MIT
// The test harness: a fresh program and platform for each test, scripted runs through the
// headless back end, and golden images of the screen.
#include "harness/harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/start_up.h"
#include "core/screen_layout.h"
#include "files/palette.h"
#include "platform/text.h"

namespace fs = std::filesystem;

// Gives each test a process-wide editor state and headless platform reset to their starting point,
// plus a working folder that later becomes the current directory, so tests can use bare file
// names. The prepare functions then bring the screen up inside a headless run, and the run helpers
// check how a scripted body ended, with describe wording the failure. Golden comparison reads the
// finished screen and matches pixels and palette against a stored image, or one preloaded earlier
// in the same process. Set-up has to come first, because everything else works on the state it
// resets.
void HeadlessTest::SetUp() {
    headless::reset();
    headless::setDataFolder(VORPEL_TEST_DATA_DIR);
    state = EditorState{};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests have slashes in their names, so Frames/CropTest with case Inner gives
    // nested folders; create_directories makes the whole chain. The process id keeps parallel runs
    // apart.
    fs::path dir = fs::temp_directory_path() / "vorpel-tests" /
                   (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    folder = dir.string();
    fs::current_path(dir);
    // The user's own settings file stays out of the tests: they start with none.
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
}

void HeadlessTest::TearDown() {
    // Step out first, so that the folder being removed is not the current directory.
    fs::current_path(fs::temp_directory_path());
    // A failed test keeps its folder for inspection. A fixture that mounts something inside must
    // unmount it before calling this, as PowerCutTest does, or the removal would descend into the
    // mount.
    if (!HasFailure()) fs::remove_all(folder);
}

void prepareEditor() {
    auto outcome = headless::run([] {
        prepareStartUp();
        openEditorScreen();
    });
    // A failed ASSERT leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
}

void prepareBlankScreen() {
    auto outcome = headless::run([] {
        initialiseState();
        setGraphicsMode();
        loadPalette("");
        loadFont();
    });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
}

void chooseFromMenu(int m, int item) {
    // A click within the title's letters, and one on the item's text row in the column where the
    // opened menu puts the pointer.
    PointerPoint title{2 * (menuLeft(m) + 10), 5};
    PointerPoint itemAt{menuPointerStart(m).x, menuItemText(m, item).y};
    // Each point gets a move, a press and a release, each followed by a wait so the program can
    // see them as separate states. With the last pause, one choice takes 2 × 0.3 + 0.2 = 0.8 of
    // scripted time.
    for (PointerPoint at : {title, itemAt}) {
        headless::moveMouse(at.x, at.y);
        headless::wait(0.1);
        headless::moveMouse(at.x, at.y, true);
        headless::wait(0.1);
        headless::moveMouse(at.x, at.y);
        headless::wait(0.1);
    }
    headless::wait(0.2);
}

std::string describe(const headless::Outcome& outcome) {
    switch (outcome.ending) {
        case headless::Ending::returned: return "the body returned";
        case headless::Ending::exited: return "the program ended with status " + std::to_string(outcome.status);
        case headless::Ending::failed: return "the program failed: " + outcome.message;
        case headless::Ending::scriptRanDry:
            return "the script ran dry while the program waited in " + outcome.waitingIn;
    }
    return "?";
}

headless::Outcome runExpecting(headless::Ending ending, const std::function<void()>& body) {
    headless::Outcome outcome = headless::run(body);
    // EXPECT rather than ASSERT, so the outcome is still returned after a mismatch.
    EXPECT_EQ(outcome.ending, ending) << describe(outcome);
    return outcome;
}

void runUntilScriptEnds(const std::function<void()>& body) { runExpecting(headless::Ending::scriptRanDry, body); }

namespace {

// Lives until the process ends and is not cleared between tests.
std::map<std::string, headless::IndexedImage>& preloadedGoldens() {
    static std::map<std::string, headless::IndexedImage> goldens;
    return goldens;
}

}  // namespace

void preloadGolden(const std::string& name) {
    headless::IndexedImage golden;
    // A failed read is passed over here; screenMatchesGolden then tries the file itself and
    // reports it if missing.
    if (headless::readPng(std::string(VORPEL_GOLDEN_DIR) + "/" + name + ".png", golden))
        preloadedGoldens()[name] = golden;
}

::testing::AssertionResult screenMatchesGolden(const std::string& name) {
    headless::IndexedImage actual = headless::screenImage();
    std::string goldenPath = std::string(VORPEL_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("VORPEL_UPDATE_GOLDEN");
    // Only the exact value 1 switches to writing, and then nothing is compared.
    if (update && std::string(update) == "1") {
        fs::create_directories(VORPEL_GOLDEN_DIR);
        if (!headless::writePng(goldenPath, actual))
            return ::testing::AssertionFailure() << "cannot write " << goldenPath;
        return ::testing::AssertionSuccess();
    }
    headless::IndexedImage golden;
    if (auto kept = preloadedGoldens().find(name); kept != preloadedGoldens().end())
        golden = kept->second;
    else if (!headless::readPng(goldenPath, golden))
        return ::testing::AssertionFailure()
               << "no golden image " << goldenPath << " (run with VORPEL_UPDATE_GOLDEN=1 to make it)";
    // Must precede the loop, which indexes both images with the same i.
    if (golden.width != actual.width || golden.height != actual.height)
        return ::testing::AssertionFailure() << "golden image " << name << " has another size";
    int differing = 0, firstX = -1, firstY = -1;
    // Three palette entries: 0 black, 1 red for a differing pixel, 2 dark grey for a matching
    // pixel that is not 0, giving faint context.
    headless::IndexedImage diff{actual.width,
                                actual.height,
                                std::vector<std::uint8_t>(actual.pixels.size(), 0),
                                {0, 0, 0, 255, 0, 0, 60, 60, 60}};
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        if (actual.pixels[i] != golden.pixels[i]) {
            diff.pixels[i] = 1;
            // The old count is tested, so only the first mismatch sets the position. On a 320-wide
            // screen, i = 645 gives (5, 2).
            if (differing++ == 0) {
                firstX = static_cast<int>(i % actual.width);
                firstY = static_cast<int>(i / actual.width);
            }
        } else if (actual.pixels[i] != 0) {
            diff.pixels[i] = 2;
        }
    }
    // Equal indexes can still show other colours, so the palette alone can fail the comparison;
    // the diff picture then has no red.
    bool paletteDiffers = golden.palette != actual.palette;
    if (differing == 0 && !paletteDiffers) return ::testing::AssertionSuccess();
    fs::create_directories(VORPEL_TEST_OUTPUT_DIR);
    std::string base = std::string(VORPEL_TEST_OUTPUT_DIR) + "/" + name;
    headless::writePng(base + ".actual.png", actual);
    headless::writePng(base + ".diff.png", diff);
    auto failure = ::testing::AssertionFailure();
    failure << "screen differs from golden image " << name << ": " << differing << " pixels";
    if (differing) failure << ", the first at (" << firstX << ", " << firstY << ")";
    if (paletteDiffers) failure << "; the colour registers differ";
    failure << "; see " << base << ".actual.png and .diff.png";
    return failure;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces any earlier content; the stream's destructor flushes and closes the file on return.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}
