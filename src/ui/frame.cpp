// SPDX-License-Identifier: MIT
// Bevelled frames and the timed message box.
#include "ui/frame.h"

#include <algorithm>

#include "core/screen_layout.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/text.h"

// Draws a bevelled frame, and separately a message box that waits and then puts back the pixels it
// covered. The frame reaches one pixel beyond the given rectangle on each side, with c + 1 and c -
// 1 swapping sides between its outer and inner edges.
void drawFrame(int x, int y, int w, int h, int c) {
    // Later lines overwrite earlier ones where they meet; the corners depend on this order.
    drawBox(x, y, x + w, y + h, c);
    drawBox(x - 1, y - 1, x + w + 1, y - 1, c + 1);
    drawBox(x - 1, y - 1, x - 1, y + h + 1, c + 1);
    drawBox(x + w - 1, y + 1, x + w - 1, y + h - 1, c + 1);
    drawBox(x + w - 1, y + h - 1, x + 1, y + h - 1, c + 1);
    drawBox(x + 1, y + 1, x + w - 1, y + 1, c - 1);
    drawBox(x + 1, y + 1, x + 1, y + h - 2, c - 1);
    drawBox(x + w + 1, y, x + w + 1, y + h, c - 1);
    drawBox(x - 1, y + h + 1, x + w + 1, y + h + 1, c - 1);
}

namespace {

// Draws the message box of one or two centred lines over what it saves of the screen.
ScreenBox drawMessageBox(std::string_view line1, std::string_view line2, int colour, BlockImage& under) {
    ScreenBox box = messageBox(static_cast<int>(std::max(line1.size(), line2.size())));
    captureBlock(box, under);

    // The box itself, then its darkened inner top and left edges and its shadow along the bottom
    // and the right, one pixel outside it.
    int x1 = box.x1, y1 = box.y1, x2 = box.x2, y2 = box.y2;
    fillBox(x1, y1, x2 - 1, y2 - 1, 30);
    drawBox(x1, y1, x2 - 1, y2 - 1, 27);
    drawLine(x1 + 1, y1 + 1, x2 - 2, y1 + 1, 31);
    drawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 2, 31);
    drawLine(x1 + 1, y2, x2, y2, 31);
    drawLine(x2, y1 + 1, x2, y2 - 1, 31);
    if (!line2.empty()) {
        drawText(line1, -1, 75, colour, 1, 1, 0);
        drawText(line2, -1, 88, colour, 1, 1, 0);
    } else {
        drawText(line1, -1, 80, colour, 1, 1, 0);
    }
    return box;
}

}  // namespace

void showMessage(std::string_view line1, std::string_view line2, int colour, float seconds) {
    BlockImage under;
    ScreenBox box = drawMessageBox(line1, line2, colour, under);
    flushKeys();
    pauseUnlessKey(seconds);
    placeBlock(box.x1, box.y1, under);
    flushKeys();
}

void showNotice(std::string_view line, int colour) {
    BlockImage under;
    ScreenBox box = drawMessageBox(line, "", colour, under);
    flushKeys();
    // A button held from the press that asked for the notice does not end it.
    waitButtonsReleased();
    bool pressed;
    do {
        readMouse();
        pressed = !pollKey().empty() || mouseReading().leftButton != 0 || mouseReading().rightButton != 0;
    } while (!pressed);
    waitButtonsReleased();
    placeBlock(box.x1, box.y1, under);
    flushKeys();
}
