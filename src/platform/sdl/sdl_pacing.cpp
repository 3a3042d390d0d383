// SPDX-License-Identifier: MIT
// Pacing of the program's polling loops: when the window is presented, and how long a poll with
// nothing to do sleeps.
//
// The program polls as fast as it can, in every wait. A poll from outside a drawing is a point
// where the program waits for input, so the frame is whole there: that is where it is presented,
// at most once a display frame while the user works, and at most flickerRate times a second
// while the program changes the screen by itself (a selection's flickering outline). A change
// waits a moment for the next pass while the loop runs on, so that one the program draws over two
// passes goes out whole at once rather than a display frame apart. A poll that
// finds nothing new sleeps until the next event or the next thing due: a present held back, the
// next flicker, the clock's next hundredth when the program watches it. A key or a pointer
// reading that waits keeps the polls awake only while the program reads that input: a wait that
// reads only the mouse, or only the keys and the clock, sleeps while it waits for a later
// reader. Polls inside a drawing (the text renderer's) never present, except that an operation
// still drawing after progressInterval shows its progress at that rate.
#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/sdl/sdl_platform.h"

namespace {

using namespace std::chrono_literals;

// Asking the window system for events costs system calls; a key waits at most this long.
constexpr auto pumpInterval = 500us;
// A key or click may start a command whose drawing waits for nothing (a dialog flushes the keys
// before it draws): polls do not sleep for a while after one.
constexpr auto unpacedAfterCommand = 100ms;
constexpr int flickerRate = 30;
constexpr auto flickerInterval = std::chrono::duration_cast<Clock::duration>(1s) / flickerRate;
// A sleep ends after this even when nothing is due, so that no loop can stall on a wrong guess.
constexpr auto longestSleep = 250ms;
// Drawing calls between two looks at the clock from backendScreenDrawn; each setPixel counts.
constexpr int drawsPerClockCheck = 256;

auto& pacing = sdl.pacing;

void noteInput(Input input, Clock::time_point now) {
    if (input == Input::none) return;
    pacing.inputSincePoll = pacing.inputSincePresent = true;
    pacing.lastInput = now;
    if (input == Input::command) pacing.unpacedUntil = now + unpacedAfterCommand;
}

void pumpIfDue(Clock::time_point now) {
    if (now - pacing.lastPump < pumpInterval) return;
    pacing.lastPump = now;
    noteInput(drainEvents(), now);
}

// What a pass draws soon after input answers it, even after a present for that input (a
// rectangle's outline is drawn a pass after its corner moved): it goes out at the display's rate.
Clock::duration presentInterval(Clock::time_point now) {
    bool answersInput = pacing.inputSincePresent || now - pacing.lastInput < flickerInterval;
    return answersInput || sdl.window.damaged ? pacing.frameTime : flickerInterval;
}

void presentAt(Clock::time_point now) {
    pacing.animating = pacing.framePending && !pacing.inputSincePresent;
    present();
    pacing.lastPresent = now;
    pacing.inputSincePresent = false;
}

bool presentDue(Clock::time_point now) { return now - pacing.lastPresent >= presentInterval(now); }

// Presents when something changed and a present is due; true when one is held back for later.
bool presentIfDue(Clock::time_point now) {
    if (!presentNeeded()) return false;
    if (!presentDue(now)) return true;
    presentAt(now);
    return false;
}

Clock::duration sleepFor(Clock::time_point now, bool presentHeld, bool clockWatched) {
    Clock::duration longest = longestSleep;
    if (presentHeld) longest = std::min(longest, pacing.lastPresent + presentInterval(now) - now);
    if (pacing.animating) longest = std::min(longest, pacing.lastPresent + flickerInterval - now);
    if (clockWatched) longest = std::min(longest, untilNextHundredth());
    return longest;
}

void sleepUntilDue(Clock::time_point now, bool presentHeld, bool clockWatched) {
    auto span = std::chrono::ceil<std::chrono::milliseconds>(sleepFor(now, presentHeld, clockWatched));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, int(std::max<long long>(span.count(), 1)))) {
        auto woken = Clock::now();
        Input first = handleEvent(event);
        noteInput(std::max(first, drainEvents()), woken);
        pacing.lastPump = woken;
        return;
    }
    // The next flicker is due: the pass that follows draws it, or nothing animates any more.
    pacing.animating = false;
    presentIfDue(Clock::now());
}

void showProgressIfLong(Clock::time_point now) {
    if (!progressDue(now - pacing.lastWaitingPoll, now - pacing.lastPresent)) return;
    pumpIfDue(now);
    if (presentNeeded()) presentAt(now);
}

// Whether the program has stopped reading the pointer, in a step that takes only the keys.
bool pointerIgnoredNow() {
    return pointerIgnored(pacing.pollsSincePointerRead,
                          std::chrono::duration<double>(Clock::now() - pacing.pointerRead).count());
}

}  // namespace

void startPacing() {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(sdl.window.window);
    int hertz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    if (hertz < 30 || hertz > 240) hertz = 60;
    pacing = SdlPlatform::Pacing{};
    pacing.frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hertz));
    pacing.lastWaitingPoll = pacing.pointerRead = Clock::now();
}

void backendPoll() {
    if (!sdl.window.window) return;
    auto now = Clock::now();
    if (pacing.drawing > 0) {
        pumpIfDue(now);
        showProgressIfLong(now);
        return;
    }
    ++pacing.pollsSincePointerRead;
    pumpIfDue(now);
    bool drawn = takeFrameChanged();
    bool changed = drawn && frameDiffersFromShown();
    if (changed && !pacing.framePending) pacing.changedAt = now;
    if (changed) pacing.framePending = true;
    // Input the program has not read yet waits for the next poll: the frame would show the pointer
    // moved on while what the program draws for it is still to come. So does a change drawn in a
    // pass of a command's first moments (the editor screen after the splash, before the main
    // loop's first pass has shown the pointer's cell): it shows at the first poll of a pass that
    // drew nothing more, or a display frame after it began if the program goes on drawing.
    bool commandDrawing = changed && now < pacing.unpacedUntil && now - pacing.changedAt < pacing.frameTime;
    PollFacts facts;
    facts.inputSincePoll = pacing.inputSincePoll;
    facts.keyWaiting = keyWaiting();
    facts.readingsQueued = !sdl.device.readings.empty();
    facts.sinceKeysRead = now - pacing.keysRead;
    facts.sincePointerRead = now - pacing.pointerRead;
    facts.unpaced = now < pacing.unpacedUntil;
    facts.changed = changed;
    facts.drewBefore = std::exchange(pacing.drewLastPoll, changed);
    facts.drawn = drawn;
    facts.gathering = std::exchange(pacing.gathering, false);
    facts.sinceChange = pacing.framePending ? now - pacing.changedAt : Clock::duration(std::chrono::hours(1));
    if (pacing.inputSincePoll || commandDrawing)
        facts.presentHeld = presentNeeded();
    else if (presentNeeded() && presentDue(now) && presentGathers(facts))
        pacing.gathering = true;
    else
        facts.presentHeld = presentIfDue(now);
    bool clockWatched = pacing.clockRead;
    pacing.inputSincePoll = pacing.clockRead = false;
    if (pollSleeps(facts)) sleepUntilDue(now, facts.presentHeld, clockWatched);
    // The drawing that follows counts from here, not from before a sleep.
    pacing.lastWaitingPoll = Clock::now();
}

void backendClockWatched() { pacing.clockRead = true; }

void backendReadingKeys() { pacing.keysRead = Clock::now(); }

void backendReadingPointer() {
    // Readings still waiting from before a step that did not read the pointer, or from during it:
    // their presses are not seen, as with a driver that is only polled.
    if (pointerIgnoredNow()) sdl.device.readings.clear();
    pacing.pointerRead = Clock::now();
    pacing.pollsSincePointerRead = 0;
}

void backendBeginDrawing() { ++pacing.drawing; }

void backendEndDrawing() { pacing.drawing = std::max(pacing.drawing - 1, 0); }

void backendScreenDrawn() {
    // Called after every drawing primitive, each setPixel too: the clock is read only now and
    // then, so that a long operation shows its progress.
    if (!sdl.window.window || ++pacing.draws < drawsPerClockCheck) return;
    pacing.draws = 0;
    showProgressIfLong(Clock::now());
}
