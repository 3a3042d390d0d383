// SPDX-License-Identifier: MIT
// Scripting and picture helpers shared by the tests of the picture operations and palette entries.
#pragma once

#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/headless/headless.h"
#include "state/editor_state.h"

namespace ops_test {

// Scripts an answer to a text entry dialog: lets the dialog finish drawing (keys typed while it
// draws are lost), erases the default text, types the answer and presses Enter.
inline void answerEntry(std::string_view text) {
    headless::wait(0.2);
    for (int i = 0; i < 8; ++i) {
        headless::pressKey("\b");
        headless::wait(0.05);
    }
    headless::typeText(text);
    headless::pressKey("\r");
}

// Scripts Enter on a text entry dialog, taking its default text.
inline void acceptEntry() {
    headless::wait(0.2);
    headless::pressKey("\r");
}

// Scripts Escape on a text entry dialog.
inline void escapeEntry() {
    headless::wait(0.2);
    headless::pressKey("\x1b");
}

// Gives the picture w × h cells, listed row by row.
inline void setPicture(int w, int h, const std::vector<int>& rows) {
    allocatePicture(state.work.picture, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) state.work.picture.at(x, y) = static_cast<std::int16_t>(rows[y * w + x]);
}

// The picture's cells row by row.
inline std::vector<int> pictureRows() {
    std::vector<int> rows;
    for (int y = 0; y < state.work.picture.height; ++y)
        for (int x = 0; x < state.work.picture.width; ++x) rows.push_back(state.work.picture.at(x, y));
    return rows;
}

// The 1:1 preview's pixels row by row, as many as the picture has cells.
inline std::vector<int> previewRows() {
    std::vector<int> rows;
    for (int y = 0; y < state.work.picture.height; ++y)
        for (int x = 0; x < state.work.picture.width; ++x) rows.push_back(getPixel(205 + x, 25 + y));
    return rows;
}

}  // namespace ops_test
