// SPDX-License-Identifier: MIT
// The yes/no dialog: answers by key and by click, the pressed button, the box and the pointer.
#include "ui/yes_no.h"

#include <string>
#include <vector>

#include "core/codepage.h"
#include "harness/harness.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "ui/ui_test_support.h"

namespace {

const std::string quitQuestion = cp865("Vil du slutte?");

// The editor screen with button images of the test's own, so that the resting and the pressed
// button can be told apart pixel by pixel whatever the icon sheet holds.
class YesNoTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                iconPixel(iconButton, x, y) = static_cast<std::uint8_t>(40 + (x + y) % 5);
                iconPixel(iconButtonPressed, x, y) = static_cast<std::uint8_t>(60 + (3 * x + y) % 7);
            }
    }

    static std::uint8_t& iconPixel(int icon, int x, int y) {
        return state.screen.icons.store[icon * IconSheet::slotSize + 4 + y * 20 + x];
    }

    // Runs the dialog against the script and gives its answer.
    static int ask(const std::string& question) {
        int answer = -1;
        auto outcome = headless::run([&] { answer = askYesNo(question); });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        return answer;
    }

    // Whether the button shows the image on the rows its label leaves alone.
    static bool buttonShows(const DialogButton& button, int icon) {
        auto screen = headless::screenPixels();
        for (int y = 0; y < 20; ++y) {
            if (y >= 6 && y <= 14) continue;  // the label and its shadow, rows 81..89
            for (int i = 0; i < 20; ++i)
                if (pixelOf(screen, button.icon.x + i, button.icon.y + y) != iconPixel(icon, i, y)) return false;
        }
        return true;
    }
};

struct KeyCase {
    KeyCode key;
    int answer;
};

class YesNoKeyTest : public YesNoTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(YesNoKeyTest, LetterAnswersAtOnceAndOtherKeysAreIgnored) {
    headless::wait(0.1);
    // Keys that look like the letters but are not them: keypad scan codes 74 ("J") and 78 ("N").
    for (const KeyCode& other :
         {extendedKey(scanKeypadMinus), extendedKey(scanKeypadPlus), KeyCode("x"), KeyCode("\x1b"), KeyCode("\r")}) {
        headless::pressKey(other);
        headless::wait(0.1);
    }
    headless::pressKey(GetParam().key);
    double keyTime = 0;
    headless::call([&] { keyTime = headless::now(); });

    EXPECT_EQ(ask(quitQuestion), GetParam().answer);
    // A key answers without showing a pressed button, which would take a quarter of a second.
    EXPECT_LT(headless::now() - keyTime, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Letters, YesNoKeyTest,
                         ::testing::Values(KeyCase{"j", 1}, KeyCase{"J", 1}, KeyCase{"n", 0}, KeyCase{"N", 0}));

struct ClickCase {
    int driverX, y;
    int answer;
    DialogButton pressed, resting;  // the button that shows the click, and the other one
};

class YesNoClickTest : public YesNoTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(YesNoClickTest, ClickShowsThePressedButtonForAQuarterSecond) {
    const ClickCase& c = GetParam();
    headless::wait(0.1);
    headless::moveMouse(c.driverX, c.y, true);
    double clickTime = 0;
    headless::call([&] { clickTime = headless::now(); });
    headless::wait(0.2);
    headless::call([&] {
        EXPECT_TRUE(buttonShows(c.pressed, iconButtonPressed));
        EXPECT_TRUE(buttonShows(c.resting, iconButton));
        EXPECT_TRUE(pointerShown());
    });

    EXPECT_EQ(ask(quitQuestion), c.answer);
    EXPECT_GE(headless::now() - clickTime, 0.25);
}

// The buttons' ranges are open: "Ja" is 261..297 × 76..94 in driver units, "Nej" 341..377.
INSTANTIATE_TEST_SUITE_P(
    Buttons, YesNoClickTest,
    ::testing::Values(ClickCase{280, 85, 1, yesButton, noButton}, ClickCase{261, 76, 1, yesButton, noButton},
                      ClickCase{297, 94, 1, yesButton, noButton}, ClickCase{360, 85, 0, noButton, yesButton},
                      ClickCase{341, 76, 0, noButton, yesButton}, ClickCase{377, 94, 0, noButton, yesButton}));

struct IgnoredPressCase {
    int driverX, y;
    bool left, right;
    KeyCode thenKey;  // the answer that follows, the other one than the press would give
    int answer;
};

class YesNoIgnoredPressTest : public YesNoTest, public ::testing::WithParamInterface<IgnoredPressCase> {};

TEST_P(YesNoIgnoredPressTest, PressOutsideTheButtonsOrWithTheRightButtonDoesNothing) {
    const IgnoredPressCase& c = GetParam();
    headless::wait(0.1);
    headless::moveMouse(c.driverX, c.y, c.left, c.right);
    headless::wait(0.3);
    headless::call([] {
        EXPECT_TRUE(buttonShows(yesButton, iconButton));
        EXPECT_TRUE(buttonShows(noButton, iconButton));
    });
    headless::pressKey(c.thenKey);
    EXPECT_EQ(ask(quitQuestion), c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, YesNoIgnoredPressTest,
    ::testing::Values(IgnoredPressCase{260, 85, true, false, "n", 0}, IgnoredPressCase{298, 85, true, false, "n", 0},
                      IgnoredPressCase{280, 75, true, false, "n", 0}, IgnoredPressCase{280, 95, true, false, "n", 0},
                      IgnoredPressCase{340, 85, true, false, "j", 1}, IgnoredPressCase{378, 85, true, false, "j", 1},
                      IgnoredPressCase{360, 95, true, false, "j", 1}, IgnoredPressCase{230, 60, true, false, "n", 0},
                      IgnoredPressCase{280, 85, false, true, "n", 0}, IgnoredPressCase{360, 85, false, true, "j", 1}));

TEST_F(YesNoTest, KeyTypedBeforeTheDialogIsDrawnIsLost) {
    headless::pressKey("j");
    headless::wait(0.1);
    headless::pressKey("n");
    EXPECT_EQ(ask(quitQuestion), 0);
}

struct BoxCase {
    std::string question;
    int x1, x2;
};

class YesNoBoxTest : public YesNoTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(YesNoBoxTest, BoxCoversItsRectangleAndIsPutBackAfterwards) {
    const BoxCase& c = GetParam();
    auto before = headless::screenPixels();
    headless::wait(0.1);
    headless::call([&] {
        auto open = headless::screenPixels();
        EXPECT_EQ(changesOutside(before, open, c.x1, 50, c.x2, 100), 0);
        for (int y : {50, 75, 100}) {
            EXPECT_EQ(pixelOf(open, c.x1, y), 26);
            EXPECT_EQ(pixelOf(open, c.x2, y), 26);
        }
        EXPECT_EQ(pixelOf(open, c.x1 + 1, 75), 24);
        EXPECT_EQ(pixelOf(open, c.x2 - 1, 75), 24);
        EXPECT_EQ(pixelOf(open, c.x1 + 2, 75), 26);
        EXPECT_EQ(pixelOf(open, c.x2 - 2, 75), 26);
        EXPECT_EQ(pixelOf(open, c.x1 + 3, 53), 30);
        EXPECT_EQ(pixelOf(open, c.x2 - 3, 97), 30);
        EXPECT_EQ(driverPointer().x, 320);
        EXPECT_EQ(driverPointer().y, 75);
        EXPECT_EQ(pointerRange(), (PointerBox{2 * c.x1, 50, 2 * c.x2, 100}));
        EXPECT_TRUE(pointerShown());
    });
    headless::pressKey("n");

    EXPECT_EQ(ask(c.question), 0);
    EXPECT_EQ(headless::screenPixels(), before);
    EXPECT_TRUE(pointerShown());
    EXPECT_EQ(pointerRange(), wholeScreenPointer);
}

INSTANTIATE_TEST_SUITE_P(Questions, YesNoBoxTest,
                         ::testing::Values(BoxCase{cp865("Vil du slutte?"), 108, 212},
                                           BoxCase{cp865("Åben uden at gemme nuværende?"), 63, 257}));

TEST_F(YesNoTest, PointerLimitedBeforeIsFreeAfterwards) {
    setPointerRange(100, 100, 200, 150);
    headless::wait(0.1);
    headless::pressKey("j");
    EXPECT_EQ(ask(quitQuestion), 1);
    EXPECT_TRUE(pointerShown());
    EXPECT_EQ(pointerRange(), wholeScreenPointer);
}

TEST_F(YesNoTest, DialogLooksRight) {
    fillBox(0, 0, 319, 199, 7);  // a plain ground that shows the edges
    headless::wait(0.1);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("dialog_yes_no")); });
    headless::pressKey("n");
    ask(cp865("Åben uden at gemme nuværende?"));
}

}  // namespace
