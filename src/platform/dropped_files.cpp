// SPDX-License-Identifier: MIT
// Files dropped on the window, waiting in order for the main loop to take them.
#include "platform/dropped_files.h"

#include <deque>

namespace {

std::deque<std::string> waiting;

}  // namespace

void queueDroppedFile(std::string path) {
    if (!path.empty()) waiting.push_back(std::move(path));
}

std::string takeDroppedFile() {
    if (waiting.empty()) return {};
    std::string path = std::move(waiting.front());
    waiting.pop_front();
    return path;
}

void resetDroppedFiles() { waiting.clear(); }
