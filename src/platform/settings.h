// SPDX-License-Identifier: MIT
// The settings file, $XDG_CONFIG_HOME/vorpel/vorpel.conf (~/.config/vorpel/vorpel.conf without
// it), read once as a program starts: lines of name=value, "#" for a comment. Both programs take
// the language from it, and the editor the rate at which it plays a series of frames; a setting
// neither knows is told and passed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts.h"

// What the settings file says, and what was wrong with it.
struct Settings {
    std::string path;         // the file looked for; empty when there is no place for it
    std::string language;     // the code language= gives, or empty
    int languageLine = 0;     // its line, 0 when the file gives none
    int framesPerSecond = 0;  // the editor's playback rate fps= gives, 1..50; 0 when it gives none
    // Each fault as a text for the terminal, its values in UTF-8: the file could not be read,
    // was no text, or had lines that were passed over.
    std::vector<Wording> problems;
};

// A playback rate written as a whole number from 1 to 50, as fps= and --fps take it; 0 for any
// other text.
int framesPerSecondIn(std::string_view text);

// Reads the settings file; a file that is not there gives no settings and no problem.
Settings readSettings();

// The language a program starts in: the one --language asks for, else the settings file's,
// else Danish. Chooses it and gives what is to be told on the terminal, each line without the
// program's name: the settings' problems, and why the language is not understood.
struct StartLanguage {
    bool understood = true;   // false for an unknown language: the program ends with status 2
    bool fromOption = false;  // the unknown language was the one --language asked for
    std::vector<std::string> messages;
};
StartLanguage startInLanguage(const std::optional<std::string>& asked, const Settings& settings);
