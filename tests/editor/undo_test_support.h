// SPDX-License-Identifier: MIT
// Shared by the tests of undo and redo: the input steps of their sessions, each waiting for the
// loop, a start picture, checks of the picture and the rebuilt screen, and the fixture with the
// editor ready.
#pragma once

#include <gtest/gtest.h>

#include "editor/mouse_script.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "harness/harness.h"
#include "platform/display.h"
#include "state/editor_state.h"

namespace undo_test {

// The steps of these sessions wait for the loop after each movement.
inline void hoverOnCell(int cx, int cy) {
    moveOverCell(cx, cy);
    settle();
}
inline void releaseAway() {
    moveAway();
    settle();
}
inline void click(int driverX, int y) {
    clickAt(driverX, y);
    settle();
}
inline void clickPaletteColour(int c) { click(paletteDriverX(c), paletteY(c)); }
inline void clickTool(int t) { click(toolDriverX(), toolY(t)); }
inline void clickCell(int cx, int cy) { click(driverXOfCell(cx), yOfCell(cy)); }

// A drag of a rectangle tool from one cell to another, released on the second.
inline void dragRectangle(int tool, int x1, int y1, int x2, int y2) {
    clickTool(tool);
    holdOnCell(x1, y1);
    holdOnCell(x2, y2);
    hoverOnCell(x2, y2);
    releaseAway();
}

// Opens a menu by its title and presses on one of its items; the button is left down, for the
// dialogs of the command to be answered first, until releaseAway.
inline void pressMenuItem(int menu, int item) {
    // The column the opened menu puts the pointer in lies on the menu's title too.
    int x = menuPointerStart(menu).x;
    ScreenBox bar = menuItemBar(menu, item);
    click(x, 5);
    headless::wait(0.1);
    headless::moveMouse(x, (bar.y1 + bar.y2) / 2);
    headless::wait(0.1);
    headless::moveMouse(x, (bar.y1 + bar.y2) / 2, true);
}
inline void chooseMenuItem(int menu, int item) {
    pressMenuItem(menu, item);
    releaseAway();
}
inline void resizeTo(int item) { chooseMenuItem(2, item); }

// A key with the program idle before and after it: every text the program draws discards the
// keys waiting, so a key typed while a screen is still being built would be lost.
inline void pressKeyAlone(const KeyCode& key) {
    headless::wait(0.3);
    headless::pressKey(key);
    headless::wait(0.3);
}

// Ctrl with a letter, as the keyboard gives it: the control character 1..26.
inline void pressCtrl(char letter) { pressKeyAlone(KeyCode(1, static_cast<char>(letter - 'A' + 1))); }

// Saves under the name offered and takes the confirmation away.
inline void saveUnderTheOfferedName(int functionKey) {
    pressKeyAlone(extendedKey(functionKey));
    pressKeyAlone("\r");
    headless::wait(0.2);
    pressKeyAlone(" ");
}

// A picture with an area of colour 7, a few cells of 200 and the rest 0, on a fresh editor screen.
inline void paintStartPicture(int w, int h) {
    headless::run([&] {
        allocatePicture(state.work.picture, w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                bool inArea = x >= 3 && x <= 12 && y >= 4 && y <= 14;
                state.work.picture.at(x, y) = static_cast<std::int16_t>(inArea ? 7 : (x + y) % 9 == 0 ? 200 : 0);
            }
        computeTileCounts();
        buildEditorScreen();
    });
    state.work.modifiedFlag = 'F';
}

inline ::testing::AssertionResult picturesEqual(const Picture& actual, const Picture& expected) {
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << "the picture is " << actual.width << " x " << actual.height
                                             << " instead of " << expected.width << " x " << expected.height;
    for (int x = 0; x < expected.width; ++x)
        for (int y = 0; y < expected.height; ++y)
            if (actual.at(x, y) != expected.at(x, y))
                return ::testing::AssertionFailure() << "cell (" << x << ", " << y << ") is " << actual.at(x, y)
                                                     << " instead of " << expected.at(x, y);
    return ::testing::AssertionSuccess();
}

// Whether the screen and its geometry are what a fresh build from the state gives.
inline ::testing::AssertionResult screenIsRebuilt() {
    auto shown = headless::screenPixels();
    int cellSize = state.screen.cellSize, x = state.screen.canvasOriginX, y = state.screen.canvasOriginY;
    int tilesX = state.screen.tileCountX, tilesY = state.screen.tileCountY;
    headless::wait(0);  // the session before ran the script dry; this starts the clock for a new run
    runExpecting(headless::Ending::returned, [] {
        computeTileCounts();
        buildEditorScreen();
    });
    if (cellSize != state.screen.cellSize || x != state.screen.canvasOriginX || y != state.screen.canvasOriginY)
        return ::testing::AssertionFailure() << "the canvas was laid out for another size";
    if (tilesX != state.screen.tileCountX || tilesY != state.screen.tileCountY)
        return ::testing::AssertionFailure() << "the tile counts are for another size";
    if (shown != headless::screenPixels()) return ::testing::AssertionFailure() << "the screen was not rebuilt";
    return ::testing::AssertionSuccess();
}

class UndoTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }
};

}  // namespace undo_test
