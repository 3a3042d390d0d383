// SPDX-License-Identifier: MIT
// The converter's command line read into one record: the command, its files and its options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/png_import.h"
#include "core/texts.h"

// Exit statuses: every file done, a file refused or not written, a command line not understood.
inline constexpr int exitDone = 0;
inline constexpr int exitFailed = 1;
inline constexpr int exitUsage = 2;

inline constexpr std::string_view programName = "vorpel-convert";

// The name that stands for standard input or standard output.
inline constexpr std::string_view streamName = "-";

struct CommandLine {
    std::string command;
    std::vector<std::string> files;
    std::string output;       // -o
    std::string paletteFile;  // --palette
    std::string toFormat;     // --to
    int scale = 1;
    int alphaThreshold = 128;                    // from-png: alpha below it is colour 0
    int first = 0;                               // --first: colours taken from a palette, 0 for all
    int columns = 0;                             // sheet: 0 for as square a grid as the pictures allow
    int spacing = 0;                             // sheet: pixels between the pictures
    int delay = 100;                             // gif: milliseconds a frame
    int loop = 0;                                // gif: the loop count the GIF records, 0 for ever
    OpaqueZero opaqueZero = OpaqueZero::refuse;  // from-png: an indexed PNG's opaque index 0
    bool force = false;
    bool keepGoing = false;  // to-png, from-png: write what can be written, reporting the rest
    bool exact = false;
    bool act = false;
    bool opaque = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> language;  // --language: the code of the language to speak
    std::optional<Wording> failure;       // what was not understood, for the terminal
};

// Reads the words after the program's name. Options may come before or after the files;
// "--" ends the options and "-" is a file (the standard stream).
CommandLine parseCommandLine(const std::vector<std::string>& words);
