// SPDX-License-Identifier: MIT
// The recovery file: the work the editor has not saved, with its writer and its folder, in a
// layout of the program's own that says when it is not one or has been damaged.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/session.h"
#include "state/editor_state.h"

struct RecoveryContents {
    ProcessIdentity writer;
    std::string folder;    // the working folder's absolute path
    std::string fileName;  // 8 characters, code page 865
    Flag modifiedFlag = 'T';
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;  // width × height colour indices, row by row
    PaletteTable palette{};
};

// Foreign: not a recovery file of this program at all; damaged: one whose bytes were cut short
// or changed, or whose values no picture could have; unreadable: a file that cannot be read (its
// mode, a kind that is no regular file) or is longer than any recovery file; gone: no file there.
enum class RecoveryRead { read, foreign, damaged, unreadable, gone };

struct RecoveryFile {
    RecoveryRead result = RecoveryRead::read;
    RecoveryContents contents;  // complete only when read
    std::string failure;        // why it was not read, in a few words for the terminal; empty when read
};

// The longest recovery file there can be: a boot id and a folder of 65,535 bytes each and a
// picture of 100 × 100 cells.
inline constexpr std::size_t recoveryLargestFile =
    8 + 2 + 4 + 8 + (2 + 65535) + (2 + 65535) + 8 + 1 + 2 + 2 + 768 + 100 * 100 + 4;

std::vector<std::uint8_t> recoveryFileBytes(const RecoveryContents& contents);
RecoveryFile readRecoveryFile(std::span<const std::uint8_t> bytes);
// Reads the recovery file at a path, never more of it than the longest there can be.
RecoveryFile readRecoveryFileAt(const std::string& path);

// The part of the recovery files' names that stands for a working folder: its last part, cut
// to what any file system takes, and a hash of the whole path, which the file itself repeats.
std::string recoveryKey(std::string_view folder);
// The recovery file of an editor working in a folder: "<key>.<pid>.recovery" in the state
// folder, each editor's own, so two in one folder never write the same file.
std::string recoveryFilePath(const std::string& stateFolder, std::string_view workingFolder, std::uint32_t pid);
// The recovery files of a working folder in the state folder, newest first.
std::vector<std::string> recoveryFilesOf(const std::string& stateFolder, const std::string& key);
// Moves a recovery file aside to "<key>.old" beside it, replacing the one there. Returns the
// failure's message, empty when it was moved.
std::string setRecoveryFileAside(const std::string& path, const std::string& key);
// Clears the state folder of the temporary files that recovery writes left when their editor
// died: one that holds a whole recovery file, newer than the file it was to replace (or with no
// file to replace), takes that file's place, to be offered like it; the others go once stale.
void takeInStrayRecoveryFiles(const std::string& stateFolder);
