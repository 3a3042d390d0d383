// SPDX-License-Identifier: MIT
// Changing one palette entry's red, green and blue.
#include "editor/palette_entry.h"

#include <array>
#include <string>

#include "core/numbers.h"
#include "platform/display.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/text_entry.h"
#include "ui/yes_no.h"

void editPaletteEntry(int i) {
    if (askYesNo(text(TextKey::changePaletteQuestion)) == 0) return;
    hidePointer();

    // All three are asked before any is checked; Escape gives 0 rather than cancelling.
    std::array<double, 3> values{};
    values[0] = readNumber(enterText(text(TextKey::redPrompt), "TAL", numberText(state.work.palette[3 * i])));
    values[1] = readNumber(enterText(text(TextKey::greenPrompt), "TAL", numberText(state.work.palette[3 * i + 1])));
    values[2] = readNumber(enterText(text(TextKey::bluePrompt), "TAL", numberText(state.work.palette[3 * i + 2])));

    bool valid = true;
    for (double v : values)
        if (v < 0 || v >= 63.5) valid = false;  // so that every accepted value rounds to 0..63

    if (!valid) {
        showMessage(text(TextKey::wrongPaletteValues), text(TextKey::paletteValuesRange), 4, 3);
    } else {
        for (int c = 0; c < 3; ++c) state.work.palette[3 * i + c] = static_cast<std::uint8_t>(roundToInt(values[c]));
        setColourRegister(i, state.work.palette[3 * i], state.work.palette[3 * i + 1], state.work.palette[3 * i + 2]);
    }
    showPointer();
}
