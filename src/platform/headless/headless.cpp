// SPDX-License-Identifier: MIT
// The headless back end: scripted input, a virtual clock and an in-memory screen.
#include "platform/headless/headless.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <variant>

#include "core/palette_table.h"
#include "platform/backend.h"
#include "platform/session.h"

namespace headless {
namespace {

// Runs a program body against a queue of steps. run calls the body; each backendPoll it makes
// outside a call step moves the clock on and applies steps from the head until one has to wait, so
// a body that does not poll gets no input and sees no time pass. Keys go to queueKey, the pointer
// is kept here for the program to read, and printed lines, warnings and tones are collected for
// inspection afterwards. An early end is an exception, which run turns into an Outcome. Everything
// shares one global machine, so reset comes first and the settings after it.
struct KeyStep {
    KeyCode key;
    KeyModifiers held;
};
struct MouseStep {
    PointerDevice device;
    bool buttonsOnly = false;  // the pointer stays where it is, wherever the program put it
};
struct WaitStep {
    double seconds;
};
struct CallStep {
    std::function<void()> check;
};
using Step = std::variant<KeyStep, MouseStep, WaitStep, CallStep>;

// Thrown to unwind the body back to run. It does not derive from std::exception, so a handler for
// that type lets it through. The message is a call stack when the script ran dry, the error text
// after a failure, and empty after a plain exit.
struct Ended {
    Ending ending;
    int status;
    std::string message;
};

struct Machine {
    std::deque<Step> script;
    double clock = 36000;
    double pollStep = 0.001;
    double dryAfter = 5;
    double lastProgress = 36000;
    double waitUntil = -1;  // while the head of the script is a wait: when it ends
    bool mousePresent = true;
    bool mouseSeen = true;
    bool graphicsOpen = false;
    bool inCall = false;
    PointerDevice pointer;
    KeyModifiers held;  // Shift and Ctrl as the script holds them for the steps it adds next
    std::string dataFolder;
    std::string stateFolder;
    std::string stateFolderMissing;
    std::vector<PrintedLine> printed;
    std::vector<std::string> warnings;
    std::vector<Tone> tones;
};

Machine machine;

// The program's own functions on the stack, innermost first, for saying where it waited.
std::string programStack() {
    void* frames[64];
    int count = backtrace(frames, 64);
    // The array and its strings are one malloc block, so this single free releases them all. It is
    // null on failure; the loop then does not run and the result is "(unknown)".
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string where;
    for (int i = 0; i < count && symbols; ++i) {
        std::string line = symbols.get()[i];
        auto open = line.find('('), plus = line.find('+', open);
        if (open == std::string::npos || plus == std::string::npos || plus == open + 1) continue;
        std::string mangled = line.substr(open + 1, plus - open - 1);
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> name(
            abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
        std::string readable = status == 0 ? name.get() : mangled;
        // The cut is at the first parenthesis, so "headless::(anonymous
        // namespace)::advanceScript()" becomes "headless::", which the filter below still
        // recognises.
        readable = readable.substr(0, readable.find('('));
        readable = readable.substr(0, readable.find("[abi:"));
        if (readable.find("headless::") != std::string::npos || readable.find("backend") == 0 ||
            readable.find("std::") != std::string::npos || readable.find("testing::") != std::string::npos ||
            readable.starts_with('_') || readable == "main")
            continue;
        if (!where.empty()) where += " <- ";
        where += readable;
    }
    return where.empty() ? "(unknown)" : where;
}

// Returns whether the step is finished; on false it stays at the head and is tried again at the
// next poll, holding back everything behind it.
bool applyStep(Step& step) {
    if (auto* key = std::get_if<KeyStep>(&step)) {
        queueKey(key->key, key->held);
        return true;
    }
    if (auto* mouse = std::get_if<MouseStep>(&step)) {
        // The previous mouse step has not been read by backendReadPointer yet; applying this one
        // now would overwrite a state the program never saw.
        if (!machine.mouseSeen) return false;
        if (mouse->buttonsOnly) {
            machine.pointer.left = mouse->device.left;
            machine.pointer.right = mouse->device.right;
            machine.pointer.held = mouse->device.held;
        } else {
            machine.pointer = mouse->device;
        }
        machine.mouseSeen = false;
        return true;
    }
    if (auto* pause = std::get_if<WaitStep>(&step)) {
        // The deadline is fixed when the wait reaches the head, not when it was queued: at clock
        // 36000.2 a wait of 0.5 ends at 36000.7. A wait of 0 finishes in the same poll.
        if (machine.waitUntil < 0) machine.waitUntil = machine.clock + pause->seconds;
        if (machine.clock < machine.waitUntil) return false;
        machine.waitUntil = -1;
        return true;
    }
    auto& call = std::get<CallStep>(step);
    // Makes backendPoll return at once. Otherwise a check that polls would enter advanceScript
    // with its own step still at the head and run itself again.
    machine.inCall = true;
    call.check();
    machine.inCall = false;
    return true;
}

void advanceScript() {
    while (!machine.script.empty()) {
        if (!applyStep(machine.script.front())) break;
        machine.script.pop_front();
        machine.lastProgress = machine.clock;
    }
    // A wait is exempt, or a pause longer than dryAfter would count as running dry. An empty
    // script is not: with the defaults, a program still polling about 5000 times (5 s at 0.001 s
    // each) after the last step is ended here.
    bool waiting = !machine.script.empty() && std::holds_alternative<WaitStep>(machine.script.front());
    if (!waiting && machine.clock - machine.lastProgress > machine.dryAfter)
        throw Ended{Ending::scriptRanDry, 0, programStack()};
}

}  // namespace

// Must not be called from a call step, since it destroys the queue that holds the running step.
void reset() {
    resetPlatformState();
    machine = Machine{};
}

void setMousePresent(bool present) { machine.mousePresent = present; }
// lastProgress moves along, so a jump from 36000 to 86390 is not taken for 50390 seconds without
// progress.
void setClock(double secondsSinceMidnight) { machine.clock = machine.lastProgress = secondsSinceMidnight; }
void setPollStep(double seconds) { machine.pollStep = seconds; }
void setDryAfter(double seconds) { machine.dryAfter = seconds; }
void setDataFolder(std::string folder) { machine.dataFolder = std::move(folder); }
void setStateFolder(std::string folder) { machine.stateFolder = std::move(folder); }
void setStateFolderMissing(std::string why) { machine.stateFolderMissing = std::move(why); }

void pressKey(const KeyCode& key) { machine.script.push_back(KeyStep{key, machine.held}); }

// The pause also follows the last character, so a step queued next comes after it.
void typeText(std::string_view text, double pause) {
    for (char c : text) {
        pressKey(KeyCode(1, c));
        wait(pause);
    }
}

void moveMouse(int driverX, int y, bool left, bool right) {
    machine.script.push_back(MouseStep{PointerDevice{driverX, y, left, right, machine.held}});
}

// Driver columns count two to a pixel: pixel 100 is driver x 200, while y is unchanged.
void moveMouseToPixel(int x, int y, bool left, bool right) { moveMouse(2 * x, y, left, right); }

void setButtons(bool left, bool right) {
    machine.script.push_back(MouseStep{PointerDevice{0, 0, left, right, machine.held}, true});
}

// Queues nothing itself: the state is copied into key and mouse steps as they are queued, so those
// already in the script keep theirs.
void holdModifiers(KeyModifiers held) { machine.held = held; }

void wait(double seconds) { machine.script.push_back(WaitStep{seconds}); }

void call(std::function<void()> check) { machine.script.push_back(CallStep{std::move(check)}); }

void closeWindow() { machine.script.push_back(CallStep{windowClosed}); }

void sendSignal(int signal) {
    machine.script.push_back(CallStep{[signal] { requestSessionEnd(endStatusForSignal(signal)); }});
}

// Other exceptions, such as one thrown by a check, pass through to the caller.
Outcome run(const std::function<void()>& body) {
    try {
        body();
        return Outcome{};
    } catch (const Ended& ended) {
        Outcome outcome;
        outcome.ending = ended.ending;
        outcome.status = ended.status;
        if (ended.ending == Ending::scriptRanDry)
            outcome.waitingIn = ended.message;
        else
            outcome.message = ended.message;
        return outcome;
    }
}

const std::vector<PrintedLine>& printedLines() { return machine.printed; }
const std::vector<std::string>& warningsPrinted() { return machine.warnings; }
bool graphicsOpen() { return machine.graphicsOpen; }
double now() { return machine.clock; }
const std::vector<Tone>& tonesPlayed() { return machine.tones; }

// The index is not checked and must be 0 to 255; 255 reads bytes 765 to 767 of the 768.
std::array<std::uint8_t, 3> colourRegister(int index) {
    const std::uint8_t* entry = frameColourRegisters() + 3 * index;
    return {entry[0], entry[1], entry[2]};
}

std::vector<std::uint8_t> screenPixels() {
    return std::vector<std::uint8_t>(framePixels(), framePixels() + screenWidth * screenHeight);
}

IndexedImage screenImage() {
    IndexedImage image{screenWidth, screenHeight, screenPixels(), {}};
    for (int i = 0; i < 768; ++i) image.palette.push_back(widenComponent(frameColourRegisters()[i]));
    return image;
}

}  // namespace headless

using headless::machine;

void backendOpenScreen() { machine.graphicsOpen = true; }
void backendCloseScreen() { machine.graphicsOpen = false; }

void backendPoll() {
    if (machine.inCall) return;  // a check reading the screen or the clock is no poll of the program
    machine.clock += machine.pollStep;
    headless::advanceScript();
}

void backendScreenDrawn() {}
void backendBeginDrawing() {}
void backendClockWatched() {}
void backendReadingKeys() {}
void backendReadingPointer() {}
void backendEndDrawing() {}

// The machine's own clock runs on past midnight, so waits and the dry limit are not upset: at
// 86400.5 the program sees 0.5.
double backendSeconds() {
    // The clock falls back to 0 at midnight, as the machine's does.
    double seconds = machine.clock;
    while (seconds >= 86400) seconds -= 86400;
    return seconds;
}

bool backendMousePresent() { return machine.mousePresent; }

// Reading releases the next mouse step; backendPeekPointer leaves it held back.
PointerDevice backendReadPointer() {
    machine.mouseSeen = true;
    return machine.pointer;
}

PointerDevice backendPeekPointer() { return machine.pointer; }

// Buttons and modifiers stay as they were, and a later setButtons step keeps this position.
void backendWarpPointer(int x, int y) {
    machine.pointer.x = x;
    machine.pointer.y = y;
}

void backendPlayTone(int frequency, int ticks) { machine.tones.push_back({frequency, ticks}); }

void backendPrintLine(std::string_view text, int colour) { machine.printed.push_back({std::string(text), colour}); }

// Does not return: the exception unwinds the program's frames, so their destructors run.
void backendEnd(int status) { throw headless::Ended{headless::Ending::exited, status, {}}; }

void backendFatal(std::string_view message) {
    throw headless::Ended{headless::Ending::failed, 1, std::string(message)};
}

std::string backendDataFolder() { return machine.dataFolder; }

void backendStartSession() {}
void backendCheckSession() {}
// The script's signals reach the program only in its polls: it cannot be stuck without them.
void backendSetForcedEndLine(std::string_view, int) {}
std::string backendStateFolder() { return machine.stateFolder; }
std::string backendStateFolderMissing() { return machine.stateFolder.empty() ? machine.stateFolderMissing : ""; }
void backendPrintWarning(std::string_view text) { machine.warnings.emplace_back(text); }
