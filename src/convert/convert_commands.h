// The converter's command line: info, to-png, from-png and palette, with their options.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Exit statuses: every file done, a file refused or not written, a command line not understood.
inline constexpr int exitDone = 0;
inline constexpr int exitFailed = 1;
inline constexpr int exitUsage = 2;

// Runs the words after the program's name; reports go to out, errors to err. Returns the exit
// status. Nothing is written unless every file of the command can be.
int runConvert(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// The --help text.
std::string convertHelp();
