// SPDX-License-Identifier: MIT
// The splash picture: how long it stays, what ends it, and what it leaves on the screen.
#include "app/splash.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "files/palette.h"
#include "harness/harness.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/failure_report.h"
#include "state/editor_state.h"

namespace {

std::string memoryImageFile(const std::vector<std::uint8_t>& data, std::size_t length) {
    std::string bytes = {
        '\xFD', '\x00', '\xA0', '\x00', '\x00', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
    bytes.append(data.begin(), data.end());
    return bytes;
}

// A splash of its own in the working folder, where the program looks first, with a data folder
// that holds nothing, so a test sees exactly the files it wrote.
class SplashTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::filesystem::create_directory("nothing-installed");
        headless::setDataFolder(folder + "/nothing-installed");
        picture.resize(64000);
        for (std::size_t k = 0; k < picture.size(); ++k)
            picture[k] = static_cast<std::uint8_t>(1 + (k * 7 + k / 320) % 250);
        for (int i = 0; i < 768; ++i) palette.push_back(static_cast<std::uint8_t>((i * 5 + 11) % 64));
        writePicture(picture);
        writePalette(palette);
    }

    void writePicture(const std::vector<std::uint8_t>& data) {
        writeFile("vorpel.bsv", memoryImageFile(data, data.size()));
    }
    void writePalette(const std::vector<std::uint8_t>& bytes) {
        writeFile("vorpel.PAL", std::string(bytes.begin(), bytes.end()));
    }

    // Whether every colour register holds the palette file's entry, or 0 past a short file's end.
    ::testing::AssertionResult registersShow(const std::vector<std::uint8_t>& bytes) {
        for (int i = 0; i < 768; ++i) {
            std::uint8_t expected = i < static_cast<int>(bytes.size()) ? bytes[i] : 0;
            if (headless::colourRegister(i / 3)[i % 3] != expected)
                return ::testing::AssertionFailure()
                       << "register component " << i << " is " << int(headless::colourRegister(i / 3)[i % 3])
                       << ", not " << int(expected);
        }
        return ::testing::AssertionSuccess();
    }

    // The splash as start-up shows it, right after the graphics screen opened.
    static void runSplash() {
        setGraphicsMode();
        showSplash("vorpel.bsv");
    }

    std::vector<std::uint8_t> picture;
    std::vector<std::uint8_t> palette;
};

TEST_F(SplashTest, LastsThreeSecondsFromWhenItsColoursAppear) {
    double shownAt = -1;
    // The first poll comes right after the colours were set, when the wait begins.
    headless::call([&] {
        shownAt = headless::now();
        EXPECT_TRUE(registersShow(palette));
        EXPECT_EQ(headless::screenPixels(), picture);
    });
    headless::wait(2.9);
    headless::call([&] { EXPECT_TRUE(registersShow(palette)) << "still showing just before 3 seconds"; });
    runExpecting(headless::Ending::returned, runSplash);
    EXPECT_NEAR(headless::now() - shownAt, 3.0, 0.01);
    EXPECT_EQ(headless::screenPixels(), picture);
    EXPECT_TRUE(registersShow(palette));
    EXPECT_EQ(std::vector<std::uint8_t>(state.work.palette.begin(), state.work.palette.end()), palette);
}

TEST_F(SplashTest, KeyEndsItAtOnceAndIsTakenOut) {
    double start = headless::now();
    headless::wait(1.0);
    headless::pressKey("x");
    runExpecting(headless::Ending::returned, runSplash);
    EXPECT_NEAR(headless::now() - start, 1.0, 0.01);
    EXPECT_FALSE(keyWaiting());
}

TEST_F(SplashTest, KeyTypedBeforeItIsDiscardedAndDoesNotShortenIt) {
    double start = headless::now();
    headless::pressKey("x");
    runExpecting(headless::Ending::returned, runSplash);
    EXPECT_NEAR(headless::now() - start, 3.0, 0.01);
    EXPECT_FALSE(keyWaiting());
}

TEST_F(SplashTest, ButtonHeldAtTheStartEndsItAtTheFirstPass) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left button" : "right button");
        headless::reset();
        headless::setDataFolder(folder + "/nothing-installed");
        double start = headless::now();
        headless::moveMouse(100, 100, left, !left);
        runExpecting(headless::Ending::returned, runSplash);
        EXPECT_LT(headless::now() - start, 0.01);
    }
}

TEST_F(SplashTest, NeitherTheEndingKeyNorAnEarlierOneReachesTheEditor) {
    // "+" would step the current colour in the editor. The first is typed before the splash and
    // must be flushed; the second ends the splash and must be taken by it.
    headless::setDataFolder(VORPEL_TEST_DATA_DIR);  // for the icon sheet
    headless::pressKey("+");
    headless::wait(0.5);
    headless::pressKey("+");
    runUntilScriptEnds(startUp);
    EXPECT_EQ(state.paint.currentColour, 0);
    EXPECT_FALSE(keyWaiting());
}

TEST_F(SplashTest, HalfHeightPictureFillsTheUpperRowsAndLeavesColourZeroBelow) {
    std::vector<std::uint8_t> upper(picture.begin(), picture.begin() + 32000);
    writePicture(upper);
    palette[0] = 10, palette[1] = 20, palette[2] = 30;
    writePalette(palette);
    headless::wait(0.1);
    headless::pressKey("x");
    runExpecting(headless::Ending::returned, [] {
        setGraphicsMode();
        fillBox(0, 0, 319, 199, 77);  // whatever was there before must not show through
        showSplash("vorpel.bsv");
    });
    std::vector<std::uint8_t> expected = upper;
    expected.resize(64000, 0);
    EXPECT_EQ(headless::screenPixels(), expected);
    EXPECT_EQ(headless::colourRegister(0), (std::array<std::uint8_t, 3>{10, 20, 30}));
}

TEST_F(SplashTest, EndsWhenTheClockPassesMidnight) {
    headless::setClock(86399.0);
    runExpecting(headless::Ending::returned, runSplash);
    EXPECT_NEAR(headless::now() - 86399.0, 3.0, 0.02);
}

TEST_F(SplashTest, ShortPaletteFileLeavesTheMissingEntriesBlack) {
    std::vector<std::uint8_t> shortPalette(palette.begin(), palette.begin() + 300);
    writePalette(shortPalette);
    headless::wait(1.0);
    headless::call([&] { EXPECT_TRUE(registersShow(shortPalette)); });
    runExpecting(headless::Ending::returned, [] {
        setGraphicsMode();
        loadPalette("");  // a table full of colours beforehand
        showSplash("vorpel.bsv");
    });
    std::vector<std::uint8_t> expected = shortPalette;
    expected.resize(768, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(state.work.palette.begin(), state.work.palette.end()), expected);
}

struct BadSplash {
    const char* name;
    bool picturePresent;
    std::size_t pictureBytes;
    std::size_t lengthField;
    bool palettePresent;
    const char* message;
    const char* report;  // the golden image of the report the window then shows
};

// The window shows the report over what the failure left, in the built-in font and readable
// colours, though the font is not loaded yet and every colour is black.
TEST_F(SplashTest, MissingOrBadFilesEndTheProgramWithTheScreenOpenAndBlack) {
    const BadSplash cases[] = {
        {"no picture", false, 0, 0, true, "File not found", "failure_report_not_found"},
        {"no palette", true, 64000, 64000, false, "File not found", "failure_report_not_found"},
        {"picture shorter than its length", true, 1000, 64000, true, "Bad file mode", "failure_report_bad_mode"},
        {"picture longer than the screen", true, 64001, 64001, true, "Bad file mode", "failure_report_bad_mode"},
    };
    for (const BadSplash& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        headless::setDataFolder(folder + "/nothing-installed");
        std::filesystem::remove("vorpel.bsv");
        std::filesystem::remove("vorpel.PAL");
        std::vector<std::uint8_t> data(c.pictureBytes, 9);
        if (c.picturePresent) writeFile("vorpel.bsv", memoryImageFile(data, c.lengthField));
        if (c.palettePresent) writePalette(palette);
        auto outcome = runExpecting(headless::Ending::failed, runSplash);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_TRUE(headless::graphicsOpen());
        EXPECT_TRUE(registersShow({})) << "every colour is black";
        if (!c.palettePresent) {
            EXPECT_EQ(headless::screenPixels(), data) << "the picture is there, in black";
        }
        headless::wait(0);
        runExpecting(headless::Ending::returned, [&] { drawFailureReport(outcome.message); });
        EXPECT_TRUE(screenMatchesGolden(c.report));
    }
}

}  // namespace
