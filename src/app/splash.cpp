// SPDX-License-Identifier: MIT
// The splash picture shown during start-up.
#include "app/splash.h"

#include <string>

#include "core/file_kinds.h"
#include "core/picture_formats.h"
#include "files/memory_image.h"
#include "platform/display.h"
#include "platform/file_access.h"
#include "platform/folder.h"
#include "platform/mouse.h"
#include "state/editor_state.h"

void showSplash(std::string_view name) {
    setGraphicsMode();
    for (int i = 0; i < 256; ++i) setColourRegister(i, 0, 0, 0);
    loadMemoryImage(dataFilePath(name), screenMemory());

    // A missing palette file ends the program here, with the picture on the screen in black.
    FileBytes palette = readFileStart(dataFilePath(paletteNameBeside(name)), 768);
    if (!palette.failure.empty()) fatalFailure(palette.failure);
    state.work.palette = paletteFromBytes(palette.bytes);  // what a short file lacks counts as 0
    setColourRegisters(state.work.palette);

    float start = clockSeconds();
    flushKeys();
    for (;;) {
        readMouse();
        if (!pollKey().empty() || mouseReading().leftButton != 0 || mouseReading().rightButton != 0) return;
        if (secondsSince(start) >= 3) return;
    }
}
