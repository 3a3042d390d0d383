// SPDX-License-Identifier: MIT
// Files written behind the program's back: a small file the program keeps current while the user
// works (the recovery file) is replaced without holding up drawing, since a synced write can take
// a long time on a busy disk. The window's back end writes on a thread of its own; the headless
// one writes at once, so its runs stay the same from one run to the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Replaces the file with the bytes as replaceFile does, later. A newer hand-over for the same
// file takes the place of one still waiting, so a burst of changes is written once.
void writeFileBehind(const std::string& path, std::vector<std::uint8_t> bytes);
// Deletes the file as deleteFile does, after whatever was handed over before; a write of it
// still waiting is dropped.
void deleteFileBehind(const std::string& path);
// Waits until every write and deletion handed over is done and on the disk: before the program
// ends, and where the file must be on the disk before the program goes on.
void finishFilesBehind();

// What became of one write handed over.
struct FileBehindOutcome {
    std::string path;
    std::string failure;  // the failure's message ("Disk full", ...); empty once the file is on the disk
};
// The outcomes of the writes finished since the last asking, in the order they finished. A
// write counts as finished once the file is on the disk, its name included, or it failed.
std::vector<FileBehindOutcome> takeFileBehindOutcomes();
