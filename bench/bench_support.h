// SPDX-License-Identifier: MIT
// Shared by the benchmarks: the editor screen of a patterned square picture on a fresh headless
// platform, with the default palette and the font as start-up leaves them.
#pragma once

#include <cstdint>

#include "app/start_up.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "files/palette.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/text.h"
#include "state/editor_state.h"

// A pattern of varied colours, none the same as its neighbours'.
inline int variedColour(int x, int y) { return (x * 7 + y * 13) % 256; }

// The editor screen for a side × side picture whose cells come from the pattern, tiled or not.
inline void prepareBenchPicture(int side, int (*pattern)(int, int) = variedColour, bool tiling = false) {
    headless::reset();
    headless::setDataFolder(VORPEL_TEST_DATA_DIR);
    state = EditorState{};
    headless::run([&] {
        initialiseState();
        setGraphicsMode();
        loadPalette("");
        loadFont();
        allocatePicture(state.work.picture, side, side);
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y) state.work.picture.at(x, y) = static_cast<std::int16_t>(pattern(x, y));
        computeTileCounts();
        buildEditorScreen();
        if (tiling) switchTiling();
    });
}
