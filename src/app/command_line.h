// SPDX-License-Identifier: MIT
// The editor's command line: vorpel [--pictures] [--fps N] [FOLDER | FILE], --help and --version.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks for.
struct StartOptions {
    enum class Action { run, help, version, notUnderstood };
    Action action = Action::run;
    bool picturesFolder = false;  // --pictures: with no place given, the user's pictures folder
    int framesPerSecond = 0;      // --fps N: playback's rate, 1..50; 0 when not given
    std::string place;            // the FOLDER or FILE given, or empty
    std::string problem;          // what was not understood
};

// Reads the words after the program's name.
StartOptions readStartOptions(const std::vector<std::string>& words);

// The pictures folder a user-dirs.dirs file names (XDG_PICTURES_DIR, "$HOME/..." or absolute),
// or the empty text when it names none.
std::string picturesFolderIn(std::string_view userDirs, std::string_view home);

// Where the editor works and what it opens there, found from the options and the file system.
struct WorkPlace {
    std::string folder;   // empty: the current folder
    std::string file;     // a file of that folder to open after the splash, or empty
    std::string failure;  // why the place cannot be worked in
};
WorkPlace workPlaceFor(const StartOptions& options);

// Runs the editor as the command line asks: --help and --version print to out and return 0; a
// command line not understood prints a usage line to err and returns 2; a folder that cannot be
// worked in is told on err and returns 1. Otherwise the editor starts there and never returns.
int runEditor(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);
