// SPDX-License-Identifier: MIT
// The converter's command line: the commands, the number of files each takes, and the help.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "convert/command_line.h"
#include "convert/command_steps.h"

// Runs the words after the program's name; reports go to out, errors to err. Returns the exit
// status. Nothing is written unless every file of the command can be.
int runConvert(const std::vector<std::string>& words, const ConvertIo& io);
// The same without standard input, standard output taken for a pipe.
int runConvert(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// The --help text.
std::string convertHelp();
