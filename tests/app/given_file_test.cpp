// SPDX-License-Identifier: MIT
// Files dropped on the window: taken by the main loop and opened as their choosers open them.
#include "app/given_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/start_up.h"
#include "core/codepage.h"
#include "core/png_codec.h"
#include "core/png_import.h"
#include "files/palette.h"
#include "harness/harness.h"
#include "platform/dropped_files.h"
#include "state/editor_state.h"

namespace fs = std::filesystem;

namespace {

// Writes small BSV, PAL, BIN, PNG and text files into a subfolder, drops them on the running
// editor and checks what it opens, asks or refuses. The calls to headless only queue steps of a
// script; nothing happens in the editor until runUntilScriptEnds(startUp) plays them, so checks
// between two drops have to go through headless::call, and only those on the final state can stand
// after the run. The helpers at the top build each file byte by byte, with words low byte first.
std::string word16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// The explicit length 5 keeps the zeros, at which a plain C string would end. For 12 by 7 the
// words are 88 (84 cells and 4 bytes of size), 96 (the width times eight) and 7.
std::string bsvFile(int w, int h) {
    return std::string("\xFD\0\0\0\0", 5) + word16(w * h + 4) + word16(w * 8) + word16(h) + std::string(w * h, '\x09');
}

// Unlike the BSV file, this one carries its own palette, 768 bytes of one level, and its width is
// stored unscaled: 6 by 5 gives 768 + 4 + 30 = 802 bytes.
std::string binFile(int w, int h, char level) {
    return std::string(768, level) + word16(w) + word16(h) + std::string(w * h, '\x03');
}

class DroppedFileTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        fs::create_directory("andet");
        writeFile("andet/hus.BSV", bsvFile(12, 7));
        writeFile("andet/hus.PAL", std::string(768, '\x21'));
        writeFile("andet/kat.BIN", binFile(6, 5, 20));
        writeFile("andet/noter.txt", "tekst");
        PictureCells bird = blankPicture(4, 3);
        // The last of 12 cells, which is (3, 2) in a picture 4 wide.
        bird.cells.back() = 5;
        std::vector<std::uint8_t> png = encodePng(pngOfPicture(bird, defaultPalette, true));
        writeFile("andet/fugl.png", std::string(png.begin(), png.end()));
        // The editor starts in the test's folder; a key ends the splash.
        headless::wait(0.1);
        headless::pressKey("x");
        headless::wait(0.5);
    }

    // An absolute path, as the editor's current folder changes once a picture has been opened.
    std::string inOther(const std::string& name) { return (fs::path(folder) / "andet" / name).string(); }

    void drop(const std::string& name) {
        headless::call([path = inOther(name)] { queueDroppedFile(path); });
        headless::wait(1);
    }
};

}  // namespace

TEST_F(DroppedFileTest, PicturesOpenAsChosenAndTheEditorWorksInTheirFolder) {
    drop("hus.BSV");
    headless::call([this] {
        EXPECT_EQ(state.work.picture.width, 12);
        EXPECT_EQ(state.work.picture.at(11, 6), 9);
        EXPECT_EQ(state.work.fileName, "hus     ");
        // As from its chooser: the PAL beside it is not read.
        EXPECT_EQ(state.work.palette, defaultPalette);
        EXPECT_EQ(fs::current_path(), fs::path(folder) / "andet");
    });
    drop("fugl.png");
    headless::call([] {
        EXPECT_EQ(state.work.picture.width, 4);
        EXPECT_EQ(state.work.picture.at(3, 2), 5);
        EXPECT_EQ(state.work.fileName, "fugl    ");
        EXPECT_EQ(state.work.file, "fugl.png");
    });
    drop("kat.BIN");
    runUntilScriptEnds(startUp);
    EXPECT_EQ(state.work.picture.width, 6);
    EXPECT_EQ(state.work.picture.at(5, 4), 3);
    EXPECT_EQ(state.work.fileName, "kat     ");
    EXPECT_EQ(state.work.palette[0], 20);
}

TEST_F(DroppedFileTest, UnsavedChangesAreAskedAbout) {
    // "n" comes first, while the picture of width 20 from the start is still there to be kept.
    for (std::string answer : {"n", "j"}) {
        headless::call([] { state.work.modifiedFlag = 'T'; });
        drop("hus.BSV");
        headless::pressKey(answer);
        headless::wait(1);
        // The answer is captured by value: the loop's string is gone when the script runs.
        headless::call([this, answer] {
            EXPECT_EQ(state.work.picture.width, answer == "j" ? 12 : 20) << answer;
            EXPECT_EQ(state.work.modifiedFlag, answer == "j" ? 'F' : 'T') << answer;
            EXPECT_EQ(fs::current_path(), answer == "j" ? fs::path(folder) / "andet" : fs::path(folder)) << answer;
        });
    }
    runUntilScriptEnds(startUp);
}

TEST_F(DroppedFileTest, APaletteLoadsFromWhereItLies) {
    drop("hus.PAL");
    runUntilScriptEnds(startUp);
    PaletteTable grey;
    grey.fill(0x21);
    EXPECT_EQ(state.work.palette, grey);
    EXPECT_EQ(headless::colourRegister(255)[2], 0x21);
    // A palette changes neither the picture's name nor the folder.
    EXPECT_EQ(state.work.fileName, cp865("Navnløs") + " ");
    EXPECT_EQ(fs::current_path(), fs::path(folder));
}

TEST_F(DroppedFileTest, OtherFilesAreRefusedWithAMessage) {
    drop("noter.txt");
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("dropped_file_refused")); });
    headless::wait(4);
    runUntilScriptEnds(startUp);
    EXPECT_EQ(state.work.picture.width, 20);
    EXPECT_EQ(fs::current_path(), fs::path(folder));
}
