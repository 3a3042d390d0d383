// SPDX-License-Identifier: MIT
// The drop-down menus below the menu bar: drawing, tracking the pointer and choosing an item.
#include "ui/menu.h"

#include <algorithm>

#include "core/screen_layout.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/text.h"

namespace {

void drawPlainItem(int m, int item, const std::string& text) {
    fillBox(menuLeft(m) + 1, 10 * item + 13, menuLeft(m) + 59, 10 * item + 21, 28);
    drawText(text, menuLeft(m), 10 * item + 14, -1, 1, 1, 0);
}

void drawHighlightedItem(int m, int item, const std::string& text) {
    fillBox(menuLeft(m) + 1, 10 * item + 13, menuLeft(m) + 59, 10 * item + 21, 26);
    drawText(text, menuLeft(m), 10 * item + 14, 255, 1, 0, 0);
}

// Puts back what the menu covered. A chosen command runs after this, so that what it draws (a
// dialog, a rebuilt screen) is not overwritten by the old pixels.
void closeMenu(int m, const BlockImage& under) {
    hidePointer();
    placeBlock(menuLeft(m), 0, under);
}

}  // namespace

int openMenu(int m, std::span<const std::string> items) {
    int x0 = menuLeft(m), n = static_cast<int>(items.size());

    hidePointer();
    BlockImage under;
    captureBlock(x0, 0, x0 + 60, 85, under);
    fillBox(x0, 12, x0 + 60, 12 + 10 * n, 28);
    for (int i = 1; i <= n; ++i) drawText(items[i - 1], x0, 10 * i + 4, -1, 1, 1, 0);
    drawHighlightedItem(m, 0, items[0]);
    int current = 0;
    showPointer();
    setPointerPosition(130 * m + 60, 14);
    setPointerRange(130 * m + 20, 12, 130 * m + 140, 10 * n + 12);

    // The click that opened the menu must not choose an item. Reading at least once also covers a
    // caller whose last reading is not that click.
    do readMouse();
    while (mouseReading().leftButton == -1);

    for (;;) {
        readMouse();
        if (mouseReading().leftButton == -1) {
            closeMenu(m, under);
            return current;
        }
        // The pointer range keeps the row inside the box; the clamp only guards the table.
        int r = std::clamp((mouseReading().mouseY - 13) / 10, 0, n - 1);
        if (r != current) {
            hidePointer();
            drawPlainItem(m, current, items[current]);
            drawHighlightedItem(m, r, items[r]);
            current = r;
            showPointer();
        }
        KeyCode key = pollKey();
        if (key == escapeKey || mouseReading().rightButton != 0) {
            closeMenu(m, under);
            return -1;
        }
    }
}
