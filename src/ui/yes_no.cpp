// SPDX-License-Identifier: MIT
// The yes/no dialog: a question over two buttons, answered with the answers' letters (J and N in
// Danish) or a click on a button.
#include "ui/yes_no.h"

#include "core/codepage.h"
#include "core/screen_layout.h"
#include "platform/display.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"

namespace {

// A button's image and its label; the pressed image shows that a click was taken.
void drawButton(const DialogButton& button, std::string_view label, Icon image) {
    placeBlock(button.icon.x, button.icon.y, state.screen.icons.icon(image));
    ScreenPoint at = buttonLabel(button, static_cast<int>(label.size()));
    drawText(label, at.x, at.y, 22, 1, 1, 0);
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

// Whether the key is the answer's letter, in either case.
bool answers(const KeyCode& key, TextKey answer) {
    return asciiUpperCase(key) == asciiUpperCase(std::string(text(answer)));
}

// Polls keyboard and mouse until one of them answers; 1 for yes, 0 for no.
int waitForAnswer() {
    for (;;) {
        KeyCode key = pollKey();
        if (answers(key, TextKey::yesKey)) return 1;
        if (answers(key, TextKey::noKey)) return 0;

        readMouse();
        if (mouseReading().leftButton != -1) continue;
        if (insideButton(yesButton)) {
            pressButton(yesButton, text(TextKey::yesButton));
            return 1;
        }
        if (insideButton(noButton)) {
            pressButton(noButton, text(TextKey::noButton));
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
    drawButton(yesButton, text(TextKey::yesButton), iconButton);
    drawButton(noButton, text(TextKey::noButton), iconButton);
    setPointerPosition(320, 75);
    showPointer();
    setPointerRange(pointerRangeOver(box));

    int answer = waitForAnswer();

    hidePointer();
    placeBlock(box.x1, box.y1, under);
    freePointer();
    return answer;
}
