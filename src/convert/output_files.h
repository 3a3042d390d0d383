// SPDX-License-Identifier: MIT
// Reading the converter's inputs and writing its outputs all or nothing, through the editor's
// own file layer: every target is checked and every output written in full and synced beside its
// place under a temporary name, and only when all of them are there do they take their names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/folder.h"

// The largest input the converter reads; every file it understands is far smaller.
inline constexpr long largestInput = 16L * 1024 * 1024;

// Reads a whole input file; a folder, a missing file, anything but a regular file or one larger
// than largestInput gives the failure's message.
FileBytes readInput(const std::string& path);

// The path of a name in a folder as the editor finds it: an existing file whose name differs
// from it only in case when there is one, else the name itself.
std::string pathInFolder(const std::string& folder, const std::string& name);

// The last part of a path, and all of it before that.
std::string fileNameOf(const std::string& path);
std::string folderOf(const std::string& path);

// Whether something of that path exists (a file, a folder, a link).
bool pathExists(const std::string& path);

// One output to write: where, and what.
struct PlannedOutput {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// How writing the outputs went: the failures' messages, none on success, and whether a file was
// left changed all the same because it could not be put back.
struct OutputsWritten {
    std::vector<std::string> failures;
    bool leftChanged = false;
};

// Writes every output, replacing existing files only when allowed. On a failure nothing is
// written: files replaced before a later rename failed are put back; one that cannot be is
// told, with the name its old contents are kept under.
OutputsWritten writeOutputs(const std::vector<PlannedOutput>& outputs, bool replace);
