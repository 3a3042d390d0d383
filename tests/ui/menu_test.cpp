// SPDX-License-Identifier: MIT
// The drop-down menus: the box and its highlight, tracking the pointer, choosing and closing.
#include "ui/menu.h"

#include <functional>
#include <string>

#include "app/dispatch.h"
#include "harness/harness.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "ui/ui_test_support.h"

// FIXME: the commands a click runs, (1, 2) after moving to row 33 among them, are checked end to
// end with the dispatcher; here the choice is only seen to leave the screen and pointer right.

namespace {

class MenuTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
        before = headless::screenPixels();
    }

    // Opens menu m and runs it against the script until it returns.
    static void open(int m, const std::function<void()>& beforeMenu = nullptr) {
        auto outcome = headless::run([&] {
            if (beforeMenu) beforeMenu();
            runMenu(m);
        });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    }

    // The state every way out of a menu leaves.
    void expectClosed() {
        EXPECT_EQ(headless::screenPixels(), before);
        EXPECT_TRUE(pointerShown());
        EXPECT_EQ(pointerRange(), wholeScreenPointer);
        EXPECT_EQ(mouseReading().leftButton, 0);
        EXPECT_EQ(mouseReading().rightButton, 0);
    }

    // Whether item i of menu m has the highlight bar, judged by its corners.
    static bool highlighted(int m, int i) {
        auto screen = headless::screenPixels();
        ScreenBox bar = menuItemBar(m, i);
        return pixelOf(screen, bar.x1, bar.y1) == 26 && pixelOf(screen, bar.x2, bar.y1) == 26 &&
               pixelOf(screen, bar.x1, bar.y2) == 26 && pixelOf(screen, bar.x2, bar.y2) == 26;
    }

    std::vector<std::uint8_t> before;
};

TEST_F(MenuTest, OpeningDrawsTheBoxHighlightsTheFirstItemAndHoldsThePointerInside) {
    headless::wait(0.1);
    headless::call([&] {
        auto open = headless::screenPixels();
        EXPECT_EQ(changesOutside(before, open, 75, 12, 135, 82), 0);
        for (auto [x, y] : {std::pair{75, 12}, {135, 12}, {75, 82}, {135, 82}, {75, 13}, {76, 22}, {134, 82}})
            EXPECT_EQ(pixelOf(open, x, y), 28) << "at (" << x << ", " << y << ")";
        EXPECT_TRUE(highlighted(1, 0));
        for (int i = 1; i < 7; ++i) EXPECT_FALSE(highlighted(1, i));
        EXPECT_EQ(driverPointer().x, 190);
        EXPECT_EQ(driverPointer().y, 14);
        EXPECT_EQ(pointerRange(), (PointerBox{150, 12, 270, 82}));
        EXPECT_TRUE(pointerShown());
    });
    headless::pressKey(escapeKey);
    open(1);
    expectClosed();
}

TEST_F(MenuTest, RowChoosesTheItemByTruncatingDivision) {
    struct RowCase {
        int m, y, item;
    };
    // Row 12 is item 0 only because (12 - 13) / 10 truncates to 0; row 82 is the lowest of menu 0.
    for (RowCase c : {RowCase{1, 33, 2}, RowCase{1, 12, 0}, RowCase{1, 22, 0}, RowCase{1, 23, 1}, RowCase{1, 52, 3},
                      RowCase{0, 199, 6}, RowCase{2, 199, 5}}) {
        SCOPED_TRACE("menu " + std::to_string(c.m) + ", row " + std::to_string(c.y));
        headless::wait(0.1);
        headless::moveMouse(menuPointerStart(c.m).x, c.y);
        headless::wait(0.1);
        headless::call([&] {
            EXPECT_TRUE(highlighted(c.m, c.item));
            for (int i = 0; i < 7; ++i) {
                if (i != c.item) {
                    EXPECT_FALSE(highlighted(c.m, i)) << "item " << i;
                }
            }
        });
        headless::pressKey(escapeKey);
        open(c.m);
        expectClosed();
    }
}

TEST_F(MenuTest, MovingWithinAnItemRedrawsNothingAndToAnotherRedrawsBoth) {
    constexpr int marker = 7;
    // A pixel of each item's bar that only a redraw of the item changes.
    auto markerAt = [](int i) { return ScreenPoint{menuItemBar(1, i).x2 - 1, menuItemBar(1, i).y1}; };
    auto markerOf = [&](int i) { return pixelOf(headless::screenPixels(), markerAt(i).x, markerAt(i).y); };
    headless::wait(0.1);
    headless::call([&] {
        for (int i = 0; i < 4; ++i) setPixel(markerAt(i).x, markerAt(i).y, marker);
    });
    headless::moveMouse(200, 20);
    headless::wait(0.1);
    headless::moveMouse(260, 22);
    headless::wait(0.1);
    headless::call([&] {
        for (int i = 0; i < 4; ++i) EXPECT_EQ(markerOf(i), marker) << "item " << i;
    });
    headless::moveMouse(260, 23);
    headless::wait(0.1);
    headless::call([&] {
        EXPECT_EQ(markerOf(0), 28);
        EXPECT_EQ(markerOf(1), 26);
        EXPECT_EQ(markerOf(2), marker);
        EXPECT_EQ(markerOf(3), marker);
    });
    headless::pressKey(escapeKey);
    open(1);
}

// Mirroring the empty start-up picture changes nothing on the screen, so the screen after the
// command must be the one from before the menu.
struct ClickCase {
    const char* what;
    int clickY;
};

class MenuClickTest : public MenuTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MenuClickTest, ClickChoosesTheHighlightedItemAndRestoresTheScreen) {
    headless::wait(0.1);
    headless::moveMouse(menuPointerStart(1).x, 25);
    headless::wait(0.1);
    headless::moveMouse(menuPointerStart(1).x, GetParam().clickY, true);
    headless::wait(0.1);
    headless::call([&] { EXPECT_EQ(headless::screenPixels(), before) << "the menu is still shown"; });
    headless::moveMouse(menuPointerStart(1).x, GetParam().clickY);
    open(1);
    expectClosed();
}

// The widget itself runs nothing: it gives back the row clicked, or -1 when it was left.
TEST_F(MenuTest, ReturnsTheClickedItemOrNoneForEscape) {
    struct ReturnCase {
        int m, y, item;
    };
    for (ReturnCase c : {ReturnCase{0, 82, 6}, ReturnCase{1, 33, 2}, ReturnCase{2, 14, 0}, ReturnCase{1, -1, -1}}) {
        SCOPED_TRACE("menu " + std::to_string(c.m) + ", row " + std::to_string(c.y));
        std::vector<std::string> texts(7, "  item    ");
        headless::wait(0.1);
        if (c.y < 0) {
            headless::pressKey(escapeKey);
        } else {
            headless::moveMouse(menuPointerStart(c.m).x, c.y);
            headless::wait(0.1);
            headless::moveMouse(menuPointerStart(c.m).x, c.y, true);
        }
        int chosen = -2;
        auto outcome = headless::run([&] { chosen = openMenu(c.m, texts); });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        EXPECT_EQ(chosen, c.item);
        headless::moveMouse(menuPointerStart(c.m).x, menuPointerStart(c.m).y);
        headless::run([] { waitButtonsReleased(); });
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, MenuClickTest,
                         ::testing::Values(ClickCase{"on the highlighted item", 25},
                                           ClickCase{"on another item in the same pass", 45}));

TEST_F(MenuTest, ButtonHeldFromTheOpeningClickDoesNotChoose) {
    headless::moveMouse(60, 5, true);
    headless::wait(0.3);
    headless::call([] { EXPECT_TRUE(highlighted(0, 0)) << "the menu closed while the button was held"; });
    headless::moveMouse(60, 14);
    headless::wait(0.2);
    headless::call([] { EXPECT_TRUE(highlighted(0, 0)) << "releasing the opening click chose an item"; });
    headless::pressKey(escapeKey);
    open(0, [] { readMouse(); });  // the mouse handler's reading that saw the opening click
    expectClosed();
}

struct CloseCase {
    const char* what;
    std::function<void()> script;
};

class MenuCloseTest : public MenuTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MenuCloseTest, ClosesWithoutAChoiceAndRestoresTheScreen) {
    GetParam().script();
    open(1);
    expectClosed();
}

// While the right button is still held the menu must already be gone, and no command's trace on
// the screen.
void expectGoneWhileHeld(const std::vector<std::uint8_t>& before) {
    headless::wait(0.1);
    headless::call([before] { EXPECT_EQ(headless::screenPixels(), before); });
    headless::moveMouse(menuPointerStart(1).x, 14);
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuCloseTest,
                         ::testing::Values(CloseCase{"Escape",
                                                     [] {
                                                         headless::wait(0.1);
                                                         headless::pressKey(escapeKey);
                                                     }},
                                           CloseCase{"right click",
                                                     [] {
                                                         auto before = headless::screenPixels();
                                                         headless::wait(0.1);
                                                         headless::moveMouse(230, 40, false, true);
                                                         expectGoneWhileHeld(before);
                                                     }},
                                           CloseCase{"right button held while opening", [] {
                                                         auto before = headless::screenPixels();
                                                         headless::moveMouse(menuPointerStart(1).x, 14, false, true);
                                                         expectGoneWhileHeld(before);
                                                     }}));

class MenuLookTest : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(MenuLookTest, OpenMenuLooksRight) {
    static const char* const names[3] = {"menu_filer", "menu_rediger", "menu_stoerrelse"};
    fillBox(0, 0, 319, 199, 7);  // a plain ground that shows the edges
    int m = GetParam();
    headless::wait(0.1);
    headless::call([m] { EXPECT_TRUE(screenMatchesGolden(names[m])); });
    headless::pressKey(escapeKey);
    open(m);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuLookTest, ::testing::Values(0, 1, 2));

}  // namespace
