// SPDX-License-Identifier: MIT
// The info command: one line about each file, and a count at the end.
#include "convert/commands.h"
#include "convert/file_kinds.h"

// Prints a line for each file it can read and then a total, reporting an unreadable file on the
// error stream and going on. One unreadable file makes the exit code exitFailed; a file the editor
// would not open does not.
int runInfo(const CommandLine& line, const ConvertIo& io) {
    int opens = 0, unreadable = 0;
    for (const std::string& path : line.files) {
        FileBytes file = readCommandInput(path, io);
        if (!file.failure.empty()) {
            io.err << programName << ": " << path << ": " << file.failure << "\n";
            ++unreadable;
            continue;
        }
        FileReport report = describeFile(path, file.bytes, {paletteReading(line), line.alphaThreshold});
        io.out << report.text << "\n";
        if (report.editorOpens) ++opens;
    }
    // Unreadable files are counted here too, so the total matches the names given.
    std::size_t count = line.files.size();
    io.out << count << (count == 1 ? " file" : " files") << ", " << opens << " of them the editor opens";
    if (unreadable > 0) io.out << ", " << unreadable << " could not be read";
    io.out << ".\n";
    return unreadable > 0 ? exitFailed : exitDone;
}
