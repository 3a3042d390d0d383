// SPDX-License-Identifier: MIT
// Steps every converter command shares: reading an input (a file or standard input), the plan
// of what to write and what to say, and writing it all or nothing at the end.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "convert/command_line.h"
#include "convert/output_files.h"
#include "core/palette_files.h"

// Where a command reads and writes apart from its files.
struct ConvertIo {
    std::ostream& out;           // reports, or the one output written to standard output
    std::ostream& err;           // failures and notes
    std::istream* in = nullptr;  // standard input, read for the input "-"
    bool outIsTerminal = false;  // binary output is never written to a terminal
};

// A command's outcome so far: what to write, what to say, what went wrong.
struct Plan {
    std::vector<PlannedOutput> outputs;  // the path "-" is standard output
    std::vector<std::string> done;       // one line a converted file
    std::vector<std::string> failures;   // "file: why"
    int inputs = 0;
};

// The input's bytes: the file, or standard input for "-".
FileBytes readCommandInput(const std::string& path, const ConvertIo& io);

// Prints "vorpel-convert: FILE: note: TEXT".
void note(const ConvertIo& io, const std::string& file, const std::string& text);

// A note for an output whose name the editor's chooser could not list: it has characters
// outside the editor's code page. The file is still written.
void noteUnlistedName(const ConvertIo& io, const std::string& path);

// Checks the outputs, writes them all or none, and reports; returns the exit status. `what` is
// the noun of the closing count ("file", "picture", "palette").
int finish(Plan& plan, bool force, std::string_view what, const ConvertIo& io);

// The palette --palette names, as the editor's table.
struct ChosenPalette {
    bool given = false;
    PaletteTable table{};
    std::string failure;
};
ChosenPalette chosenPalette(const CommandLine& line, const ConvertIo& io);

// How the command line asks for palettes to be read.
PaletteReading paletteReading(const CommandLine& line);
