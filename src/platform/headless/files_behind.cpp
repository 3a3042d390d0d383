// SPDX-License-Identifier: MIT
// Files written behind the program's back, in the headless back end: at once, in order.
#include "platform/files_behind.h"

#include <utility>

#include "platform/folder.h"

namespace {
bool failed = false;
}

void writeFileBehind(const std::string& path, std::vector<std::uint8_t> bytes) {
    if (!replaceFile(path, bytes, false, {.background = true}).empty()) failed = true;
}

void deleteFileBehind(const std::string& path) { deleteFile(path); }

void finishFilesBehind() {}

bool fileBehindFailed() { return std::exchange(failed, false); }
