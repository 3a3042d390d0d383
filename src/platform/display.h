// SPDX-License-Identifier: MIT
// Display services: the 320 × 200 indexed screen and its colour registers, drawing and block
// copies, the text screen, the keyboard, the clock, the tone, random numbers and the way out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/block_image.h"
#include "core/palette_table.h"
#include "core/screen_layout.h"

inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 200;

// One keyboard poll: empty, one character in code page 865, or NUL followed by a scan code.
using KeyCode = std::string;

// The Shift and Ctrl keys as they were held at one moment (either key of a pair counts).
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
};

// The two-character code of a key without a character.
KeyCode extendedKey(int scanCode);

// --- Screen and colour registers

// Opens the 320 × 200 screen with 256 colours; every pixel becomes 0.
void setGraphicsMode();
// Switches to the 80-column text screen, cleared; used only on the way out.
void setTextMode();
// Sets every pixel to 0.
void clearScreen();
// Writes one colour register; only the low 6 bits of each component count.
void setColourRegister(int index, int red, int green, int blue);
// Writes every entry of a palette table to its colour register, the same way.
void setColourRegisters(const PaletteTable& palette);

// --- Drawing; corners are inclusive and may come in either order, and whatever falls off the
// screen is not drawn.

void drawLine(int x1, int y1, int x2, int y2, int colour);
void drawBox(int x1, int y1, int x2, int y2, int colour);
void drawBox(const ScreenBox& box, int colour);
void fillBox(int x1, int y1, int x2, int y2, int colour);
void fillBox(const ScreenBox& box, int colour);
void setPixel(int x, int y, int colour);
// The colour index of a pixel; 0 off the screen.
int getPixel(int x, int y);
// Gives the colour to every pixel reachable from (x, y) through edge neighbours without it.
void fillArea(int x, int y, int colour);

// Copies a rectangle of the screen into a block, sized to fit.
void captureBlock(int x1, int y1, int x2, int y2, BlockImage& block);
void captureBlock(const ScreenBox& box, BlockImage& block);
// Copies a block's pixels onto the screen with its top-left pixel at (x, y); the block must lie
// wholly on the screen.
void placeBlock(int x, int y, std::span<const std::uint8_t> block);

// The screen's pixel memory, row by row from the top-left pixel, for loading a picture into it.
std::span<std::uint8_t> screenMemory();

// --- Text screen

void setTextColour(int colour);
// Writes a code page 865 line at the cursor and moves to the next line.
void printLine(std::string_view text);

// --- Keyboard

// Takes the oldest waiting key, or returns the empty code at once.
KeyCode pollKey();
// Shift and Ctrl as they were held when the key pollKey took last was pressed.
KeyModifiers lastKeyModifiers();
// Discards every waiting key.
void flushKeys();
// Waits until a key is pressed; the key stays waiting.
void waitForKey();
// Polls the keyboard at least once, until the seconds have passed or a key came; that key is
// taken out of the buffer and lost.
void pauseUnlessKey(float seconds);

// --- Clock, tone, random numbers, end

// Seconds since midnight in single precision.
float clockSeconds();
// Seconds since a reading of clockSeconds; a wait that spans midnight still counts up.
float secondsSince(float start);
// Sounds a tone of the frequency for a number of clock ticks of 1/18.2 s.
void playTone(int frequency, int ticks);
// A uniformly distributed real in [0, 1) from a generator that is never seeded.
float randomUnit();
// Ends the process with the exit status.
[[noreturn]] void endProgram(int status = 0);
// Reports a platform failure ("File not found", "Disk full", ...) and ends the program.
[[noreturn]] void fatalFailure(std::string_view message);
// Tells the user on standard error of a problem the program goes on with, in one line of
// UTF-8: what the screen says of it in a message box, with the details a box has no room for.
void printWarning(std::string_view text);

// The folder of the installed program's data files, found from the program's own location.
std::string dataFolder();
