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

enum class RecoveryRead { read, foreign, damaged };

struct RecoveryFile {
    RecoveryRead result = RecoveryRead::read;
    RecoveryContents contents;  // complete only when read
};

std::vector<std::uint8_t> recoveryFileBytes(const RecoveryContents& contents);
// Foreign: not a recovery file of this program at all; damaged: one whose bytes were cut short
// or changed, or whose values no picture could have.
RecoveryFile readRecoveryFile(std::span<const std::uint8_t> bytes);

// The part of the recovery files' names that stands for a working folder: its last part, cut
// to what any file system takes, and a hash of the whole path, which the file itself repeats.
std::string recoveryKey(std::string_view folder);
// The recovery files of a working folder in the state folder: "<key>.<pid>.recovery", each
// editor's own, so two in one folder never write the same file. Newest first.
std::vector<std::string> recoveryFilesOf(const std::string& stateFolder, const std::string& key);
// Moves a recovery file aside to "<key>.old" beside it, replacing the one there.
void setRecoveryFileAside(const std::string& path, const std::string& key);
