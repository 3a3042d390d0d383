// SPDX-License-Identifier: MIT
// Pacing of the program's polling loops in the page: when the canvas is presented, when the
// browser gets the thread, and how long a poll with nothing to do sleeps.
//
// The program polls as fast as it can, in every wait, on the page's only thread. The browser
// draws the canvas and delivers input only while the program has given the thread back, so a
// poll gives it back at least once a display frame (Asyncify unwinds the program's stack and
// winds it up again when the browser is done). Otherwise the decisions are the window back
// end's (sdl_mapping.h): a poll from outside a drawing presents at most once a display frame
// while the user works and at most flickerRate times a second while the program changes the
// screen by itself; a poll that finds nothing new sleeps until the page's next event or the next
// thing due; polls inside a drawing present only the progress of a long operation.
#include <emscripten.h>

#include <algorithm>

#include "platform/web/web_platform.h"

namespace {

using namespace std::chrono_literals;

// Asking the page for its events crosses into JavaScript; a key waits at most this long.
constexpr auto pumpInterval = 500us;
constexpr auto unpacedAfterCommand = 100ms;
constexpr int flickerRate = 30;
constexpr auto flickerInterval = std::chrono::duration_cast<Clock::duration>(1s) / flickerRate;
constexpr auto longestSleep = 250ms;
constexpr int drawsPerClockCheck = 256;
// A program that never sleeps still gives the browser the thread this often.
constexpr auto yieldInterval = 16ms;

// clang-format off
// Gives the thread back until the browser has run what waits (its events, a frame's drawing).
EM_ASYNC_JS(void, pageYield, (), { await Module.vorpel.yieldOnce(); });
// Sleeps until the page's next event or the milliseconds have passed.
EM_ASYNC_JS(void, pageSleep, (int milliseconds), { await Module.vorpel.sleep(milliseconds); });
// clang-format on

auto& pacing = web.pacing;

void noteInput(Input input, Clock::time_point now) {
    if (input == Input::none) return;
    pacing.inputSincePoll = pacing.inputSincePresent = true;
    if (input == Input::command) pacing.unpacedUntil = now + unpacedAfterCommand;
}

void pumpIfDue(Clock::time_point now) {
    if (now - pacing.lastPump < pumpInterval) return;
    pacing.lastPump = now;
    noteInput(drainEvents(), now);
}

Clock::duration presentInterval() {
    return pacing.inputSincePresent || web.canvas.damaged ? pacing.frameTime : flickerInterval;
}

void presentAt(Clock::time_point now) {
    pacing.animating = pacing.framePending && !pacing.inputSincePresent;
    present();
    pacing.lastPresent = now;
    pacing.inputSincePresent = false;
}

bool presentIfDue(Clock::time_point now) {
    if (!presentNeeded()) return false;
    if (now - pacing.lastPresent < presentInterval()) return true;
    presentAt(now);
    return false;
}

Clock::duration sleepFor(Clock::time_point now, bool presentHeld, bool clockWatched) {
    Clock::duration longest = longestSleep;
    if (presentHeld) longest = std::min(longest, pacing.lastPresent + presentInterval() - now);
    if (pacing.animating) longest = std::min(longest, pacing.lastPresent + flickerInterval - now);
    if (clockWatched) longest = std::min(longest, untilNextHundredth());
    return longest;
}

void sleepUntilDue(Clock::time_point now, bool presentHeld, bool clockWatched) {
    auto span = std::chrono::ceil<std::chrono::milliseconds>(sleepFor(now, presentHeld, clockWatched));
    pageSleep(int(std::max<long long>(span.count(), 1)));
    auto woken = Clock::now();
    pacing.lastYield = woken;
    Input input = drainEvents();
    pacing.lastPump = woken;
    if (input != Input::none) {
        noteInput(input, woken);
        return;
    }
    // The next flicker is due: the pass that follows draws it, or nothing animates any more.
    pacing.animating = false;
    presentIfDue(woken);
}

void yieldIfDue(Clock::time_point now) {
    if (now - pacing.lastYield < yieldInterval) return;
    yieldToBrowser();
}

void showProgressIfLong(Clock::time_point now) {
    if (!progressDue(now - pacing.lastWaitingPoll, now - pacing.lastPresent)) return;
    pumpIfDue(now);
    if (presentNeeded()) presentAt(now);
    yieldIfDue(now);
}

}  // namespace

void startPacing() {
    pacing = WebPlatform::Pacing{};
    pacing.lastWaitingPoll = pacing.lastYield = Clock::now();
}

void yieldToBrowser() {
    pageYield();
    pacing.lastYield = Clock::now();
}

void backendPoll() {
    auto now = Clock::now();
    if (!web.canvas.open) {
        // The text screen: the page still gets the thread, and the program's keys come in.
        pumpIfDue(now);
        yieldIfDue(now);
        return;
    }
    if (pacing.drawing > 0) {
        pumpIfDue(now);
        showProgressIfLong(now);
        return;
    }
    pumpIfDue(now);
    bool changed = takeFrameChanged();
    if (changed && !pacing.framePending) pacing.changedAt = now;
    if (changed) pacing.framePending = true;
    bool commandDrawing = changed && now < pacing.unpacedUntil && now - pacing.changedAt < pacing.frameTime;
    PollFacts facts;
    facts.presentHeld = pacing.inputSincePoll || commandDrawing ? presentNeeded() : presentIfDue(now);
    facts.inputSincePoll = pacing.inputSincePoll;
    facts.keyWaiting = keyWaiting();
    facts.readingsQueued = !web.device.readings.empty();
    facts.sinceKeysRead = now - pacing.keysRead;
    facts.sincePointerRead = now - pacing.pointerRead;
    facts.unpaced = now < pacing.unpacedUntil;
    facts.changed = changed;
    bool clockWatched = pacing.clockRead;
    pacing.inputSincePoll = pacing.clockRead = false;
    if (pollSleeps(facts))
        sleepUntilDue(now, facts.presentHeld, clockWatched);
    else
        yieldIfDue(now);
    pacing.lastWaitingPoll = Clock::now();
}

void backendClockWatched() { pacing.clockRead = true; }

void backendReadingKeys() { pacing.keysRead = Clock::now(); }

void backendReadingPointer() { pacing.pointerRead = Clock::now(); }

void backendBeginDrawing() { ++pacing.drawing; }

void backendEndDrawing() { pacing.drawing = std::max(pacing.drawing - 1, 0); }

void backendScreenDrawn() {
    if (!web.canvas.open || ++pacing.draws < drawsPerClockCheck) return;
    pacing.draws = 0;
    showProgressIfLong(Clock::now());
}
