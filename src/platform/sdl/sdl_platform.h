// SPDX-License-Identifier: MIT
// The window back end's one state record and the procedures its files share: presenting
// (sdl_present.cpp), events (sdl_input.cpp) and pacing (sdl_pacing.cpp).
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/sdl/sdl_mapping.h"

using Clock = std::chrono::steady_clock;

struct SdlPlatform {
    struct Window {
        SDL_Window* window = nullptr;
        bool damaged = false;  // the window needs the whole frame again (exposed, resized, switched)
        // The window hidden for the text screen. It is never destroyed: SDL wakes its waits with
        // events sent to the window over a second connection to the X server, and one still on
        // its way when the window went would end the program with an X error.
        SDL_Window* hidden = nullptr;
    } window;

    // On Wayland, the frame's pixels at the output's own resolution and the renderer that shows
    // them: SDL's window surface there has only the window's size in the compositor's units,
    // which a high-DPI output would stretch and blur. Kept with the hidden window.
    struct Canvas {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
    } canvas;

    // What the window shows now, to present only what changed since.
    struct Shown {
        std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(screenWidth * screenHeight);
        std::vector<std::uint8_t> registers = std::vector<std::uint8_t>(768);
        bool pointer = false;
        int column = -1;
        int row = -1;
    } shown;

    struct Pacing {
        Clock::duration frameTime = std::chrono::microseconds(16667);  // the display's refresh
        Clock::time_point lastPresent;
        Clock::time_point changedAt;  // the frame began to differ from what the window shows
        Clock::time_point lastPump;
        Clock::time_point lastWaitingPoll;  // the last poll from outside a drawing
        Clock::time_point unpacedUntil;     // a key or a click came: no sleeping until then
        int drawing = 0;                    // nesting of the stretches of drawing now running
        int draws = 0;                      // drawing calls since the clock was last looked at
        bool framePending = false;          // the frame changed since the last present
        bool inputSincePresent = false;     // the change comes from the user, not a flicker
        bool inputSincePoll = false;        // events came since the last waiting poll
        bool clockRead = false;             // the program read the clock since then
        Clock::time_point keysRead;         // when the program last read the keys
        Clock::time_point pointerRead;      // and the pointer
        bool animating = false;             // the program changes the frame without input
    } pacing;

    // The pointing device as the events leave it, in driver units.
    struct Device {
        DriverPoint at{deviceWidth / 2, deviceHeight / 2};
        bool left = false;
        bool right = false;
        // While a button is held, every position and button change the window system reports,
        // for the program's readings one at a time: a stroke then loses no position, and a click
        // that begins and ends within one batch of events still reads as down once.
        std::deque<PointerDevice> readings;
        // Where the program last read or put the pointer: the arrow is drawn there, so that a
        // frame never shows it ahead of what the program has drawn for it.
        DriverPoint shownAt{deviceWidth / 2, deviceHeight / 2};
        bool inWindow = false;  // the system pointer is over the window: the arrow is drawn
        // Where the system pointer was warped to: its motion events there are no movement.
        bool warpPending = false;
        WindowPoint warpedTo;
    } device;

    struct Keyboard {
        std::uint16_t typingModifiers = 0;  // held at the latest key press; its text follows it
        KeyModifiers held;                   // Shift and Ctrl as of the latest key event taken in
        KeyCode keypadKey;                  // a keypad press's cursor key, until it is known not to type
    } keyboard;

    struct Audio {
        bool tried = false;
        SDL_AudioDeviceID device = 0;
        int rate = 0;
    } audio;
};

extern SdlPlatform sdl;

// --- sdl_present.cpp

// Gets the pixels the frame is converted into ready once the window is open; false when the
// window cannot show any.
bool openWindowPixels();
// The letterbox of the frame in the window's pixels.
Letterbox windowLetterbox();
// Window coordinates (as events give them) to window pixels, and back; they differ on high DPI.
WindowPoint toPixels(int windowX, int windowY);
WindowPoint toWindowCoordinates(WindowPoint pixel);
bool fullScreen();
// Shows what changed of the frame and of the pointer in the window.
void present();
// Whether a present would change what the window shows.
bool presentNeeded();

// --- sdl_input.cpp

// What an event was to the program's pacing.
enum class Input { none, movement, command };
Input handleEvent(const SDL_Event& event);
// Takes in every waiting event.
Input drainEvents();
bool hasMouseFocus();
void warpSystemPointer(DriverPoint at);

// --- sdl_pacing.cpp

// Starts the pacing when the window opens.
void startPacing();

// Gives the window the program's own icon (sdl_icon.cpp).
void setWindowIcon(SDL_Window* window);
