// SPDX-License-Identifier: MIT
// The keyboard buffer: the keys the back end queued, taken oldest first by the program's reads.
#include <deque>

#include "platform/backend.h"
#include "platform/display.h"

namespace {

struct Keyboard {
    std::deque<KeyCode> waiting;
};

Keyboard keyboard;

}  // namespace

void queueKey(const KeyCode& key) { keyboard.waiting.push_back(key); }

bool keyWaiting() { return !keyboard.waiting.empty(); }

void resetKeyboard() { keyboard = Keyboard{}; }

KeyCode pollKey() {
    backendReadingKeys();
    pollPlatform();
    if (keyboard.waiting.empty()) return {};
    KeyCode key = keyboard.waiting.front();
    keyboard.waiting.pop_front();
    return key;
}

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
