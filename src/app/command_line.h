// SPDX-License-Identifier: MIT
// The editor's command line: vorpel [--pictures] [--language CODE] [--fps N] [FOLDER | FILE],
// --help and --version.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts.h"

// What the command line asks for.
struct StartOptions {
    enum class Action { run, help, version, notUnderstood };
    Action action = Action::run;
    bool picturesFolder = false;          // --pictures: with no place given, the user's pictures folder
    std::optional<std::string> language;  // --language: the code of the language to speak
    int framesPerSecond = 0;              // --fps N: playback's rate, 1..50; 0 when not given
    std::string place;                    // the FOLDER or FILE given, or empty
    std::optional<Wording> problem;       // what was not understood, for the terminal
};

// Reads the words after the program's name.
StartOptions readStartOptions(const std::vector<std::string>& words);

// The pictures folder a user-dirs.dirs file names (XDG_PICTURES_DIR, "$HOME/..." or absolute),
// or the empty text when it names none.
std::string picturesFolderIn(std::string_view userDirs, std::string_view home);

// Where the editor works and what it opens there, found from the options and the file system.
struct WorkPlace {
    std::string folder;              // empty: the current folder
    std::string file;                // a file of that folder to open after the splash, or empty
    std::optional<Wording> failure;  // why the place cannot be worked in, for the terminal
};
WorkPlace workPlaceFor(const StartOptions& options);

// Runs the editor as the command line asks, in the language it or the settings file chooses:
// --help and --version print to out and return 0; a command line or a language not understood is
// told on err and returns 2; a folder that cannot be worked in is told on err and returns 1.
// Otherwise the editor starts there and never returns.
int runEditor(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);
