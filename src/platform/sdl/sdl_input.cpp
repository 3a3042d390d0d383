// SPDX-License-Identifier: MIT
// The window's events: keys and typed text into the keyboard buffer, the pointer and its
// buttons into the device, and what the window itself asks for.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/dropped_files.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_session.h"
#include "platform/session.h"

namespace {

PointerDevice deviceNow() {
    return {sdl.device.at.x, sdl.device.at.y, sdl.device.left, sdl.device.right, sdl.keyboard.held};
}

// A reading for the program while a button is held or has just changed.
void queueReading() { keepReading(sdl.device.readings, deviceNow()); }

// The real driver stops the pointer at the edge of its range. The system pointer is brought back
// when it strays more than a step past the range over the frame (anywhere, in full screen), so
// that it does not wander far from the pointer drawn; over the bars of a window, or once it has
// left the window (its last motion then lies on the window's edge), it stays free, so the user
// can always leave the window.
void keepSystemPointerNearRange(int windowX, int windowY) {
    if (!hasMouseFocus()) return;
    WindowPoint pixel = toPixels(windowX, windowY);
    if (!fullScreen() && !onFrame(pixel.x, pixel.y, windowLetterbox())) return;
    PointerDevice kept = driverPointer();
    if (std::abs(kept.x - sdl.device.at.x) > 2 || std::abs(kept.y - sdl.device.at.y) > 1)
        warpSystemPointer({kept.x, kept.y});
}

void pointerMovedTo(int windowX, int windowY) {
    if (sdl.device.eventsBeforeWarp > 0) {
        --sdl.device.eventsBeforeWarp;
        return;
    }
    // The warp's own echoes (there may be more than one): the device already holds the position.
    if (sdl.device.warpPending && windowX == sdl.device.warpedTo.x && windowY == sdl.device.warpedTo.y) return;
    sdl.device.warpPending = false;
    sdl.device.inWindow = true;
    WindowPoint pixel = toPixels(windowX, windowY);
    sdl.device.at = driverPointAt(pixel.x, pixel.y, windowLetterbox());
    keepSystemPointerNearRange(windowX, windowY);
}

void buttonChanged(const SDL_MouseButtonEvent& event) {
    bool down = event.state == SDL_PRESSED;
    if (event.button == SDL_BUTTON_LEFT)
        sdl.device.left = down;
    else if (event.button == SDL_BUTTON_RIGHT)
        sdl.device.right = down;
    else
        return;
    queueReading();
}

void toggleFullScreen() {
    SDL_SetWindowFullscreen(sdl.window.window, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    sdl.window.damaged = true;
}

// A keypad press's cursor key goes into the buffer unless the press typed a digit: the window
// system posts a press's text right after the press itself.
void settleKeypadKey() {
    if (!sdl.keyboard.keypadKey.empty()) queueKey(sdl.keyboard.keypadKey, sdl.keyboard.held);
    sdl.keyboard.keypadKey.clear();
}

// SDL's own modifier state runs ahead of the events not yet taken in; the events' own state keeps
// a Shift let go just after a click from counting for that click.
void modifiersChanged(const SDL_Keysym& keysym) { sdl.keyboard.held = keyModifiersOf(keysym.mod); }

void keyPressed(const SDL_Keysym& keysym) {
    modifiersChanged(keysym);
    sdl.keyboard.typingModifiers = keysym.mod;
    KeyAction action = keyActionFor(keysym);
    if (action.toggleFullScreen)
        toggleFullScreen();
    else if (action.unlessTyped)
        sdl.keyboard.keypadKey = action.key;
    else if (!action.key.empty())
        queueKey(action.key, sdl.keyboard.held);
}

void textTyped(const char* utf8) {
    std::string keys = keysForText(utf8, sdl.keyboard.typingModifiers);
    if (!keys.empty()) sdl.keyboard.keypadKey.clear();  // typed instead
    settleKeypadKey();
    for (char c : keys) queueKey(KeyCode(1, c), keyModifiersOf(sdl.keyboard.typingModifiers));
}

void windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: sdl.window.damaged = true; break;
        case SDL_WINDOWEVENT_ENTER: sdl.device.inWindow = true; break;
        case SDL_WINDOWEVENT_LEAVE: sdl.device.inWindow = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button released in another window would otherwise stay down here.
            if (sdl.device.left || sdl.device.right) {
                sdl.device.left = sdl.device.right = false;
                queueReading();
            }
            break;
        default: break;
    }
}

}  // namespace

bool hasMouseFocus() { return sdl.window.window && SDL_GetMouseFocus() == sdl.window.window; }

void warpSystemPointer(DriverPoint at) {
    WindowPoint target = toWindowCoordinates(windowPixelFor(at, windowLetterbox()));
    sdl.device.warpPending = true;
    sdl.device.warpedTo = target;
    SDL_WarpMouseInWindow(sdl.window.window, target.x, target.y);
    // SDL waits for the window system to carry out the warp, so every pointer event from before
    // it has arrived: a click's release, or a move pushed against the range, that the program has
    // not taken in yet. Their buttons still count, their positions no longer do; else a click that
    // opens a dialog would pull the pointer back from where the dialog puts it.
    SDL_PumpEvents();
    sdl.device.eventsBeforeWarp =
        std::max(0, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP));
}

Input handleEvent(const SDL_Event& event) {
    if (event.type != SDL_TEXTINPUT) settleKeypadKey();
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window, or on Wayland the compositor's loss, which SDL reports so.
            quitRequested();
            return Input::command;
        case SDL_KEYDOWN: keyPressed(event.key.keysym); return Input::command;
        case SDL_KEYUP: modifiersChanged(event.key.keysym); return Input::none;
        case SDL_TEXTINPUT: textTyped(event.text.text); return Input::command;
        case SDL_MOUSEMOTION:
            pointerMovedTo(event.motion.x, event.motion.y);
            if (sdl.device.left || sdl.device.right) queueReading();
            return Input::movement;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pointerMovedTo(event.button.x, event.button.y);
            buttonChanged(event.button);
            return Input::command;
        case SDL_WINDOWEVENT: windowEvent(event.window); return Input::movement;
        case SDL_DROPFILE:
            queueDroppedFile(event.drop.file ? event.drop.file : "");
            SDL_free(event.drop.file);
            return Input::command;
        case SDL_DROPTEXT:
            // Dropped text is not a file; its copy is the receiver's to free all the same.
            SDL_free(event.drop.file);
            return Input::none;
        default: return Input::none;
    }
}

Input drainEvents() {
    Input input = Input::none;
    SDL_Event event;
    while (SDL_PollEvent(&event)) input = std::max(input, handleEvent(event));
    settleKeypadKey();
    return input;
}

PointerDevice backendReadPointer() {
    PointerDevice reading = takeReading(sdl.device.readings, deviceNow());
    sdl.device.shownAt = {reading.x, reading.y};
    return reading;
}

PointerDevice backendPeekPointer() { return deviceNow(); }

void backendWarpPointer(int x, int y) {
    sdl.device.at = sdl.device.shownAt = {std::clamp(x, 0, deviceWidth - 2), std::clamp(y, 0, deviceHeight - 1)};
    // Positions still waiting were taken before the warp; the buttons' changes in them stay.
    moveReadingsTo(sdl.device.readings, sdl.device.at);
    // The system pointer follows only while it is over the window: a program in a window does
    // not pull the user's pointer away from another one.
    if (hasMouseFocus()) warpSystemPointer(sdl.device.at);
}
