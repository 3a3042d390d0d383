// SPDX-License-Identifier: MIT
// The yes/no dialog: a question over two buttons, answered with J/N or a click on a button.
#include "ui/yes_no.h"

#include "core/codepage.h"
#include "core/screen_layout.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"

namespace {

// A button's image and its label; the pressed image shows that a click was taken.
void drawButton(const DialogButton& button, std::string_view label, Icon image) {
    placeBlock(button.icon.x, button.icon.y, state.screen.icons.icon(image));
    drawText(label, button.label.x, button.label.y, 22, 1, 1, 0);
}

// Shows the pressed button for a quarter of a second, so the click is seen before the box goes.
void pressButton(const DialogButton& button, std::string_view label) {
    hidePointer();
    drawButton(button, label, iconButtonPressed);
    showPointer();
    float start = clockSeconds();
    while (secondsSince(start) < 0.25f) {
    }
}

bool insideButton(const DialogButton& button) {
    const MouseState& mouse = mouseReading();
    return button.press.contains(mouse.mouseX, mouse.mouseY);
}

// Polls keyboard and mouse until one of them answers; 1 for "Ja", 0 for "Nej".
int waitForAnswer() {
    for (;;) {
        KeyCode key = asciiUpperCase(pollKey());
        if (key == "J") return 1;
        if (key == "N") return 0;

        readMouse();
        if (mouseReading().leftButton != -1) continue;
        if (insideButton(yesButton)) {
            pressButton(yesButton, "Ja");
            return 1;
        }
        if (insideButton(noButton)) {
            pressButton(noButton, "Nej");
            return 0;
        }
    }
}

}  // namespace

int askYesNo(std::string_view question) {
    ScreenBox box = dialogBox(static_cast<int>(question.size()));

    hidePointer();
    BlockImage under;
    captureBlock(box, under);
    fillBox(box, 30);
    drawBox(box, 26);
    drawBox(insetBox(box, 1), 24);
    drawBox(insetBox(box, 2), 26);
    drawText(question, -1, 60, 33, 1, 1, 0);
    drawButton(yesButton, "Ja", iconButton);
    drawButton(noButton, "Nej", iconButton);
    setPointerPosition(320, 75);
    showPointer();
    setPointerRange(pointerRangeOver(box));

    int answer = waitForAnswer();

    hidePointer();
    placeBlock(box.x1, box.y1, under);
    freePointer();
    return answer;
}
