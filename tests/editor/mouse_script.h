// SPDX-License-Identifier: MIT
// Scripting the mouse over the editor screen, for sessions through the main loop: where the
// start picture's cells, the palette entries and the tools lie in driver units, and the steps
// the session tests are written in. Each step queues input without waiting, unless it says so.
#pragma once

#include "app/main_loop.h"
#include "core/screen_layout.h"
#include "harness/harness.h"
#include "platform/headless/headless.h"

// The 20 × 20 start picture's canvas: cell size 5 from (40, 48).
inline constexpr int originX = 40, originY = 48, cellSide = 5;

// Driver position of a point well inside canvas cell (cx, cy).
inline int driverXOfCell(int cx) { return 2 * (originX + cellSide * cx + 2); }
inline int yOfCell(int cy) { return originY + cellSide * cy + 2; }
// Driver position of a point inside palette entry c's box on the strip.
inline int paletteDriverX(int c) { return 2 * (paletteStripOrigin.x + paletteBoxSide * (c % paletteBoxesPerRow)) + 2; }
inline int paletteY(int c) { return paletteStripOrigin.y + paletteBoxSide * (c / paletteBoxesPerRow) + 2; }
// Driver position of a point on tool t's icon.
inline int toolDriverX() { return 2 * toolColumnOrigin.x + 20; }
inline int toolY(int t) { return toolColumnOrigin.y + toolRowHeight * t + 10; }

// Lets the main loop run many passes over the last mouse step. A check placed after it sees the
// state those passes leave; it runs inside a poll, which may come in the middle of a pass, so the
// checks look at what repeated passes no longer change.
inline void settle() { headless::wait(0.05); }

// A press and a release of the left button at a place.
inline void clickAt(int driverX, int y) {
    headless::moveMouse(driverX, y, true);
    headless::moveMouse(driverX, y, false);
}
inline void moveOverCell(int cx, int cy) { headless::moveMouse(driverXOfCell(cx), yOfCell(cy)); }
// Screen (250, 100): on no region and far from any picture cell, whatever the picture's size.
inline void moveAway() { headless::moveMouse(500, 100); }
// The left button held down on a cell while the loop runs over it.
inline void holdOnCell(int cx, int cy) {
    headless::moveMouse(driverXOfCell(cx), yOfCell(cy), true);
    settle();
}

// Runs the main loop until the script has been played.
inline void runSession() {
    runUntilScriptEnds([] { mainLoop(); });
}
