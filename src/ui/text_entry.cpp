// SPDX-License-Identifier: MIT
// The text entry dialog: a prompt over a centred field of up to 8 typed characters.
#include "ui/text_entry.h"

#include "core/screen_layout.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/text.h"

namespace {

constexpr std::size_t longestTyped = 8;

// Clears the field for the text's length and draws the text in it. The cleared box reaches five
// pixels past the text on each side, enough to wipe the one character longer text that a
// Backspace leaves behind.
void drawField(const std::string& text) {
    ScreenBox field = textFieldBox(static_cast<int>(text.size()));
    fillBox(field, 30);
    drawText(text, -1, field.y1, -1, 1, 1, 0);
}

bool typeable(unsigned char c) { return c >= 32 && c <= 172; }

}  // namespace

std::string enterText(std::string_view prompt, std::string_view, std::string_view defaultText) {
    ScreenBox box = dialogBox(static_cast<int>(prompt.size()));

    BlockImage under;
    captureBlock(box, under);
    fillBox(box, 30);
    drawBox(box, 0);
    drawText(prompt, -1, 60, 33, 1, 1, 0);
    std::string text(defaultText);
    drawField(text);

    for (;;) {
        KeyCode key = pollKey();
        if (key.size() != 1) continue;  // nothing waiting, or a key without a character
        char c = key[0];
        if (c == backspaceCode) {
            if (!text.empty()) text.pop_back();
            drawField(text);
        } else if (typeable(static_cast<unsigned char>(c)) && text.size() < longestTyped) {
            text += c;
            drawField(text);
        } else if (c == escapeCode) {
            placeBlock(box.x1, box.y1, under);
            return {};
        } else if (c == enterCode) {
            placeBlock(box.x1, box.y1, under);
            return text;
        }
    }
}
