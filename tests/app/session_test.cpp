// SPDX-License-Identifier: MIT
// A whole session through the menus, as a user works them: every entry of every menu once.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_loop.h"
#include "core/codepage.h"
#include "harness/harness.h"

namespace fs = std::filesystem;

namespace {

void answer(const KeyCode& key, double pause = 0.3) {
    headless::pressKey(key);
    headless::wait(pause);
}

void typeAnswer(std::string_view text) {
    headless::typeText(text);
    answer("\r");
}

}  // namespace

using SessionTest = HeadlessTest;

TEST_F(SessionTest, EveryMenuEntryOnce) {
    prepareEditor();
    headless::wait(0.3);

    chooseFromMenu(0, 0);  // Ny: nothing changed, so no question
    chooseFromMenu(0, 3);  // Gem BSV
    for (int i = 0; i < 8; ++i) answer("\b", 0.1);
    typeAnswer("hus");
    answer(" ");           // the confirmation screen
    chooseFromMenu(0, 4);  // Gem BIN, under the name just used
    answer("\r");
    answer(" ");
    chooseFromMenu(0, 5);  // Gem maske
    answer("\r");
    answer(" ");
    chooseFromMenu(0, 1);  // Åbn BSV: the only one listed
    answer("\r");
    chooseFromMenu(0, 2);  // Åbn BIN
    answer("\r");
    chooseFromMenu(1, 0);  // Klip til, with nothing selected: the message
    headless::wait(2.5);
    chooseFromMenu(1, 1);  // Spejlvend
    chooseFromMenu(1, 2);  // Flyt, with nothing selected
    headless::wait(2.5);
    chooseFromMenu(1, 3);  // Blødgør by the offered 50 %
    answer("\r");
    chooseFromMenu(1, 4);                                          // Vend
    chooseFromMenu(1, 5);                                          // Drej
    chooseFromMenu(1, 6);                                          // Forskyd
    for (int item = 0; item < 5; ++item) chooseFromMenu(2, item);  // 10 x 10 .. 100 x 100
    headless::call([] { EXPECT_EQ(state.work.picture.width, 100); });
    chooseFromMenu(2, 5);  // Selvvalgt
    for (int i = 0; i < 2; ++i) answer("\b", 0.1);
    typeAnswer("30");
    for (int i = 0; i < 2; ++i) answer("\b", 0.1);
    typeAnswer("40");
    headless::call([] {
        EXPECT_EQ(state.work.picture.width, 30);
        EXPECT_EQ(state.work.picture.height, 40);
    });
    chooseFromMenu(0, 6);  // Afslut
    answer("j");

    auto outcome = headless::run(mainLoop);
    EXPECT_EQ(outcome.ending, headless::Ending::exited) << describe(outcome);
    EXPECT_EQ(outcome.status, 0);
    for (const char* file : {"hus.BSV", "hus.PAL", "hus.BIN", "hus.MSK"}) EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(state.work.fileName, "hus     ");
    ASSERT_EQ(headless::printedLines().size(), 1u);
}
