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

// An item in the gradient's colours with shadow, as the menu opens with them all.
void drawItemText(int m, int item, const std::string& text) {
    ScreenPoint at = menuItemText(m, item);
    drawText(text, at.x, at.y, -1, 1, 1, 0);
}

void drawPlainItem(int m, int item, const std::string& text) {
    fillBox(menuItemBar(m, item), 28);
    drawItemText(m, item, text);
}

void drawHighlightedItem(int m, int item, const std::string& text) {
    fillBox(menuItemBar(m, item), 26);
    ScreenPoint at = menuItemText(m, item);
    drawText(text, at.x, at.y, 255, 1, 0, 0);
}

// Puts back what the menu covered. A chosen command runs after this, so that what it draws (a
// dialog, a rebuilt screen) is not overwritten by the old pixels.
void closeMenu(int m, const BlockImage& under) {
    hidePointer();
    placeBlock(menuSavedArea(m).x1, menuSavedArea(m).y1, under);
}

}  // namespace

int openMenu(int m, std::span<const std::string> items) {
    int n = static_cast<int>(items.size());

    hidePointer();
    BlockImage under;
    captureBlock(menuSavedArea(m), under);
    fillBox(menuBox(m, n), 28);
    for (int i = 0; i < n; ++i) drawItemText(m, i, items[i]);
    drawHighlightedItem(m, 0, items[0]);
    int current = 0;
    showPointer();
    setPointerPosition(menuPointerStart(m).x, menuPointerStart(m).y);
    setPointerRange(pointerRangeOver(menuBox(m, n)));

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
        int r = std::clamp(menuItemAt(mouseReading().mouseY), 0, n - 1);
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
