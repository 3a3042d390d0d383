// SPDX-License-Identifier: MIT
// The screens in each language: with English chosen every screen keeps its layout, its texts in
// English; the choosers are shown in Danish too. The English yes/no question answers to Y and N
// and not to J.
#include <gtest/gtest.h>

#include <functional>

#include "app/main_loop.h"
#include "app/start_up.h"
#include "core/picture_formats.h"
#include "core/png_codec.h"
#include "core/png_import.h"
#include "core/screen_layout.h"
#include "harness/harness.h"
#include "platform/keys.h"
#include "platform/language.h"

namespace {

// Brings up the editor's screens by keys and mouse in a chosen language and compares each with its
// golden image, then checks which keys answer the English question. A click is three queued mouse
// steps with waits between them, so that the program sees the button go down and come up; driver x
// counts two for each screen pixel. Each test chooses the language, prepares the editor, writes
// its files and queues its input, and the main loop started last plays it all.
void clickAt(int driverX, int y) {
    headless::moveMouse(driverX, y);
    headless::wait(0.1);
    headless::moveMouse(driverX, y, true);
    headless::wait(0.1);
    headless::moveMouse(driverX, y);
    headless::wait(0.3);
}

// Opens menu m with a click on its title, as a user does.
void openMenuTitled(int m) { clickAt(2 * (menuLeft(m) + 10), 5); }

// The cells run through 40 to 48 and start over, so at width 12 the second row begins with 40 + 12
// % 9 = 43 and the pattern slants.
void writeBsv(const std::string& name, int w, int h) {
    PictureCells picture = blankPicture(w, h);
    for (std::size_t i = 0; i < picture.cells.size(); ++i) picture.cells[i] = static_cast<std::uint8_t>(40 + i % 9);
    auto bytes = bsvFileBytes(blockOf(picture));
    writeFile(name, std::string(bytes.begin(), bytes.end()));
}

// With 7 values and a width of 7 the pattern stands in upright stripes, 40 to 46 from left to
// right.
void writePng(const std::string& name, int w, int h) {
    PictureCells picture = blankPicture(w, h);
    for (std::size_t i = 0; i < picture.cells.size(); ++i) picture.cells[i] = static_cast<std::uint8_t>(40 + i % 7);
    auto bytes = encodePng(pngOfPicture(picture, defaultPalette, true));
    writeFile(name, std::string(bytes.begin(), bytes.end()));
}

struct ScreenCase {
    const char* golden;
    const char* language;
    std::function<void()> script;  // the input that brings the screen up
};

// GoogleTest finds this by its name and prints the golden's name for a failing case; without it
// the struct would be shown as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.golden; }

class LanguageScreenTest : public HeadlessTest, public ::testing::WithParamInterface<ScreenCase> {};
class EnglishQuestionTest : public HeadlessTest {};

}  // namespace

TEST_P(LanguageScreenTest, ScreenMatchesGolden) {
    const ScreenCase& c = GetParam();
    // The menus take their texts at start, so the language is chosen before it.
    chooseLanguage(*languageWithCode(c.language));
    prepareEditor();
    // The files lie in the folder before the main loop runs, so a chooser opened by the script
    // finds them.
    writeBsv("hus.BSV", 12, 9);
    writeBsv("kat.BSV", 30, 20);
    // Only 768 palette bytes and two size words, all zero, with no cells after them.
    writeFile("hus.BIN", std::string(768 + 4, '\0'));
    headless::wait(0.2);
    // This only queues the case's input; the comparison queued after it therefore sees the screen
    // that input brought up.
    c.script();
    headless::wait(0.5);
    headless::call([&] { EXPECT_TRUE(screenMatchesGolden(c.golden)); });
    runUntilScriptEnds(mainLoop);
}

// The golden's name also names the test, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, LanguageScreenTest,
    ::testing::Values(ScreenCase{"en_editor_start", "en", [] {}},
                      ScreenCase{"en_menu_file", "en", [] { openMenuTitled(0); }},
                      ScreenCase{"en_menu_edit", "en", [] { openMenuTitled(1); }},
                      ScreenCase{"en_menu_size", "en", [] { openMenuTitled(2); }},
                      ScreenCase{"en_quit_question", "en", [] { headless::pressKey(escapeKey); }},
                      ScreenCase{"en_save_prompt", "en", [] { headless::pressKey(extendedKey(scanF5)); }},
                      ScreenCase{"en_chooser_bsv", "en", [] { headless::pressKey(extendedKey(scanF3)); }},
                      ScreenCase{"en_chooser_bin", "en", [] { headless::pressKey(extendedKey(scanF4)); }},
                      ScreenCase{"en_png_prompt", "en", [] { headless::pressKey(extendedKey(scanF9)); }},
                      ScreenCase{"en_chooser_bin_png", "en",
                                 [] {
                                     // Written while the script is being put together, so the PNG
                                     // is there before F4 is pressed.
                                     writePng("fugl.png", 7, 5);
                                     headless::pressKey(extendedKey(scanF4));
                                 }},
                      ScreenCase{"chooser_bsv", "da", [] { headless::pressKey(extendedKey(scanF3)); }},
                      ScreenCase{"chooser_bin", "da", [] { headless::pressKey(extendedKey(scanF4)); }}),
    [](const auto& info) { return std::string(info.param.golden); });

TEST_F(EnglishQuestionTest, AnswersToYAndNButNotToJ) {
    chooseLanguage(*languageWithCode("en"));
    prepareEditor();
    headless::wait(0.2);
    headless::pressKey(escapeKey);
    headless::wait(0.3);
    headless::pressKey("j");  // not yes in English: the question stays
    headless::wait(0.3);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("en_quit_question")); });
    headless::pressKey("n");
    headless::wait(0.3);
    // The question has to be asked anew, since "n" ended the first one.
    headless::pressKey(escapeKey);
    headless::wait(0.3);
    headless::pressKey("y");
    // Run directly, because here the program is expected to exit by itself and not to outlast its
    // script.
    headless::Outcome outcome = headless::run(mainLoop);
    EXPECT_EQ(outcome.ending, headless::Ending::exited) << describe(outcome);
    ASSERT_EQ(headless::printedLines().size(), 1u);
}
