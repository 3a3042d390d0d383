// SPDX-License-Identifier: MIT
// The files the program makes for itself beside the user's during a save: their names, which
// say who made them and, for an old file kept aside, which name it had.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// A save's temporary file: the prefix, the maker's process id, a dash and six letters.
inline constexpr std::string_view temporaryPrefix = ".vorpel-tmp-";
// An old file moved aside during a save: the same, then a dash and the name it had. The next
// start gives it that name back if the save died before a new file took the name.
inline constexpr std::string_view movedAsidePrefix = ".vorpel-old-";
// An old file that a failed save could not put back where the new one took its name: named as
// one moved aside. The next start puts it back over the new one, unless that name has been
// saved again since.
inline constexpr std::string_view putBackPrefix = ".vorpel-back-";

// Creates a new, empty file of the program's own in the folder of `beside`: the prefix, this
// process's id, a dash and six random letters, then for a kept old file (`withName`) a dash
// and the name of `beside`. Its path goes into `made`. The descriptor, or -1 with errno set.
int createOwnFile(const std::string& beside, std::string_view prefix, bool withName, mode_t mode, std::string& made);
