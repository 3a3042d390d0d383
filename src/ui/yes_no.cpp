// SPDX-License-Identifier: MIT
// The yes/no dialog: a question over two buttons, answered with J/N or a click on a button.
#include "ui/yes_no.h"

#include "core/codepage.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"

namespace {

// A button's image and its label; the pressed image shows that a click was taken.
void drawButton(int x, std::string_view label, int labelX, Icon image) {
    placeBlock(x, 75, state.screen.icons.icon(image));
    drawText(label, labelX, 81, 22, 1, 1, 0);
}

// Shows the pressed button for a quarter of a second, so the click is seen before the box goes.
void pressButton(int x, std::string_view label, int labelX) {
    hidePointer();
    drawButton(x, label, labelX, iconButtonPressed);
    showPointer();
    float start = clockSeconds();
    while (secondsSince(start) < 0.25f) {
    }
}

bool insideButton(int left, int right) {
    const MouseState& mouse = mouseReading();
    return left < mouse.mouseX && mouse.mouseX < right && 75 < mouse.mouseY && mouse.mouseY < 95;
}

// Polls keyboard and mouse until one of them answers; 1 for "Ja", 0 for "Nej".
int waitForAnswer() {
    for (;;) {
        KeyCode key = asciiUpperCase(pollKey());
        if (key == "J") return 1;
        if (key == "N") return 0;

        readMouse();
        if (mouseReading().leftButton != -1) continue;
        if (insideButton(260, 298)) {
            pressButton(130, "Ja", 134);
            return 1;
        }
        if (insideButton(340, 378)) {
            pressButton(170, "Nej", 172);
            return 0;
        }
    }
}

}  // namespace

int askYesNo(std::string_view question) {
    int length = static_cast<int>(question.size());
    int x1 = (300 - 6 * length) / 2, x2 = x1 + 6 * length + 20;

    hidePointer();
    BlockImage under;
    captureBlock(x1, 50, x2, 100, under);
    fillBox(x1, 50, x2, 100, 30);
    drawBox(x1, 50, x2, 100, 26);
    drawBox(x1 + 1, 51, x2 - 1, 99, 24);
    drawBox(x1 + 2, 52, x2 - 2, 98, 26);
    drawText(question, -1, 60, 33, 1, 1, 0);
    drawButton(130, "Ja", 134, iconButton);
    drawButton(170, "Nej", 172, iconButton);
    setPointerPosition(320, 75);
    showPointer();
    setPointerRange(2 * x1, 50, 2 * x2, 100);

    int answer = waitForAnswer();

    hidePointer();
    placeBlock(x1, 50, under);
    freePointer();
    return answer;
}
