// SPDX-License-Identifier: MIT
// The headless back end: an in-memory screen, scripted keys and mouse, and a virtual clock.
// Tests and tools drive the program through it; nothing here needs a display.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace headless {

// --- Setting up a run

// A fresh platform: black screen, zero registers, empty script and key buffer, the clock at
// 10:00, a mouse present, nothing printed.
void reset();
void setMousePresent(bool present);
void setClock(double secondsSinceMidnight);
// Virtual seconds each poll of keys, mouse or clock moves the clock on.
void setPollStep(double seconds);
// How long the program may poll with nothing left to happen before the run counts as stuck.
void setDryAfter(double seconds);
void setDataFolder(std::string folder);
// The folder the program keeps its state in between runs; none (the empty text) unless set.
void setStateFolder(std::string folder);
// Without a state folder: why there is none, as the window's back end says when neither
// XDG_STATE_HOME nor HOME names one. None (the empty text) unless set: no state is wanted.
void setStateFolderMissing(std::string why);

// --- The script: steps taken in order as the program polls

// A key arrives in the keyboard buffer.
void pressKey(const KeyCode& key);
// Each character of a code page 865 text arrives as a key, with a pause after each.
void typeText(std::string_view text, double pause = 0.1);
// The pointer moves to a position in driver units (x twice the column) with the buttons so.
// A mouse step waits until the program has read the one before, so no press goes unseen.
void moveMouse(int driverX, int y, bool left = false, bool right = false);
// The same at a screen column.
void moveMouseToPixel(int x, int y, bool left = false, bool right = false);
// The buttons go so with the pointer where it is (where the program may have moved it), as
// when a button is pressed or let go without moving the mouse. A mouse step as well.
void setButtons(bool left, bool right);
// Shift and Ctrl go down or up: the key and mouse steps added from here on carry them.
void holdModifiers(KeyModifiers held);
// Nothing arrives for a number of virtual seconds.
void wait(double seconds);
// Runs a check at this point of the script, from inside the program's poll.
void call(std::function<void()> check);
// The window is closed the way the desktop closes it.
void closeWindow();
// A signal (SIGTERM, SIGHUP, SIGINT) reaches the program, as the window back end catches it.
void sendSignal(int signal);

// --- Running

enum class Ending {
    returned,      // the body returned
    exited,        // endProgram
    failed,        // the fatal failure report
    scriptRanDry,  // the program still waited when the script had nothing more to give
};

struct Outcome {
    Ending ending = Ending::returned;
    int status = 0;
    std::string message;    // the failure's message
    std::string waitingIn;  // where the program waited when the script ran dry
};

// Runs the body (for example the whole program from start-up) against the script.
Outcome run(const std::function<void()>& body);

// --- What the program left

struct PrintedLine {
    std::string text;  // code page 865
    int colour;
};
const std::vector<PrintedLine>& printedLines();
// The lines the program wrote on standard error besides the screen, in order.
const std::vector<std::string>& warningsPrinted();
// Whether the graphics screen is open (not switched to the text screen).
bool graphicsOpen();
double now();
struct Tone {
    int frequency;
    int ticks;
};
const std::vector<Tone>& tonesPlayed();
// Colour register i as 6-bit red, green, blue.
std::array<std::uint8_t, 3> colourRegister(int index);
// The screen's colour indices, 320 × 200 row by row.
std::vector<std::uint8_t> screenPixels();

// --- PNG files of the screen

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // one index a pixel, row by row
    std::vector<std::uint8_t> palette;  // 8-bit red, green, blue per index
};
// The screen as an indexed image with the colour registers widened to 8 bits.
IndexedImage screenImage();
// Writes the image as an 8-bit indexed PNG; false when the file cannot be written.
bool writePng(const std::string& path, const IndexedImage& image);
// Reads an indexed PNG of any bit depth; false for another colour type or a damaged file.
bool readPng(const std::string& path, IndexedImage& image);

}  // namespace headless
