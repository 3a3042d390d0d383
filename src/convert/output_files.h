// Reading the converter's inputs and writing its outputs all or nothing: every output is first
// written in full beside its place under a temporary name, and only when all of them are there
// do they take their names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/folder.h"

// The largest input the converter reads; every file it understands is far smaller.
inline constexpr long largestInput = 16L * 1024 * 1024;

// Reads a whole input file; a folder, a missing file or one larger than largestInput gives the
// failure's message.
FileBytes readInput(const std::string& path);

// The path of a name in a folder as the editor finds it: an existing file whose name differs
// from it only in case when there is one, else the name itself.
std::string pathInFolder(const std::string& folder, const std::string& name);

// Whether something of that path exists (a file, a folder, a link).
bool pathExists(const std::string& path);

// One output to write: where, and what.
struct PlannedOutput {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// Writes every output, replacing existing files only when allowed; returns the failure's
// message, empty on success. On a failure no output has taken its name, apart from files
// replaced before a later rename failed, which cannot be undone.
std::string writeOutputs(const std::vector<PlannedOutput>& outputs, bool replace);
