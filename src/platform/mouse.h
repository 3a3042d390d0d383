// SPDX-License-Identifier: MIT
// Mouse services: the mouse driver's interface, reached through one call with four 16-bit values.
#pragma once

#include <cstdint>

#include "core/screen_layout.h"
#include "platform/display.h"

// A reading of the mouse: the buttons and the position.
struct MouseState {
    std::int16_t leftButton = 0;   // -1 while down, 0 while up
    std::int16_t rightButton = 0;  // -1 while down, 0 while up
    std::int16_t mouseX = 0;       // driver units, twice the screen column
    std::int16_t mouseY = 0;       // the screen row
};

// The four registers of one driver request; the driver writes its answer back into them.
struct MouseRegisters {
    std::int16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// One request to the driver, by its function number in ax.
void mouseCall(MouseRegisters& registers);

// Resets the driver; -1 when a driver is present and working. The pointer is hidden afterwards.
int resetMouse();
// Raises the pointer's visibility counter, never above 0; the pointer shows at 0.
void showPointer();
// Lowers the visibility counter by one; hides nest.
void hidePointer();
// Reads the buttons and the position; the reading is kept until the next one.
void readMouse();
// The last reading readMouse took.
const MouseState& mouseReading();
// Shift and Ctrl as they were held at the moment of the last reading readMouse took.
KeyModifiers readingModifiers();
// Puts the pointer at a position in driver units.
void setPointerPosition(int x, int y);
// Keeps the pointer inside a range in driver units from now on.
void setPointerRange(int xMin, int yMin, int xMax, int yMax);
void setPointerRange(const PointerBox& range);
// Shows the pointer and lets it go anywhere on the screen.
void freePointer();
// Reads the mouse until both buttons are up; reads at least once.
void waitButtonsReleased();
// Ends the program with two lines on the text screen when no driver answers the reset.
void checkMouseDriver();
