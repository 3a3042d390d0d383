// SPDX-License-Identifier: MIT
// Shared steps of the picture file tests: a patterned picture on the editor screen, saves that
// get their confirming key, and files made byte by byte.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "core/palette_table.h"
#include "core/picture_formats.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "harness/harness.h"
#include "state/editor_state.h"

// A picture of the given size whose cells are a pattern, drawn on the editor screen.
inline void paintTestPicture(int w, int h) {
    headless::run([&] {
        allocatePicture(state.work.picture, w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) state.work.picture.at(x, y) = static_cast<std::int16_t>((x * 7 + y * 3) % 256);
        computeTileCounts();
        buildEditorScreen();
    });
}

// Runs a save and presses a key on its confirmation screen.
inline headless::Outcome runConfirmedSave(const std::function<void()>& save) {
    headless::wait(0.5);
    headless::pressKey(" ");
    return headless::run(save);
}

// Runs an open whose chooser takes the first file with Enter.
inline headless::Outcome runOpenFirst(const std::function<void()>& open) {
    headless::wait(0.5);
    headless::pressKey("\r");
    headless::wait(4);
    return headless::run(open);
}

inline std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Writes bytes as a file of the test's working folder.
inline void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    writeFile(name, std::string(bytes.begin(), bytes.end()));
}

// Writes the cells as a BIN picture in a palette, the default one unless another is given.
inline void writeBinPicture(const std::string& name, const PictureCells& cells,
                            const PaletteTable& palette = defaultPalette) {
    writeBytes(name, binFileBytes(palette, cells));
}
