// SPDX-License-Identifier: MIT
// A scripted session in a small text format, run the same way through the real window and
// through the headless back end.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"

// One line of a scenario. Positions are screen columns and rows of the 320 × 200 frame.
struct ScenarioStep {
    enum class Kind {
        shot,        // the window must show what the headless frame shows
        key,         // a key by its X name (Escape, Return, F5, ctrl+Return, space, a letter, shift+Right)
        type,        // text typed on the keyboard, one character after another
        move,        // the pointer to a position, the buttons staying as they are
        press,       // a button goes down where the pointer is
        release,     // and up again
        hold,        // Shift or Ctrl goes down (text "shift" or "ctrl") and stays down
        letGo,       // and comes up again
        wait,        // nothing happens for a while
        close,       // the window is closed the way the desktop closes it
        signal,      // a signal reaches the program: TERM, HUP or INT
        disconnect,  // the X server goes away under the program
        freeze,      // the X server stops answering, its connections kept open
        resize,      // the window's inside is made that many pixels wide and high
        ends,        // the program ends here (within the seconds given, if any) with status 0
    };
    Kind kind = Kind::wait;
    std::string text;    // the shot's name, the key's X name, the typed text in UTF-8, the signal
    int signal = 0;      // the signal's number
    KeyCode key;         // the key as the program's keyboard buffer gets it
    bool shift = false;  // with Shift held, which the key's code does not tell
    int x = 0, y = 0;    // where the pointer goes; the window's new width and height
    bool right = false;  // the right button instead of the left
    bool edge = false;   // the move goes to the frame pixel's last window pixel, right and down
    bool whole = false;  // every frame the window shows while the input goes in must be whole
    double seconds = 0;
    int line = 0;  // in the scenario file, for messages
};

// Pauses both runs make, so that the program has taken in each step before the next comes, as
// with a user.
inline constexpr double pauseAfterInput = 0.15;  // after a key, a release or a move
inline constexpr double typingPause = 0.1;       // between typed characters
// A press is let go this soon in a click: well before the program's own pauses after a press
// end (a yes/no button shows pressed for 0.25 s), which would otherwise race with the release.
inline constexpr double pauseAfterPress = 0.05;

struct Scenario {
    std::string name;
    std::vector<ScenarioStep> steps;
    std::string language;  // "language CODE": the program starts with --language CODE; empty for none
};

struct ParsedScenario {
    Scenario scenario;
    std::string error;  // empty when the text was understood; else the first fault, with its line
};

// Reads a scenario. Besides the steps above it knows the shorthands "click X Y [right] [edge]"
// (move, press, release) and "drag X1 Y1 X2 Y2" (the same with a move while the left button is down),
// "key NAME COUNT" for a repeated key (a NAME of "shift+" and a key's name for the key with
// Shift held), "language CODE" for the language the program is started in, "hold shift|ctrl" and
// "letgo shift|ctrl" for a modifier held over the steps between them, "whole" before a step whose
// frames the window test watches, and "#" comments.
ParsedScenario parseScenario(const std::string& name, const std::string& text);

// The key code the program gets for a key's X name; empty for a name this format lacks.
KeyCode keyCodeForName(const std::string& name);
