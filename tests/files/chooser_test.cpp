// SPDX-License-Identifier: MIT
// The file choosers: their keys, the BSV preview's checks, deletion and the tiled view.
#include "files/chooser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "core/codepage.h"
#include "core/screen_layout.h"
#include "files/file_test_support.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// Runs the file choosers on scripted keys and checks the name they return, what they draw and
// which files are left. A test writes its files, queues waits, keys and checks, and only then
// starts the chooser, which takes them in that order. The helper choose does this for a plain list
// of keys; tests that look at the screen between two keys build the script themselves. Pictures
// are filled with colour 3, which the pixel checks look for.
class ChooserTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }

    // Runs a chooser on a script of keys, each after a pause, and returns its result.
    std::string choose(ChosenFile (*chooser)(std::string_view), std::string_view kind,
                       const std::vector<KeyCode>& keys) {
        for (const KeyCode& key : keys) {
            // The pause gives the chooser time to act on one key before the next arrives.
            headless::wait(0.2);
            headless::pressKey(key);
        }
        // A chooser that is left without a choice returns an empty name, so this start value tells
        // that apart from a chooser that never returned.
        std::string result = "(none)";
        auto outcome = headless::run([&] { result = chooser(kind).name; });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        return result;
    }
};

// A valid BSV picture of w × h.
std::string pictureFile(int w, int h, int extra = 0) {
    // The length leaves out the extra bytes, so a file with extra = 4 is longer than its own field
    // says: 20 × 20 gives the field 404 in a file of 415 bytes.
    int length = w * h + 4;
    // The width word takes two bytes, as 101 × 8 = 808 needs, but the height has only its low byte
    // here, so h must stay below 256.
    std::string file = bytesOf({0xFD, 0, 0, 0, 0, length & 0xFF, length >> 8, (w * 8) & 0xFF, (w * 8) >> 8, h, 0});
    file.append(static_cast<std::size_t>(w * h + extra), '\x03');
    return file;
}

const KeyCode enter = "\r", escape = "\x1b";
const KeyCode pageDown = extendedKey(scanPageDown), pageUp = extendedKey(scanPageUp), end = extendedKey(scanEnd),
              home = extendedKey(scanHome), up = extendedKey(scanUp), down = extendedKey(scanDown);

}  // namespace

// The keys leave out the final Enter, which the test adds. The chosen name is in lower case
// although the files are written with a .BIN ending, since the chooser returns it so.
struct KeyCase {
    const char* what;
    std::vector<KeyCode> keys;
    std::string chosen;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class ChooserKeysTest : public ChooserTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ChooserKeysTest, KeysMoveTheSelection) {
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"})
        writeFile(std::string(name) + ".BIN", "");
    std::vector<KeyCode> keys = GetParam().keys;
    keys.push_back(enter);
    EXPECT_EQ(choose(chooseFile, "BIN", keys), GetParam().chosen);
}

// A page is five names: Page Down goes from a to f, and three of them would reach the sixteenth
// name but stop at l, the twelfth. Page Up from b stops at a in the same way. A letter that begins
// no name leaves the selection where it was, so z after c still gives c.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChooserKeysTest,
    ::testing::Values(KeyCase{"enter", {}, "a.bin"}, KeyCase{"end", {end}, "l.bin"},
                      KeyCase{"home_after_end", {end, home}, "a.bin"}, KeyCase{"page_down", {pageDown}, "f.bin"},
                      KeyCase{"page_down_past_the_end", {pageDown, pageDown, pageDown}, "l.bin"},
                      KeyCase{"page_up_past_the_top", {down, pageUp}, "a.bin"}, KeyCase{"up_at_the_top", {up}, "a.bin"},
                      KeyCase{"down_twice", {down, down}, "c.bin"},
                      KeyCase{"alt_f9_acts_as_down", {extendedKey(scanAltF9)}, "b.bin"},
                      KeyCase{"search_by_letter", {"G"}, "g.bin"}, KeyCase{"search_lower_case", {"k"}, "k.bin"},
                      KeyCase{"search_without_match", {"c", "z"}, "c.bin"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ChooserTest, EscapeGivesNothingAndEnterSetsTheFileName) {
    writeFile("abc.PAL", "");
    std::string nameBefore = state.work.fileName;
    // The cancelled choice has to come first: the Enter further down changes the file name, and
    // the check for an unchanged one would then show nothing.
    EXPECT_EQ(choose(chooseFile, "PAL", {escape}), "");
    EXPECT_EQ(state.work.fileName, nameBefore);
    EXPECT_EQ(choose(chooseFile, "PAL", {enter}), "abc.pal");
    EXPECT_EQ(state.work.fileName, "abc     ");
}

TEST_F(ChooserTest, TwelveNamesScrollTheRows) {
    for (char c = 'a'; c <= 'l'; ++c) writeFile(std::string(1, c) + ".BSV", pictureFile(2, 2));
    // The selection starts at a, so eleven steps down reach l, the twelfth name.
    std::vector<KeyCode> keys(11, down);
    for (const KeyCode& key : keys) {
        headless::wait(0.2);
        headless::pressKey(key);
    }
    // The check runs once the chooser has taken the last key: a check straight after it would
    // run in the poll that delivers the key, before the chooser has acted on it.
    headless::wait(0.2);
    // With the last name selected the window shows h..l, the selection in its last row.
    headless::call([] {
        // Rows 0 and 4 are the two ends of the five visible rows. The same spot is read in both,
        // 108 where the selection lies and 30 where it does not.
        ScreenBox first = chooserRow(pictureChooser, 0), last = chooserRow(pictureChooser, 4);
        EXPECT_EQ(getPixel(last.x2 - 1, last.y1 + 5), 108);
        EXPECT_EQ(getPixel(first.x2 - 1, first.y1 + 5), 30);
    });
    headless::wait(0.2);
    headless::pressKey(enter);
    std::string result;
    auto outcome = headless::run([&] { result = choosePictureFile("BSV").name; });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(result, "l.bsv");
}

TEST_F(ChooserTest, ScreenUnderTheWindowComesBack) {
    writeFile("a.BSV", pictureFile(20, 20));
    writeFile("a.BIN", "");
    // Both choosers are checked against this one image, one left by Enter and the other by Escape,
    // so either way out has to restore the screen.
    auto before = headless::screenPixels();
    choose(choosePictureFile, "BSV", {enter});
    EXPECT_EQ(headless::screenPixels(), before);
    choose(chooseFile, "BIN", {escape});
    EXPECT_EQ(headless::screenPixels(), before);
}

// Whether the message box of the BSV chooser shows a text, drawn the way the chooser draws it.
static bool messageBoxShows(std::string_view text) {
    // What is on the screen must be captured before the expected text is drawn in the same place.
    BlockImage shown, expected;
    captureBlock(chooserMessageBox, shown);
    // The fill stays one pixel inside the box, so the outermost pixels are the chooser's own in
    // both images and do not decide the comparison.
    fillBox(insetBox(chooserMessageBox, 1), 0);
    if (!text.empty()) drawText(text, 70, 145, 34, 1, 1, 0);
    captureBlock(chooserMessageBox, expected);
    // The chooser is still running when this is called, so its own box is put back before it draws
    // again.
    placeBlock(chooserMessageBox.x1, chooserMessageBox.y1, shown);
    return shown == expected;
}

struct PreviewCase {
    const char* what;
    std::string file;
    const char* message;  // empty: the preview passes
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.what; }

class PreviewTest : public ChooserTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewTest, PreviewChecksTheFile) {
    writeFile("a.BSV", GetParam().file);
    // The expected text is UTF-8 in the source, while the chooser's text is drawn from code page
    // 865; the two have to match byte for byte before drawing.
    std::string message = utf8ToCp865(GetParam().message);
    headless::wait(0.2);
    headless::call([&] { EXPECT_TRUE(messageBoxShows(message)); });
    // One script serves both outcomes: for a file that passes, Enter ends the chooser with its
    // name; for a refused one the chooser stays open, and the Escape ends it with an empty name.
    headless::pressKey(enter);
    headless::wait(0.2);
    headless::pressKey(escape);
    std::string result;
    auto outcome = headless::run([&] { result = choosePictureFile("BSV").name; });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    bool passes = message.empty();
    EXPECT_EQ(result, passes ? "a.bsv" : "");
    // Enter on a refused file sounds one tone; a file that passes is taken without any.
    EXPECT_EQ(headless::tonesPlayed().size(), passes ? 0u : 1u);
}

// The exact file has 411 bytes. Four more still pass and nine more do not, though the length field
// is 404 in all three. The width 101 gets a message of its own, and the last file is cut to 300
// bytes while its field still says 404.
INSTANTIATE_TEST_SUITE_P(Files, PreviewTest,
                         ::testing::Values(PreviewCase{"exact", pictureFile(20, 20), ""},
                                           PreviewCase{"four_bytes_over", pictureFile(20, 20, 4), ""},
                                           PreviewCase{"nine_bytes_over", pictureFile(20, 20, 9), "Ugyldig fil!"},
                                           PreviewCase{"too_wide", pictureFile(101, 10), "For stort!"},
                                           PreviewCase{"empty", "", "Ugyldig fil!"},
                                           PreviewCase{"shorter_than_its_length_field",
                                                       pictureFile(20, 20).substr(0, 300), "Ugyldig fil!"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ChooserTest, PreviewShowsThePictureAndItsSize) {
    writeFile("a.BSV", pictureFile(20, 20));
    headless::wait(0.2);
    // The picture's first cell lies at (191, 94), so its last is at 191 + 19 = 210 and 94 + 19 =
    // 113; the pixel just left of it must be empty.
    headless::call([] {
        EXPECT_EQ(getPixel(191, 94), 3);
        EXPECT_EQ(getPixel(210, 113), 3);
        EXPECT_EQ(getPixel(190, 94), 0);
    });
    headless::pressKey(escape);
    auto outcome = headless::run([] { choosePictureFile("BSV"); });
    EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
}

TEST_F(ChooserTest, DeletionAsksAndListsAgain) {
    writeFile("a.BSV", pictureFile(2, 2));
    writeFile("b.BSV", pictureFile(3, 3));
    // "Nej" keeps the file; Ctrl+Left asks like Delete; "Ja" deletes it and the list starts over.
    std::string result = choose(choosePictureFile, "BSV",
                                {down, extendedKey(scanDelete), "n", extendedKey(scanCtrlLeft), "j", "\x1b", enter});
    // Down had moved the selection to b, so b is the file that goes; a must remain and is the name
    // the last Enter gives.
    EXPECT_FALSE(fs::exists("b.BSV"));
    EXPECT_TRUE(fs::exists("a.BSV"));
    EXPECT_EQ(result, "a.bsv");
}

TEST_F(ChooserTest, DeletingTheLastFileEndsWithTheMessage) {
    writeFile("a.BSV", pictureFile(2, 2));
    auto before = headless::screenPixels();
    headless::wait(0.2);
    headless::pressKey(extendedKey(scanDelete));
    headless::wait(0.2);
    headless::pressKey("j");
    // No key follows the deletion, so the message must end and the chooser return by itself.
    headless::wait(5);
    std::string result = "(none)";
    auto outcome = headless::run([&] { result = choosePictureFile("BSV").name; });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(result, "");
    EXPECT_FALSE(fs::exists("a.BSV"));
    EXPECT_EQ(headless::screenPixels(), before);
}

// From 100 pictures on, the chooser first says that it cannot sort them all; the first key ends
// that message, so Enter picks the first name only below 100.
class TooManyPicturesTest : public ChooserTest, public ::testing::WithParamInterface<int> {};

TEST_P(TooManyPicturesTest, HundredPicturesGiveTheMessageFirst) {
    int count = GetParam();
    char name[32];  // room for any int, which the compiler cannot rule out
    for (int i = 0; i < count; ++i) {
        // Three digits with leading zeros make the order of the names that of the numbers, so f000
        // is first in the list.
        std::snprintf(name, sizeof name, "f%03d.BSV", i);
        writeFile(name, pictureFile(2, 2));
    }
    // With 99 files Enter picks the first name and the Escape is not needed. With 100 Enter only
    // ends the message, and the Escape then leaves the chooser without a name.
    EXPECT_EQ(choose(choosePictureFile, "BSV", {enter, escape}), count < 100 ? "f000.bsv" : "");
}

// The two counts stand on either side of the limit.
INSTANTIATE_TEST_SUITE_P(Counts, TooManyPicturesTest, ::testing::Values(99, 100));

TEST_F(ChooserTest, NoFilesOfTheKindGiveTheMessage) {
    auto before = headless::screenPixels();
    // The script holds only this wait and no key, so the chooser has to return by itself when it
    // finds no files.
    headless::wait(0.5);
    std::string result = "(none)";
    auto outcome = headless::run([&] { result = chooseFile("BIN").name; });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(result, "");
    EXPECT_EQ(headless::screenPixels(), before);
}

TEST_F(ChooserTest, TiledViewLaysEachCopyAtItsOwnRoundedPlace) {
    struct Probe {
        int x, y;
        bool painted;
    };
    // Probes sit on both sides of each edge. For side 30 the tiles begin at 201 - 45 = 156 and 104
    // - 45 = 59 and end 89 pixels on, at 245 and 148. For side 33 the last column of copies runs
    // from 218 to 250 and the last row from 120 to 152.
    struct TilingCase {
        int side;
        std::vector<Probe> probes;
    };
    // 3 × 3 copies of 30 × 30: 90 pixels centred on (201, 104). Of 33 × 33 each copy's place is
    // rounded on its own, ties to even: columns 151.5, 184.5, 217.5 become 152, 184, 218 and rows
    // 54.5, 87.5, 120.5 become 54, 88, 120, so column 217 and row 87 stay empty.
    const TilingCase cases[] = {
        {30, {{156, 59, true}, {245, 148, true}, {155, 59, false}, {246, 148, false}}},
        {33,
         {{152, 100, true},
          {216, 100, true},
          {218, 100, true},
          {250, 100, true},
          {151, 100, false},
          {217, 100, false},
          {200, 54, true},
          {200, 86, true},
          {200, 88, true},
          {200, 152, true},
          {200, 53, false},
          {200, 87, false},
          {200, 153, false}}},
    };
    for (const TilingCase& c : cases) {
        SCOPED_TRACE("side " + std::to_string(c.side));
        // Each round writes over the same file, so the chooser finds just one picture and has it
        // selected from the start.
        writeFile("a.BSV", pictureFile(c.side, c.side));
        headless::wait(0.2);
        // This is the line feed, not the carriage return that chooses a file: it opens the tiled
        // view.
        headless::pressKey("\n");
        headless::wait(0.2);
        headless::call([&] {
            // Only colour 3 counts as painted, so the check does not depend on which colour the
            // empty places have.
            for (const Probe& p : c.probes) EXPECT_EQ(getPixel(p.x, p.y) == 3, p.painted) << p.x << ", " << p.y;
        });
        // The first key leaves the tiled view and the Escape after it the chooser; the pause keeps
        // them apart.
        headless::pressKey(" ");
        headless::wait(0.2);
        headless::pressKey(escape);
        auto outcome = headless::run([] { choosePictureFile("BSV"); });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    }
}
