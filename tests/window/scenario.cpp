// SPDX-License-Identifier: MIT
// Reading scenarios: one step a line, words separated by blanks.
#include "window/scenario.h"

#include <signal.h>

#include <cstdlib>
#include <sstream>

namespace {

// One row of the key table. Several names, such as "ctrl+z" or "ctrl+Return", include their
// modifier because the keyboard gives a code of its own for the combination.
struct NamedKey {
    std::string name;
    KeyCode code;
};

// A key without a character is two chars, a zero and then its scan code: Up is {0, 72}. The braces
// list the chars one by one, because a string literal would end at the zero.
KeyCode extended(int scanCode) { return KeyCode{'\0', static_cast<char>(scanCode)}; }

// The keys as the PC's keyboard gives them, which is what the window back end makes of them.
const std::vector<NamedKey>& namedKeys() {
    // Built on the first call and kept for the rest of the run, so handing out a reference is
    // sound.
    static const std::vector<NamedKey> keys = [] {
        std::vector<NamedKey> table = {
            {"Escape", "\x1b"},      {"Return", "\r"},         {"ctrl+Return", "\n"},  {"BackSpace", "\b"},
            {"space", " "},          {"Up", extended(72)},     {"Down", extended(80)}, {"Left", extended(75)},
            {"Right", extended(77)}, {"Home", extended(71)},   {"End", extended(79)},  {"Prior", extended(73)},
            {"Next", extended(81)},  {"Delete", extended(83)}, {"ctrl+z", "\x1a"},     {"ctrl+y", "\x19"},
            {"plus", "+"},           {"minus", "-"},
        };
        static const char* functionKeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
        // F1 to F10 have consecutive scan codes: i = 0 gives 59 for F1 and i = 9 gives 68 for F10.
        for (int i = 0; i < 10; ++i) table.push_back({functionKeys[i], extended(59 + i)});
        for (char letter = 'a'; letter <= 'z'; ++letter) table.push_back({std::string(1, letter), KeyCode(1, letter)});
        return table;
    }();
    return keys;
}

// Stops at the first character that is no digit: "12x" gives 12 and leaves "x", on which the next
// number fails.
bool readInt(std::istringstream& words, int& value) { return static_cast<bool>(words >> value); }

// The rest of a line after its first word and the blank that follows it.
std::string restOf(const std::string& line, const std::string& word) {
    // Skips just one blank, so further blanks belong to the text: "type  j" gives " j". With
    // nothing after the word the result is empty, which read() refuses.
    std::size_t at = line.find(word) + word.size();
    return at < line.size() ? line.substr(at + 1) : std::string();
}

// Turns one line at a time into steps appended to the scenario. A line may give none, one or
// several steps, and a line that fails gives none, since each branch checks its words before it
// adds anything.
class Reader {
public:
    explicit Reader(Scenario& scenario) : scenario_(scenario) {}

    // Adds the steps of one line; false with the reason in error when the line makes no sense.
    bool read(const std::string& whole, int number, std::string& error) {
        number_ = number;
        std::string word;
        std::istringstream(whole) >> word;
        if (word.empty() || word.starts_with('#')) return true;
        // A comment may follow a step, except typed text, which may hold any character.
        std::string line = word == "type" ? whole : whole.substr(0, whole.find(" #"));
        // A fresh stream over the cut line; the first word is read again only to leave the stream
        // at the arguments.
        std::istringstream words(line);
        words >> word;
        // "whole STEP": every frame the window shows while the step's input goes in is whole.
        whole_ = word == "whole";
        // With "whole" alone on the line nothing is left to read and the word stays as it was, so
        // the line ends as unknown step 'whole'.
        if (whole_) words >> word;
        if (word == "shot" || word == "type") {
            std::string text = word == "shot" ? nextWord(words) : restOf(line, word);
            if (text.empty()) return fail(error, word + " needs a text");
            ScenarioStep step = stepOf(word == "shot" ? ScenarioStep::Kind::shot : ScenarioStep::Kind::type);
            step.text = text;
            add(step);
        } else if (word == "key") {
            return readKey(words, error);
        } else if (word == "move" || word == "click") {
            int x, y;
            if (!readInt(words, x) || !readInt(words, y)) return fail(error, word + " needs a column and a row");
            bool right = false, edge = false;
            // Options may come in either order; an empty word means the line is used up.
            for (std::string option = nextWord(words); !option.empty(); option = nextWord(words)) {
                if (option != "right" && option != "edge") return fail(error, "unknown option '" + option + "'");
                right |= option == "right";
                edge |= option == "edge";
            }
            // A click is three steps: move, press, release. Tests that index steps depend on this:
            // the slow-disk test skips six (shot, key, the click's three and a move) to reach the
            // press that begins its stroke.
            addMove(x, y, edge);
            if (word == "click") {
                addButton(ScenarioStep::Kind::press, right);
                addButton(ScenarioStep::Kind::release, right);
            }
        } else if (word == "drag") {
            int x1, y1, x2, y2;
            if (!readInt(words, x1) || !readInt(words, y1) || !readInt(words, x2) || !readInt(words, y2))
                return fail(error, "drag needs two columns and rows");
            addMove(x1, y1);
            addButton(ScenarioStep::Kind::press, false);
            addMove(x2, y2);
            addButton(ScenarioStep::Kind::release, false);
        } else if (word == "press" || word == "release") {
            addButton(word == "press" ? ScenarioStep::Kind::press : ScenarioStep::Kind::release,
                      nextWord(words) == "right");
        } else if (word == "hold" || word == "letgo") {
            ScenarioStep step = stepOf(word == "hold" ? ScenarioStep::Kind::hold : ScenarioStep::Kind::letGo);
            step.text = nextWord(words);
            if (step.text != "shift" && step.text != "ctrl") return fail(error, word + " needs shift or ctrl");
            add(step);
        } else if (word == "wait") {
            ScenarioStep step = stepOf(ScenarioStep::Kind::wait);
            if (!(words >> step.seconds) || step.seconds < 0) return fail(error, "wait needs seconds");
            add(step);
        } else if (word == "signal") {
            ScenarioStep step = stepOf(ScenarioStep::Kind::signal);
            step.text = nextWord(words);
            // 0 stands for an unknown name, as no signal has that number.
            step.signal = step.text == "TERM" ? SIGTERM : step.text == "HUP" ? SIGHUP : step.text == "INT" ? SIGINT : 0;
            if (step.signal == 0) return fail(error, "signal needs TERM, HUP or INT");
            add(step);
        } else if (word == "resize") {
            ScenarioStep step = stepOf(ScenarioStep::Kind::resize);
            if (!readInt(words, step.x) || !readInt(words, step.y) || step.x < screenWidth || step.y < screenHeight)
                return fail(error, "resize needs a width and a height of at least the frame's");
            add(step);
        } else if (word == "disconnect") {
            add(stepOf(ScenarioStep::Kind::disconnect));
        } else if (word == "freeze") {
            add(stepOf(ScenarioStep::Kind::freeze));
        } else if (word == "language") {
            // Adds no step: the language belongs to the scenario as a whole, so where the line
            // stands does not matter and the last one counts.
            if (!(words >> scenario_.language)) return fail(error, "language needs its code");
        } else if (word == "close" || word == "ends") {
            ScenarioStep step = stepOf(word == "close" ? ScenarioStep::Kind::close : ScenarioStep::Kind::ends);
            // The time is optional here, unlike for "wait"; without it the step carries 0.
            if (word == "ends" && !(words >> step.seconds)) step.seconds = 0;
            add(step);
        } else {
            return fail(error, "unknown step '" + word + "'");
        }
        return true;
    }

private:
    static ScenarioStep stepOf(ScenarioStep::Kind kind) {
        ScenarioStep step;
        step.kind = kind;
        return step;
    }

    static std::string nextWord(std::istringstream& words) {
        std::string word;
        words >> word;
        return word;
    }

    bool readKey(std::istringstream& words, std::string& error) {
        std::string name = nextWord(words);
        bool shift = name.starts_with("shift+");
        // Only "shift+" is cut off, its 6 characters, and passed on as a flag: "shift+F5" looks up
        // "F5". A "ctrl+" name is looked up whole, as the table has its own codes for those.
        KeyCode code = keyCodeForName(shift ? name.substr(6) : name);
        if (code.empty()) return fail(error, "unknown key '" + name + "'");
        std::string countWord = nextWord(words);
        // atoi gives 0 for a word that is no number, so the check below refuses it together with 0
        // and negative counts.
        int count = countWord.empty() ? 1 : std::atoi(countWord.c_str());
        if (count < 1) return fail(error, "a key's count is a number from 1");
        // A repeated key becomes that many separate steps, which shifts the index of every later
        // step.
        for (int i = 0; i < count; ++i) {
            ScenarioStep step = stepOf(ScenarioStep::Kind::key);
            step.text = name;
            step.key = code;
            step.shift = shift;
            add(step);
        }
        return true;
    }

    void addMove(int x, int y, bool edge = false) {
        ScenarioStep step = stepOf(ScenarioStep::Kind::move);
        step.x = x;
        step.y = y;
        step.edge = edge;
        add(step);
    }

    void addButton(ScenarioStep::Kind kind, bool right) {
        ScenarioStep step = stepOf(kind);
        step.right = right;
        add(step);
    }

    // Every step passes through here, so each one carries its line number and the "whole" mark of
    // its line.
    void add(ScenarioStep step) {
        step.line = number_;
        step.whole = whole_;
        scenario_.steps.push_back(std::move(step));
    }

    bool fail(std::string& error, const std::string& what) const {
        error = scenario_.name + ", line " + std::to_string(number_) + ": " + what;
        return false;
    }

    Scenario& scenario_;
    // Set anew for every line that holds a step, so the mark never carries over to the next.
    bool whole_ = false;
    int number_ = 0;
};

}  // namespace

// An empty code means the name is unknown. Codes that begin with a zero char still have length 2
// and do not count as empty.
KeyCode keyCodeForName(const std::string& name) {
    for (const NamedKey& key : namedKeys())
        if (name == key.name) return key.code;
    return {};
}

ParsedScenario parseScenario(const std::string& name, const std::string& text) {
    ParsedScenario parsed;
    // Named before any line is read, because the error messages begin with the name.
    parsed.scenario.name = name;
    Reader reader(parsed.scenario);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
        if (!reader.read(line, number, parsed.error)) break;
    return parsed;
}
