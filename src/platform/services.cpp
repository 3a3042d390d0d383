// SPDX-License-Identifier: MIT
// The keyboard buffer, the clock, the tone, random numbers, the text screen and the way out.
#include <deque>
#include <random>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/dropped_files.h"
#include "platform/language.h"
#include "platform/session.h"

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
int textColour = 7;
std::minstd_rand randomSource;  // never seeded, as on the machine the program was made for

}  // namespace

void queueKey(const KeyCode& key, KeyModifiers held) { keyboard.waiting.push_back({key, held}); }

bool keyWaiting() { return !keyboard.waiting.empty(); }

void resetKeyboard() {
    keyboard = Keyboard{};
    textColour = 7;
    randomSource = std::minstd_rand{};
}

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

float clockSeconds() {
    pollPlatform();
    backendClockWatched();
    return static_cast<float>(backendSeconds());
}

float secondsSince(float start) {
    float elapsed = clockSeconds() - start;
    // The clock falls back to 0 at midnight; without this a wait begun before it would never end.
    return elapsed < 0 ? elapsed + 86400.0f : elapsed;
}

void playTone(int frequency, int ticks) { backendPlayTone(frequency, ticks); }

float randomUnit() {
    // 24 random bits make every float in [0, 1) with 2^-24 steps, and never 1.
    std::uint32_t bits = (randomSource() - randomSource.min()) & 0xFFFFFF;
    return static_cast<float>(bits) / 16777216.0f;
}

void setTextColour(int colour) { textColour = colour & 0x0F; }

void printLine(std::string_view text) { backendPrintLine(text, textColour); }

void endProgram(int status) { backendEnd(status); }

void fatalFailure(std::string_view message) {
    runFailing();
    backendFatal(message);
}

std::string dataFolder() { return backendDataFolder(); }

void resetPlatformState() {
    resetFrame();
    resetKeyboard();
    resetMouseDriver();
    resetFont();
    resetDroppedFiles();
    resetSession();
    chooseLanguage(languages().front());
}
