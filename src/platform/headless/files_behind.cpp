// SPDX-License-Identifier: MIT
// Files written behind the program's back, in the headless back end: at once, in order.
#include "platform/files_behind.h"

#include <utility>

#include "platform/folder.h"

namespace {
std::vector<FileBehindOutcome> outcomes;
}

void writeFileBehind(const std::string& path, std::vector<std::uint8_t> bytes) {
    outcomes.push_back({path, replaceFile(path, bytes, false, {.background = true})});
}

void deleteFileBehind(const std::string& path) { deleteFile(path); }

void finishFilesBehind() {}

std::vector<FileBehindOutcome> takeFileBehindOutcomes() { return std::exchange(outcomes, {}); }
