// The drop-down menus below the menu bar: drawing, tracking the pointer and choosing an item.
#include "ui/menu.h"

#include <algorithm>

#include "app/dispatch.h"
#include "app/editor_state.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/text.h"

namespace {

constexpr int itemCounts[3] = {7, 4, 6};
constexpr char escape = 27;

int menuLeft(int m) { return 65 * m + 10; }

void drawPlainItem(int m, int item) {
    fillBox(65 * m + 11, 10 * item + 13, 65 * m + 69, 10 * item + 21, 28);
    drawText(state.menuTable[m][item + 1], menuLeft(m), 10 * item + 14, -1, 1, 1, 0);
}

void drawHighlightedItem(int m, int item) {
    fillBox(65 * m + 11, 10 * item + 13, 65 * m + 69, 10 * item + 21, 26);
    drawText(state.menuTable[m][item + 1], menuLeft(m), 10 * item + 14, 255, 1, 0, 0);
}

// Puts back what the menu covered. A chosen command runs after this, so that what it draws (a
// dialog, a rebuilt screen) is not overwritten by the old pixels.
void closeMenu(int m, const BlockImage& under) {
    hidePointer();
    placeBlock(menuLeft(m), 0, under);
}

// Every way out of a menu ends with the pointer shown, free and no button down.
void releasePointer() {
    showPointer();
    setPointerRange(0, 0, 638, 198);
    waitButtonsReleased();
}

}  // namespace

void openMenu(int m) {
    int x0 = menuLeft(m), n = itemCounts[m];

    hidePointer();
    BlockImage under;
    captureBlock(x0, 0, x0 + 60, 85, under);
    fillBox(x0, 12, x0 + 60, 12 + 10 * n, 28);
    for (int i = 1; i <= n; ++i) drawText(state.menuTable[m][i], x0, 10 * i + 4, -1, 1, 1, 0);
    drawHighlightedItem(m, 0);
    int current = 0;
    showPointer();
    setPointerPosition(130 * m + 60, 14);
    setPointerRange(130 * m + 20, 12, 130 * m + 140, 10 * n + 12);

    // The click that opened the menu must not choose an item. Reading at least once also covers a
    // caller whose last reading is not that click.
    do readMouse();
    while (state.mouse.leftButton == -1);

    for (;;) {
        readMouse();
        if (state.mouse.leftButton == -1) {
            closeMenu(m, under);
            dispatchCommand(m, current);
            releasePointer();
            return;
        }
        // The pointer range keeps the row inside the box; the clamp only guards the table.
        int r = std::clamp((state.mouse.mouseY - 13) / 10, 0, n - 1);
        if (r != current) {
            hidePointer();
            drawPlainItem(m, current);
            drawHighlightedItem(m, r);
            current = r;
            showPointer();
        }
        KeyCode key = pollKey();
        if (key == KeyCode(1, escape) || state.mouse.rightButton != 0) {
            closeMenu(m, under);
            releasePointer();
            return;
        }
    }
}
