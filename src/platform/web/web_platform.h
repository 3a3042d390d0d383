// SPDX-License-Identifier: MIT
// The browser back end's one state record and the procedures its files share: presenting
// (web_present.cpp), the page's events (web_input.cpp), pacing (web_pacing.cpp) and the files
// written from the poll (web_files.cpp). The page itself (web/) holds the canvas, the buttons and
// the browser's storage; the program runs on the page's one thread and yields to the browser
// from its polls (Asyncify), so the page stays alive inside every wait.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/sdl/sdl_mapping.h"

using Clock = std::chrono::steady_clock;

struct WebPlatform {
    struct Canvas {
        bool open = false;                  // the graphics screen is shown (not the text screen)
        bool damaged = false;               // the canvas needs the whole frame again (new size, just opened)
        int scale = 0;                      // canvas pixels per frame pixel, 0 until the canvas is sized
        std::vector<std::uint32_t> pixels;  // the canvas's own pixels, RGBA in memory order
    } canvas;

    // What the canvas shows now, to present only what changed since.
    ShownFrame shown;

    struct Pacing {
        Clock::duration frameTime = std::chrono::microseconds(16667);
        Clock::time_point lastPresent;
        Clock::time_point changedAt;
        Clock::time_point lastPump;
        Clock::time_point lastWaitingPoll;
        Clock::time_point lastYield;     // the browser last had the thread
        Clock::time_point unpacedUntil;  // a key or a click came: no sleeping until then
        int drawing = 0;
        int draws = 0;
        bool framePending = false;
        bool inputSincePresent = false;
        bool inputSincePoll = false;
        bool clockRead = false;
        Clock::time_point keysRead;
        Clock::time_point pointerRead;
        bool animating = false;
    } pacing;

    struct Keyboard {
        // Shift and Ctrl as the page's events, in their order, leave them: each reading of the
        // device is taken with them.
        KeyModifiers held;
    } keyboard;

    // The pointing device as the page's events leave it, in driver units.
    struct Device {
        DriverPoint at{deviceWidth / 2, deviceHeight / 2};
        bool left = false;
        bool right = false;
        // While a button is held, every position and button change, for the program's readings
        // one at a time, as the window back end keeps them.
        std::deque<PointerDevice> readings;
        DriverPoint shownAt{deviceWidth / 2, deviceHeight / 2};
        bool inCanvas = false;  // the page's pointer is over the canvas: the arrow is drawn
    } device;

    struct Audio {
        double toneEnds = 0;  // seconds on the page's audio clock when the queued tones end
    } audio;
};

extern WebPlatform web;

// --- web_present.cpp

// Sizes the canvas to the largest whole scale that fits the page; true when the scale changed.
bool fitCanvas();
// Shows what changed of the frame and of the pointer on the canvas.
void present();
// Whether a present would change what the canvas shows.
bool presentNeeded();

// --- web_input.cpp

// What the page's events were to the program's pacing.
enum class Input { none, movement, command };
// Takes in every event the page has queued since.
Input drainEvents();

// --- web_pacing.cpp

// Starts the pacing when the canvas opens.
void startPacing();
// Gives the browser the thread for a moment: it draws the canvas and takes in input.
void yieldToBrowser();

// --- web_files.cpp

// Does the writes and deletions handed over since the last poll, each synced to the browser's
// storage.
void doFilesBehind();

// --- web_uploads.cpp

// Makes the page's button offer the kinds of file the working folder takes.
void offerUploads();
// Saves the files the user uploaded since into the working folder.
void takeUploads();
