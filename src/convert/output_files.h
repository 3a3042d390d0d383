// SPDX-License-Identifier: MIT
// Reading the converter's inputs and writing its outputs all or nothing, through the editor's
// own file layer: every target is checked and every output written in full and synced beside its
// place under a temporary name, and only when all of them are there do they take their names.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/folder.h"

// The largest input the converter reads; every file it understands is far smaller, save the
// editor's files that are read only in part.
inline constexpr long largestInput = 16L * 1024 * 1024;

// Which file a path names: its device and inode, links followed.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file at a path; nothing when there is none.
std::optional<FileIdentity> identityOf(const std::string& path);

// What one run of a command has read: the files of its inputs (no output may be one of them) and
// the folders it has found names in, each read once.
struct RunFiles {
    std::vector<FileIdentity> inputs;
    FolderLookup folders;
};

// Reads an input file, and records it as one of the run's inputs: the whole of it, or with
// `whole` false its first largestInput bytes and its length. A folder, a missing file, anything
// but a regular file, or with `whole` a file larger than largestInput gives the failure's message,
// in code page 865 as the file layer's are.
FileBytes readInput(const std::string& path, RunFiles& run, bool whole = true);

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

// How writing the outputs went: the failures' messages for the terminal, none on success, and whether a file was
// left changed all the same because it could not be put back.
struct OutputsWritten {
    std::vector<std::string> failures;
    bool leftChanged = false;
};

// Writes every output, replacing existing files only when allowed. On a failure nothing is
// written: files replaced before a later rename failed are put back; one that cannot be is
// told, with the name its old contents are kept under.
OutputsWritten writeOutputs(const std::vector<const PlannedOutput*>& outputs, bool replace);
