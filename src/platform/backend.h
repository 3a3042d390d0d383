// SPDX-License-Identifier: MIT
// What each back end (sdl/, headless/) supplies to the platform code both share. The build links
// exactly one back end into each executable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display.h"

// The raw pointing device: position in driver units over the frame, and the buttons.
struct PointerDevice {
    int x = 0;  // twice the frame column, with half pixels
    int y = 0;  // the frame row
    bool left = false;
    bool right = false;
    KeyModifiers held{};  // Shift and Ctrl at the moment of the reading
};

// The graphics screen is opened (shown) or closed for the text screen.
void backendOpenScreen();
void backendCloseScreen();
// Called from every poll of keys, mouse and clock: takes in input, keeps the window current and
// paces loops that poll without anything happening.
void backendPoll();
// Called after drawing: a long operation shows its progress.
void backendScreenDrawn();
// Around a stretch of drawing that polls (the text renderer discards keys): the window shows no
// frame from inside it, only the whole one at the next poll from outside.
void backendBeginDrawing();
void backendEndDrawing();
// Seconds since midnight.
double backendSeconds();
// The program read the clock: it may be in a timed wait, which the clock's next step can end.
void backendClockWatched();
// The poll that follows belongs to a reading of the keys (pollKey, waitForKey) or of the pointer
// (readMouse). While the program reads one of them, what waits of it keeps the polls awake; a
// loop that reads neither sleeps while a key or a pointer reading waits for a later reader.
void backendReadingKeys();
void backendReadingPointer();
// Whether a mouse is there to drive.
bool backendMousePresent();
// A reading of the device for the program (the driver's read request).
PointerDevice backendReadPointer();
// The device's position without counting as a reading, for keeping it in range and drawing it.
PointerDevice backendPeekPointer();
// Moves the device's pointer to a position in driver units.
void backendWarpPointer(int x, int y);
void backendPlayTone(int frequency, int ticks);
// A line for the text screen, in code page 865, with its text colour.
void backendPrintLine(std::string_view text, int colour);
[[noreturn]] void backendEnd(int status);
[[noreturn]] void backendFatal(std::string_view message);
std::string backendDataFolder();
// Starts the back end's part of the session (its signal handlers); called once by startSession.
void backendStartSession();
// Called in every poll: turns what the back end caught since (signals) into session ends.
void backendCheckSession();
// Keeps the line a signal's end prints when the program cannot carry it out itself.
void backendSetForcedEndLine(std::string_view text, int colour);
// The folder for the program's state between runs, not yet created; empty when there is none.
std::string backendStateFolder();
// Why there is none, in a few words for standard error; empty when there is one or none is
// wanted.
std::string backendStateFolderMissing();
// A line on standard error, beside what the screen shows.
void backendPrintWarning(std::string_view text);

// --- Shared platform state the back ends read and feed

// What every poll of keys, mouse and clock does: the back end's poll, then the session's.
void pollPlatform();
// The session's end a signal asks for: 0 for SIGTERM and SIGHUP, 1 for SIGINT, -1 for others.
int endStatusForSignal(int signal);

// Puts a key into the keyboard buffer, with Shift and Ctrl as they were held when it was pressed.
void queueKey(const KeyCode& key, KeyModifiers held = {});
// Whether a key waits in the buffer.
bool keyWaiting();
// The frame: 320 × 200 colour indices and the 256 colour registers (6-bit red, green, blue).
const std::uint8_t* framePixels();
const std::uint8_t* frameColourRegisters();
// True once after the frame's pixels or registers changed.
bool takeFrameChanged();
// The pointer as the driver shows it: visible exactly while its counter is 0.
bool pointerShown();
// The pointer's driver position, clamped to its range.
PointerDevice driverPointer();
// A device position kept inside the pointer's range.
PointerDevice clampedToRange(PointerDevice device);
// Whether the program has stopped reading the pointer, given the polls from outside a drawing and
// the seconds since it last read it. A loop that uses the mouse reads it on every pass, beside a
// poll of the keys; a step that takes only the keys or the clock (text entry, a chooser, a message
// box, the saved screen, the move) polls on without it. A press made then is not seen, as a
// polled driver would not see it: no reading keeps it for the loop that reads the mouse next.
bool pointerIgnored(int pollsSinceRead, double secondsSinceRead);
// Resets the shared platform state, for a new run of the program in the same process.
void resetPlatformState();

// Each shared platform file's own reset, called by resetPlatformState.
void resetFrame();
void resetKeyboard();
void resetTextScreen();
void resetRandomNumbers();
void resetMouseDriver();
void resetFont();
void resetSession();
void resetWindowClose();
