// SPDX-License-Identifier: MIT
// The keyboard buffer: the keys the back end queued, taken oldest first by the program's reads.
#include <deque>

#include "platform/backend.h"
#include "platform/display.h"

namespace {

struct WaitingKey {
    KeyCode key;
    KeyModifiers held;
};

struct Keyboard {
    std::deque<WaitingKey> waiting;
    KeyModifiers lastTaken;  // held when the key pollKey took last was pressed
};

Keyboard keyboard;

}  // namespace

void queueKey(const KeyCode& key, KeyModifiers held) { keyboard.waiting.push_back({key, held}); }

bool keyWaiting() { return !keyboard.waiting.empty(); }

void resetKeyboard() { keyboard = Keyboard{}; }

KeyCode pollKey() {
    backendReadingKeys();
    pollPlatform();
    if (keyboard.waiting.empty()) return {};
    WaitingKey taken = keyboard.waiting.front();
    keyboard.waiting.pop_front();
    keyboard.lastTaken = taken.held;
    return taken.key;
}

KeyModifiers lastKeyModifiers() { return keyboard.lastTaken; }

void flushKeys() {
    while (!pollKey().empty()) {
    }
}

void waitForKey() {
    do {
        backendReadingKeys();
        pollPlatform();
    } while (keyboard.waiting.empty());
}

void pauseUnlessKey(float seconds) {
    float start = clockSeconds();
    bool still, pressed;
    do {
        still = secondsSince(start) < seconds;
        pressed = !pollKey().empty();
    } while (still && !pressed);
}
