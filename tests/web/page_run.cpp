// SPDX-License-Identifier: MIT
// The page's side of a scenario: the browser types and clicks, its screenshots are compared.
#include "web/page_run.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <sstream>
#include <thread>

#include "core/codepage.h"
#include "platform/display.h"

using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

// All in seconds. loadTimeout bounds the wait for the first frame, shotTimeout the retries of one
// shot, settleTimeout the wait for idleness after input, and settleInterval is the gap between two
// polls of either loop.
constexpr double loadTimeout = 30;
constexpr double shotTimeout = 5;
constexpr double settleTimeout = 1.5;
constexpr double settleInterval = 0.04;
constexpr double exitTimeout = 10;

// A key of the scenarios as the browser's keyboard gives it.
struct BrowserKey {
    const char* name;
    const char* key;
    const char* code;
    const char* text;
    int modifiers;  // the protocol's (Browser::ctrlHeld...)
};

// Looked up by exact name, so "ctrl+z" is an entry of its own and not a prefix that gets parsed.
// The code column names a physical key and the key column what it yields, so the two may differ,
// as for plus and minus.
constexpr BrowserKey browserKeys[] = {
    {"Escape", "Escape", "Escape", "", 0},
    {"Return", "Enter", "Enter", "", 0},
    {"ctrl+Return", "Enter", "Enter", "", Browser::ctrlHeld},
    {"BackSpace", "Backspace", "Backspace", "", 0},
    {"space", " ", "Space", " ", 0},
    {"Up", "ArrowUp", "ArrowUp", "", 0},
    {"Down", "ArrowDown", "ArrowDown", "", 0},
    {"Left", "ArrowLeft", "ArrowLeft", "", 0},
    {"Right", "ArrowRight", "ArrowRight", "", 0},
    {"Home", "Home", "Home", "", 0},
    {"End", "End", "End", "", 0},
    {"Prior", "PageUp", "PageUp", "", 0},
    {"Next", "PageDown", "PageDown", "", 0},
    {"Delete", "Delete", "Delete", "", 0},
    {"ctrl+z", "z", "KeyZ", "", Browser::ctrlHeld},
    {"ctrl+y", "y", "KeyY", "", Browser::ctrlHeld},
    {"plus", "+", "Minus", "+", 0},
    {"minus", "-", "Slash", "-", 0},
    {"F1", "F1", "F1", "", 0},
    {"F2", "F2", "F2", "", 0},
    {"F3", "F3", "F3", "", 0},
    {"F4", "F4", "F4", "", 0},
    {"F5", "F5", "F5", "", 0},
    {"F6", "F6", "F6", "", 0},
    {"F7", "F7", "F7", "", 0},
    {"F8", "F8", "F8", "", 0},
    {"F9", "F9", "F9", "", 0},
    {"F10", "F10", "F10", "", 0},
};

// The physical key of a typed character, where the scenarios' characters have one.
std::string codeFor(const std::string& character) {
    // A character of several UTF-8 bytes gets an empty code. Both cases of a letter share one key:
    // "a" and "A" give "KeyA".
    if (character.size() != 1) return {};
    char c = character[0];
    if (c >= 'a' && c <= 'z') return std::string("Key") + char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return std::string("Key") + c;
    if (c >= '0' && c <= '9') return std::string("Digit") + c;
    return c == ' ' ? "Space" : "";
}

// The UTF-8 characters of a text, one string each.
std::vector<std::string> charactersOf(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0x41 is one byte, 0xC3 starts two, 0xE2 three, 0xF0
        // four. The text must be valid UTF-8, since a stray continuation byte would count as the
        // start of a pair.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Reads the folder by a script in the page. The folder name is pasted between single quotes
// unescaped, so it must hold no quote or backslash. File contents travel as arrays of numbers,
// because a JSON string cannot carry arbitrary bytes. A missing folder gives an empty map, and so
// does an evaluation that failed.
std::map<std::string, std::string> filesOf(Browser& browser, const std::string& folder) {
    json files = browser.evaluate("(() => { const folder = '" + folder +
                                  "'; const files = {}; if (!FS.analyzePath(folder).exists) return files;"
                                  " for (const name of FS.readdir(folder)) {"
                                  " const path = folder + '/' + name;"
                                  " if (FS.isFile(FS.stat(path).mode)) files[name] = Array.from(FS.readFile(path));"
                                  " } return files; })()");
    std::map<std::string, std::string> result;
    if (!files.is_object()) return result;
    for (const auto& [name, bytes] : files.items()) {
        // Made before the bytes are added, so an empty file still has its entry.
        std::string& file = result[name];
        for (int byte : bytes) file.push_back(static_cast<char>(byte));
    }
    return result;
}

// Turns scenario steps into browser input and writes what happens into the caller's session. It
// keeps only references, so browser, results and session must outlive it. open() must succeed
// before take(), since the canvas position and scale come from there.
class PageDriver {
public:
    PageDriver(Browser& browser, const std::string& results, PageSession& session)
        : browser_(browser), results_(results), session_(session) {}

    // Waits until the program runs and shows its canvas, and finds where the canvas lies.
    bool open() {
        if (!browser_.waitFor("typeof Module === 'object' && Module.vorpel.firstFrameAt > 0", loadTimeout))
            return fail("the page showed no frame: " + browser_.lastFailure() + "\n" + browser_.takeConsole());
        json box = browser_.evaluate(
            "(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();"
            " return [r.left, r.top, c.width, c.height, devicePixelRatio]; })()");
        if (!box.is_array()) return fail("cannot find the canvas: " + browser_.lastFailure());
        left_ = int(box[0].get<double>());
        top_ = int(box[1].get<double>());
        width_ = box[2];
        height_ = box[3];
        // Whole division: a canvas narrower than the frame gives 0, which the end of open()
        // refuses.
        scale_ = session_.scale = width_ / screenWidth;
        // Positions come in CSS pixels and screenshots are compared in screen pixels; the
        // arithmetic here treats both as one unit, which holds only at a ratio of 1.
        if (box[4].get<double>() != 1) return fail("the tests need a page of one screen pixel to a CSS pixel");
        return scale_ >= 1 || fail("the canvas is smaller than the frame");
    }

    // False means the run cannot go on, with the reason already in the session's failure. The
    // frame is read for shot steps alone, and must not be null there.
    bool take(const ScenarioStep& step, const ExpectedFrame* frame) {
        using Kind = ScenarioStep::Kind;
        switch (step.kind) {
            // A shot that differs does not stop the scenario: it is recorded and the later steps
            // still run.
            case Kind::shot: shoot(*frame); return true;
            case Kind::key: return key(step.text);
            case Kind::type: return type(step.text);
            case Kind::move: return moveTo(step.x, step.y, step.edge) && settled(pauseAfterInput);
            // A press only pauses, without polling for an idle program as the release does.
            case Kind::press: return button(step.right, true) && settled(pauseAfterPress, false);
            case Kind::release: return button(step.right, false) && settled(pauseAfterInput);
            case Kind::hold:
            case Kind::letGo: return modifier(step.text, step.kind == Kind::hold) && settled(pauseAfterInput);
            case Kind::wait: sleepFor(step.seconds); return true;
            case Kind::ends: return ended(step.seconds > 0 ? step.seconds : exitTimeout);
            default: return fail("the page has no step like line " + std::to_string(step.line));
        }
    }

    // Also called after a failed open(). The console holds only the lines since it was last taken,
    // so what open() already put into its failure text is not repeated here.
    void finish() {
        json text = browser_.evaluate("document.getElementById('text-screen').textContent");
        if (text.is_string()) session_.output = text;
        session_.console = browser_.takeConsole();
    }

private:
    // Returns false so that callers can write "call || fail(reason)".
    bool fail(const std::string& why) {
        session_.failure = why;
        return false;
    }

    // The first page pixel of a frame pixel's block, or its last with edge. With the canvas at 8
    // and a scale of 4, column 49 starts at 8 + 196 = 204 and its edge is 207.
    int pageX(int column, bool edge) const { return left_ + column * scale_ + (edge ? scale_ - 1 : 0); }
    int pageY(int row, bool edge) const { return top_ + row * scale_ + (edge ? scale_ - 1 : 0); }

    // The protocol's bit mask: 1 for left, 2 for right, 3 for both.
    int buttonsHeld() const { return (left_held_ ? 1 : 0) | (right_held_ ? 2 : 0); }

    bool moveTo(int column, int row, bool edge) {
        // Kept for button(), which acts where the last move ended.
        x_ = pageX(column, edge);
        y_ = pageY(row, edge);
        return browser_.mouse("mouseMoved", x_, y_, "none", buttonsHeld(), modifiers_) || fail(browser_.lastFailure());
    }

    // The held state changes before the event goes out, so a left press reports 1 and its release
    // 0.
    bool button(bool right, bool down) {
        (right ? right_held_ : left_held_) = down;
        return browser_.mouse(down ? "mousePressed" : "mouseReleased", x_, y_, right ? "right" : "left", buttonsHeld(),
                              modifiers_) ||
               fail(browser_.lastFailure());
    }

    // Shift or Ctrl going down or up on the browser's keyboard, held over the input between.
    bool modifier(const std::string& name, bool down) {
        bool shift = name == "shift";
        int bit = shift ? Browser::shiftHeld : Browser::ctrlHeld;
        // Shift and Ctrl together make 8 | 2 = 10; letting Shift go leaves 2. The new value is
        // sent, as changeKey wants the modifiers held after the change.
        modifiers_ = down ? modifiers_ | bit : modifiers_ & ~bit;
        return browser_.changeKey(shift ? "Shift" : "Control", shift ? "ShiftLeft" : "ControlLeft", down, modifiers_) ||
               fail(browser_.lastFailure());
    }

    // A key by its name, or a letter; "shift+" before it holds Shift for this key alone.
    bool key(const std::string& name) {
        // "shift+a" becomes the letter "A" on "KeyA" with Shift's bit; "shift+Left" finds "Left"
        // in the table and adds the bit. Keys held by an earlier step stay in the mask, and
        // modifiers_ itself is left unchanged.
        bool shift = name.starts_with("shift+");
        std::string plain = shift ? name.substr(6) : name;
        int modifiers = modifiers_ | (shift ? Browser::shiftHeld : 0);
        bool pressed = false;
        if (plain.size() == 1 && plain[0] >= 'a' && plain[0] <= 'z') {
            std::string letter(1, shift ? char(plain[0] - 'a' + 'A') : plain[0]);
            pressed = browser_.pressKey(letter, codeFor(letter), letter, modifiers);
        } else {
            const BrowserKey* key = std::find_if(std::begin(browserKeys), std::end(browserKeys),
                                                 [&](const BrowserKey& key) { return plain == key.name; });
            if (key == std::end(browserKeys)) return fail("the page tests know no key " + name);
            pressed = browser_.pressKey(key->key, key->code, key->text, key->modifiers | modifiers);
        }
        return (pressed || fail(browser_.lastFailure())) && settled(pauseAfterInput);
    }

    bool type(const std::string& text) {
        for (const std::string& character : charactersOf(text)) {
            if (!browser_.pressKey(character, codeFor(character), character, modifiers_))
                return fail(browser_.lastFailure());
            sleepFor(typingPause);
        }
        return settled(pauseAfterInput);
    }

    // After the pause, waits until the program sleeps with no event left and has presented
    // nothing new for a while, as the headless run's program has taken each step in.
    bool settled(double pause, bool wait = true) {
        sleepFor(pause);
        if (!wait) return true;
        // The cast is needed because a duration in double does not convert implicitly to the
        // clock's whole ticks.
        auto until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settleTimeout));
        json before = nullptr;
        while (Clock::now() < until) {
            json now = browser_.evaluate(
                "Module.vorpel.sleeping && Module.vorpel.events.length === 0"
                " ? Module.vorpel.presents : -1");
            // Needs two equal counts in a row, both read while idle; a busy program reads as -1
            // and never matches. Readings of -1, 12, 13, 13 settle at the fourth.
            if (now.is_number() && now != -1 && now == before) return true;
            before = now;
            sleepFor(settleInterval);
        }
        // Running out of time is no failure: a program that keeps drawing, as in playback, goes on
        // to its next step.
        return true;
    }

    void shoot(const ExpectedFrame& frame) {
        ShotResult result;
        result.name = frame.name;
        FrameComparison comparison;
        auto until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(shotTimeout));
        bool seen = false;
        // Captures at least once and retries until the picture matches, so a frame that arrives
        // late still passes. After the time limit the last comparison is the one reported.
        do {
            WindowImage image = browser_.capture(left_, top_, width_, height_);
            // An unreadable page ends the retries at once; seen tells whether an earlier capture
            // succeeded.
            if (image.pixels.empty()) break;
            seen = true;
            comparison = compareWithFrame(image, frame);
            if (comparison.matches()) break;
            sleepFor(settleInterval);
        } while (Clock::now() < until);
        result.matched = comparison.matches();
        result.differing = comparison.differing;
        if (!seen)
            result.where = "the page could not be read: " + browser_.lastFailure();
        else if (!result.matched)
            result.where =
                "the first at (" + std::to_string(comparison.firstX) + ", " + std::to_string(comparison.firstY) + ")";
        if (!result.matched) {
            // A path without an extension, which the fixture completes with ".diff.png" in its
            // message.
            result.pictures = results_ + "/" + frame.name;
            writeComparison(result.pictures, comparison, frame);
        }
        session_.shots.push_back(result);
    }

    bool ended(double seconds) {
        // endStatus stays undefined while the program runs, so a status of 0 counts as ended too.
        if (!browser_.waitFor("Module.vorpel.endStatus !== undefined", seconds))
            return fail("the program did not end within " + std::to_string(seconds) + " seconds");
        session_.ended = true;
        session_.status = browser_.evaluate("Module.vorpel.endStatus");
        return true;
    }

    Browser& browser_;
    const std::string& results_;
    PageSession& session_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0, scale_ = 1;
    int x_ = 0, y_ = 0;
    bool left_held_ = false, right_held_ = false;
    int modifiers_ = 0;  // the modifier keys held on the browser's keyboard
};

}  // namespace

// An empty address means the page is already loaded, and its program carries on from where it
// stands; the frames test splits one scenario into two runs that way. The driver is new each time,
// so the mouse position and held keys or buttons are not carried over.
PageSession runInPage(const Scenario& scenario, const std::vector<ExpectedFrame>& frames, Browser& browser,
                      const std::string& address, const std::string& results) {
    PageSession session;
    if (!address.empty() && !browser.navigate(address)) {
        session.failure = browser.lastFailure();
        return session;
    }
    PageDriver driver(browser, results, session);
    if (driver.open())
        takeStepsWithFrames(
            scenario, frames, session.failure,
            [&](const ScenarioStep& step, const ExpectedFrame* frame) { return driver.take(step, frame); });
    // Runs whether or not the steps succeeded, so a failed run still brings its console and text
    // screen.
    driver.finish();
    return session;
}

// Goes through the running page's FS object, so the page must still be loaded.
std::map<std::string, std::string> pageFiles(Browser& browser) { return filesOf(browser, "/vorpel/pictures"); }

std::map<std::string, std::string> pageStateFiles(Browser& browser) { return filesOf(browser, "/vorpel/state"); }
