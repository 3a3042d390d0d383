// SPDX-License-Identifier: MIT
// The numbered frames of a picture's series through the main loop: PgDn and PgUp over gaps in the
// numbering and at the ends, the question before unsaved changes are dropped, and playback's
// frames in order on the virtual clock, the picture unchanged after it.
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "core/picture_formats.h"
#include "editor/mouse_script.h"
#include "files/file_test_support.h"
#include "files/picture_opens.h"
#include "platform/keys.h"

namespace {

const KeyCode pageDown = extendedKey(scanPageDown), pageUp = extendedKey(scanPageUp);

// A frame: a w × h BIN picture whose cell (n, 0) is colour n, for telling the frames apart.
void writeFrame(const std::string& name, int n, int w = 12, int h = 8) {
    PictureCells cells = blankPicture(w, h);
    cells.cells[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n);
    writeBinPicture(name, cells);
}

class FramesTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Frames 1, 2, 5 and 10 of the series "walk" (5 in other letters' case), with files of
        // other series and kinds between them.
        writeFrame("walk1.BIN", 1);
        writeFrame("walk2.BIN", 2, 9, 6);
        writeFrame("WALK5.bin", 5);
        writeFrame("walk10.BIN", 10, 14, 3);
        writeFrame("walker3.BIN", 3);
        writeFrame("walk.BIN", 4);
        writeFile("walk7.BSV", "not a frame of the BIN series");
        prepareEditor();
        headless::run([] { openPictureOfFolder("walk1.BIN"); });
    }

    // Queues a key and a check of the frame the work then is.
    void expectAfter(const KeyCode& key, const std::string& file, std::size_t tones) {
        headless::pressKey(key);
        headless::wait(0.5);
        headless::call([file, tones] {
            EXPECT_EQ(state.work.file, file);
            EXPECT_EQ(headless::tonesPlayed().size(), tones) << "after the step to " << file;
        });
    }
};

}  // namespace

TEST_F(FramesTest, PageKeysStepOverGapsAndStopAtTheEnds) {
    ASSERT_EQ(state.work.file, "walk1.BIN");
    expectAfter(pageDown, "walk2.BIN", 0);
    expectAfter(pageDown, "WALK5.bin", 0);
    expectAfter(pageDown, "walk10.BIN", 0);
    expectAfter(pageDown, "walk10.BIN", 1);  // the last frame: a tone and nothing else
    expectAfter(pageUp, "WALK5.bin", 1);
    expectAfter(pageUp, "walk2.BIN", 1);
    expectAfter(pageUp, "walk1.BIN", 1);
    expectAfter(pageUp, "walk1.BIN", 2);
    runUntilScriptEnds(mainLoop);
    EXPECT_EQ(state.work.picture.width, 12);
    EXPECT_EQ(state.work.picture.at(1, 0), 1);
    EXPECT_EQ(state.work.fileName, "walk1   ");
    EXPECT_EQ(state.work.modifiedFlag, 'F');
}

TEST_F(FramesTest, UnsavedChangesAreAskedAboutFirst) {
    headless::run([] { state.work.modifiedFlag = 'T'; });
    headless::pressKey(pageDown);
    headless::wait(0.5);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("frames_unsaved_question")); });
    headless::pressKey("n");
    headless::wait(0.5);
    headless::call([] { EXPECT_EQ(state.work.file, "walk1.BIN"); });
    headless::pressKey(pageDown);
    headless::wait(0.5);
    headless::pressKey("j");
    headless::wait(0.5);
    runUntilScriptEnds(mainLoop);
    EXPECT_EQ(state.work.file, "walk2.BIN");
    EXPECT_EQ(state.work.picture.width, 9);
}

TEST_F(FramesTest, APictureOfNoNumberedFileSaysSo) {
    headless::run([] { openPictureOfFolder("walk.BIN"); });
    for (const KeyCode& key : {pageDown, pageUp, KeyCode("a")}) {
        headless::pressKey(key);
        headless::wait(0.5);
        headless::call([] { EXPECT_TRUE(screenMatchesGolden("frames_not_numbered")); });
        headless::wait(2);
    }
    runUntilScriptEnds(mainLoop);
    EXPECT_EQ(state.work.file, "walk.BIN");
    EXPECT_TRUE(headless::tonesPlayed().empty());
}

// Frame k is due k / 8 s after the start, so a look in the middle of each eighth sees frame k.
TEST_F(FramesTest, PlaybackShowsTheFramesInOrderLoopingWithTheWorkAsItIs) {
    headless::run([] {
        state.work.picture.at(0, 0) = 77;  // not saved: the work plays as it is
        drawAllCells();
        state.work.modifiedFlag = 'T';
    });
    std::vector<std::uint8_t> before;
    headless::call([&] { before = headless::screenPixels(); });
    // The pixel at (205 + n, 25) is colour n in frame n alone; beyond a frame's width the box
    // shows the preview's background.
    const int order[] = {1, 2, 5, 10, 1, 2};
    auto widthOf = [](int frame) { return frame == 2 ? 9 : frame == 10 ? 14 : 12; };
    headless::pressKey("a");
    headless::wait(0.0625);
    for (int frame : order) {
        headless::call([frame, widthOf] {
            for (int n : {1, 2, 5, 10})
                EXPECT_EQ(getPixel(previewOrigin.x + n, previewOrigin.y), n >= widthOf(frame) ? 30
                                                                          : n == frame        ? n
                                                                                              : 0)
                    << "frame " << frame << ", pixel of frame " << n;
            EXPECT_EQ(getPixel(previewOrigin.x, previewOrigin.y), frame == 1 ? 77 : 0);
        });
        headless::wait(0.125);
    }
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("playback_frame_2")); });
    headless::wait(0.06);
    headless::pressKey("o");  // ends the playback and is not acted on
    headless::wait(0.5);
    headless::call([&] { EXPECT_EQ(headless::screenPixels(), before); });
    runUntilScriptEnds(mainLoop);
    EXPECT_FALSE(state.modes.onionSkin);
    EXPECT_EQ(state.work.picture.width, 12);
    EXPECT_EQ(state.work.picture.at(0, 0), 77);
    EXPECT_EQ(state.work.picture.at(1, 0), 1);
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_EQ(state.work.file, "walk1.BIN");
}

TEST_F(FramesTest, PlaybackFollowsTheRateAndAClickEndsItWithoutPainting) {
    headless::run([] { state.frames.framesPerSecond = 2; });
    headless::pressKey("a");
    headless::wait(0.75);  // the second frame of four, each half a second
    headless::call([] { EXPECT_EQ(getPixel(previewOrigin.x + 2, previewOrigin.y), 2); });
    clickAt(driverXOfCell(3), yOfCell(3));
    headless::wait(0.5);
    runUntilScriptEnds(mainLoop);
    EXPECT_EQ(state.work.picture.at(3, 3), 0);
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_EQ(getPixel(previewOrigin.x + 1, previewOrigin.y), 1) << "the preview shows the picture again";
}
