// SPDX-License-Identifier: MIT
// Steps every converter command shares: reading an input (a file or standard input), the plan
// of what to write and what to say, and writing it all or nothing at the end.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "convert/command_line.h"
#include "convert/output_files.h"
#include "core/palette_files.h"
#include "core/texts.h"

// Where a command reads and writes apart from its files.
struct ConvertIo {
    std::ostream& out;                        // reports, or the one output written to standard output
    std::ostream& err;                        // failures and notes
    std::istream* in = nullptr;               // standard input, read for the input "-"
    bool outIsTerminal = false;               // binary output is never written to a terminal
    std::optional<FileIdentity> inFile = {};  // the file standard input reads, when it is one
};

// What one input gives: its outputs and the line that says it is done.
struct PlannedInput {
    std::vector<PlannedOutput> outputs;  // the path "-" is standard output
    std::string done;
};

// A command's outcome so far: what to write, what to say, what went wrong.
struct Plan {
    std::vector<PlannedInput> planned;
    std::vector<std::string> failures;  // "file: why", for the terminal
    int inputs = 0;
    RunFiles run;  // the files read, which no output may be, and the folders looked in
};

// The input's bytes: the file, or standard input for "-". With `whole` false only the start of a
// file larger than largestInput is read (the length says how long it is). The failure is for the
// terminal, in UTF-8.
FileBytes readCommandInput(const std::string& path, const ConvertIo& io, Plan& plan, bool whole = true);

// Prints "vorpel-convert: FILE: note: TEXT", the text in the language chosen.
void note(const ConvertIo& io, const std::string& file, const Wording& text);

// "file: why" for the terminal, the reason in the language chosen.
std::string fileFailure(const std::string& file, const Wording& why);

// What a command's closing count counts: its text for one and for more.
struct CountNoun {
    TextKey one;
    TextKey many;
};
inline constexpr CountNoun filesNoun{TextKey::oneFile, TextKey::manyFiles};
inline constexpr CountNoun picturesNoun{TextKey::onePicture, TextKey::manyPictures};
inline constexpr CountNoun palettesNoun{TextKey::onePalette, TextKey::manyPalettes};
inline constexpr CountNoun thumbnailsNoun{TextKey::oneThumbnail, TextKey::manyThumbnails};

// The path an output takes in its folder: an existing file whose name differs from it only in
// case is the one replaced (the folder never holds both hus.PAL and hus.pal), and the name is
// then taken for the run, so a second output of another case finds it too. Standard output stays
// "-".
std::string outputPath(Plan& plan, const std::string& path);

// Checks the outputs, writes them all or none, and reports; returns the exit status. `what` is
// what the closing count counts (files, pictures, palettes). With keepGoing, each input's outputs
// are checked and written on their own: a refused input is reported and the others written, and
// the status is still 1.
int finish(Plan& plan, bool force, CountNoun what, const ConvertIo& io, bool keepGoing = false);

// The palette --palette names, as the editor's table.
struct ChosenPalette {
    bool given = false;
    PaletteTable table{};
    std::string failure;  // "file: why", for the terminal
};
ChosenPalette chosenPalette(const CommandLine& line, const ConvertIo& io, Plan& plan);

// How the command line asks for palettes to be read.
PaletteReading paletteReading(const CommandLine& line);
