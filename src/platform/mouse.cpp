// SPDX-License-Identifier: MIT
// The mouse driver: visibility counter, pointer range and readings over the back end's device.
#include "platform/mouse.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/language.h"

namespace {

// The default values are the state after a reset: function 0 and resetMouseDriver both assign a
// fresh Driver. At two units a column, x from 0 to 639 spans 320 columns.
struct Driver {
    int visibility = -1;  // the pointer shows exactly while this is 0
    int xMin = 0, xMax = 639;
    int yMin = 0, yMax = 199;
};

Driver driver;
// Filled by readMouse alone; a bare function 3 through mouseCall renews heldAtReading but leaves
// this as it was.
MouseState reading;
KeyModifiers heldAtReading;  // not in the driver's registers: the keyboard's, read with them

int clampX(int x) { return std::clamp(x, driver.xMin, driver.xMax); }
int clampY(int y) { return std::clamp(y, driver.yMin, driver.yMax); }

// Called after a range changes. A pointer already inside is not warped; one outside goes to the
// nearest edge.
void keepPointerInRange() {
    PointerDevice device = backendPeekPointer();
    if (clampX(device.x) != device.x || clampY(device.y) != device.y)
        backendWarpPointer(clampX(device.x), clampY(device.y));
}

}  // namespace

void resetMouseDriver() {
    driver = Driver{};
    reading = MouseState{};
    heldAtReading = KeyModifiers{};
}

void mouseCall(MouseRegisters& r) {
    switch (r.ax) {
        case 0:  // reset
            if (!backendMousePresent()) {
                r.ax = 0;
                return;
            }
            // Hides the pointer and restores the full range, but neither moves the pointer nor
            // clears the last reading.
            driver = Driver{};
            r.ax = -1;
            r.bx = 2;
            return;
        case 1:  // show
            // Capped at 0, so surplus shows are not saved up: after two hides from 0 the counter
            // is -2 and needs two shows, while one hide always undoes any number of shows made at
            // 0.
            driver.visibility = std::min(driver.visibility + 1, 0);
            return;
        case 2:  // hide
            --driver.visibility;
            return;
        case 3: {  // read
            PointerDevice device = backendReadPointer();
            heldAtReading = device.held;
            // Left is bit 0 and right bit 1, so both down give 3; readMouse takes them apart
            // again.
            r.bx = static_cast<std::int16_t>((device.left ? 1 : 0) | (device.right ? 2 : 0));
            r.cx = static_cast<std::int16_t>(clampX(device.x));
            r.dx = static_cast<std::int16_t>(clampY(device.y));
            return;
        }
        case 4:  // position
            backendWarpPointer(clampX(r.cx), clampY(r.dx));
            return;
        case 7:  // horizontal range
            // Ordering the two limits lets a caller give them either way round, and std::clamp
            // requires the low one not to exceed the high one.
            driver.xMin = std::min(r.cx, r.dx);
            driver.xMax = std::max(r.cx, r.dx);
            keepPointerInRange();
            return;
        case 8:  // vertical range
            driver.yMin = std::min(r.cx, r.dx);
            driver.yMax = std::max(r.cx, r.dx);
            keepPointerInRange();
            return;
        default: return;
    }
}

int resetMouse() {
    MouseRegisters r{0, 0, 0, 0};
    mouseCall(r);
    return r.ax;
}

void showPointer() {
    MouseRegisters r{1, 0, 0, 0};
    mouseCall(r);
}

void hidePointer() {
    MouseRegisters r{2, 0, 0, 0};
    mouseCall(r);
}

void readMouse() {
    // The notice and the poll come before the request, so that function 3 sees what the poll
    // brought in.
    backendReadingPointer();
    pollPlatform();
    MouseRegisters r{3, 0, 0, 0};
    mouseCall(r);
    reading.leftButton = (r.bx & 1) ? -1 : 0;
    reading.rightButton = (r.bx & 2) ? -1 : 0;
    reading.mouseX = r.cx;
    reading.mouseY = r.dx;
}

const MouseState& mouseReading() { return reading; }

KeyModifiers readingModifiers() { return heldAtReading; }

void setPointerPosition(int x, int y) {
    MouseRegisters r{4, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    mouseCall(r);
}

void setPointerRange(int xMin, int yMin, int xMax, int yMax) {
    MouseRegisters horizontal{7, 0, static_cast<std::int16_t>(xMin), static_cast<std::int16_t>(xMax)};
    mouseCall(horizontal);
    MouseRegisters vertical{8, 0, static_cast<std::int16_t>(yMin), static_cast<std::int16_t>(yMax)};
    mouseCall(vertical);
}

void setPointerRange(const PointerBox& range) { setPointerRange(range.xMin, range.yMin, range.xMax, range.yMax); }

void freePointer() {
    showPointer();
    setPointerRange(wholeScreenPointer);
}

void waitButtonsReleased() {
    // Each pass polls the platform through readMouse, which is how a release gets noticed;
    // mouseReading then shows both buttons up.
    do readMouse();
    while (reading.leftButton != 0 || reading.rightButton != 0);
}

void checkMouseDriver() {
    if (resetMouse() == -1) return;
    printLine(text(TextKey::noMouseDriver));
    printLine(text(TextKey::programEnds));
    endProgram();
}

bool pointerShown() { return driver.visibility == 0; }

// Peeks without touching the reading the program last took.
PointerDevice driverPointer() { return clampedToRange(backendPeekPointer()); }

PointerDevice clampedToRange(PointerDevice device) {
    device.x = clampX(device.x);
    device.y = clampY(device.y);
    return device;
}
