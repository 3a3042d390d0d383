// SPDX-License-Identifier: MIT
// Clicks made while a step reads only the keys (the text entry, the saved screen, the BIN
// chooser, a message box, the move) are not seen then, nor acted on by the main loop afterwards.
#include <gtest/gtest.h>

#include "editor/mouse_script.h"
#include "platform/keys.h"

namespace {

void key(const KeyCode& code, double pause = 0.3) {
    headless::pressKey(code);
    headless::wait(pause);
}

// A selection of cells (3, 3) to (9, 9) inside the frame (2, 2)-(10, 10), dragged with tool 3;
// then the pencil again, which keeps the selection.
void selectArea() {
    clickAt(toolDriverX(), toolY(3));
    holdOnCell(2, 2);
    holdOnCell(10, 10);
    moveOverCell(10, 10);
    settle();
    clickAt(toolDriverX(), toolY(0));
    settle();
    headless::call([] { ASSERT_EQ(state.paint.areaSelected, 'T'); });
}

struct UnreadCase {
    const char* name;
    void (*opens)();   // the step that reads only the keys
    void (*closes)();  // and what ends it
};

const UnreadCase cases[] = {
    {"TextEntry", [] { key(extendedKey(scanF6)); }, [] { key(escapeKey); }},
    {"SavedScreen",
     [] {
         key(extendedKey(scanF6));
         key(enterKey);
     },
     [] { key(" "); }},
    {"BinChooser",
     [] {
         key(extendedKey(scanF6));  // a BIN file for the chooser to list
         key(enterKey);
         key(" ");
         key(extendedKey(scanF4));
     },
     [] { key(escapeKey); }},
    {"MessageBox", [] { chooseFromMenu(1, 0); },  // Klip til, with nothing selected
     [] { headless::wait(2.5); }},
    {"Move",
     [] {
         selectArea();
         chooseFromMenu(1, 2);  // Flyt
     },
     [] {
         key(extendedKey(scanRight));
         key(enterKey);
     }},
};

void PrintTo(const UnreadCase& c, std::ostream* out) { *out << c.name; }

class UnreadClicksTest : public HeadlessTest, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(UnreadClicksTest, PaintNothingAndChooseNoTool) {
    prepareEditor();
    clickAt(paletteDriverX(12), paletteY(12));  // the pencil's colour
    settle();
    GetParam().opens();
    // Three cells of row 15 and the fill tool, 0.15 s apart.
    for (int cx = 5; cx <= 7; ++cx) {
        clickAt(driverXOfCell(cx), yOfCell(15));
        headless::wait(0.15);
    }
    clickAt(toolDriverX(), toolY(1));
    headless::wait(0.15);
    GetParam().closes();
    moveAway();
    settle();
    bool played = false;
    headless::call([&] { played = true; });
    runSession();
    ASSERT_TRUE(played) << "the script stopped at a click while the program waited for the keys";
    EXPECT_EQ(state.paint.currentTool, 0);
    EXPECT_EQ(state.paint.currentColour, 12);
    for (int y = 0; y < state.work.picture.height; ++y)
        for (int x = 0; x < state.work.picture.width; ++x)
            EXPECT_EQ(state.work.picture.at(x, y), 0) << "cell (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Steps, UnreadClicksTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<UnreadCase>& info) { return info.param.name; });

}  // namespace
