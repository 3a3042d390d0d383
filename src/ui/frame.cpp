// SPDX-License-Identifier: MIT
// Bevelled frames and the timed message box.
#include "ui/frame.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/text.h"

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

// The message box of one or two centred lines: its left and right edges.
struct MessageBox {
    int x1, x2;
};

MessageBox drawMessageBox(std::string_view line1, std::string_view line2, int colour, BlockImage& under) {
    int w = static_cast<int>(std::max(line1.size(), line2.size()));
    int x1 = (320 - (6 * w + 20)) / 2, x2 = x1 + 6 * w + 20;
    captureBlock(x1, 70, x2, 100, under);

    fillBox(x1, 70, x2 - 1, 99, 30);
    drawBox(x1, 70, x2 - 1, 99, 27);
    drawLine(x1 + 1, 71, x2 - 2, 71, 31);
    drawLine(x1 + 1, 71, x1 + 1, 98, 31);
    drawLine(x1 + 1, 100, x2, 100, 31);
    drawLine(x2, 71, x2, 99, 31);
    if (!line2.empty()) {
        drawText(line1, -1, 75, colour, 1, 1, 0);
        drawText(line2, -1, 88, colour, 1, 1, 0);
    } else {
        drawText(line1, -1, 80, colour, 1, 1, 0);
    }
    return {x1, x2};
}

}  // namespace

void showMessage(std::string_view line1, std::string_view line2, int colour, float seconds) {
    BlockImage under;
    MessageBox box = drawMessageBox(line1, line2, colour, under);
    flushKeys();
    pauseUnlessKey(seconds);
    placeBlock(box.x1, 70, under);
    flushKeys();
}

void showNotice(std::string_view line, int colour) {
    BlockImage under;
    MessageBox box = drawMessageBox(line, "", colour, under);
    flushKeys();
    // A button held from the press that asked for the notice does not end it.
    waitButtonsReleased();
    bool pressed;
    do {
        readMouse();
        pressed = !pollKey().empty() || mouseReading().leftButton != 0 || mouseReading().rightButton != 0;
    } while (!pressed);
    waitButtonsReleased();
    placeBlock(box.x1, 70, under);
    flushKeys();
}
