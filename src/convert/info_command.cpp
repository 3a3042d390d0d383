// SPDX-License-Identifier: MIT
// The info command: one line about each file, what the editor does with it, and a count at the
// end. The line is the file's verdict, the one the editor's own opens follow.
#include "convert/commands.h"
#include "core/codepage.h"
#include "core/file_kinds.h"
#include "platform/file_names.h"

namespace {

// Why the editor would not find a file in its folder listing, or the empty text.
std::string listingProblem(const std::string& path, const FileKindRow& row) {
    std::string name = fileNameOf(path);
    if (shownFileName(name).empty()) return "its name has characters the editor cannot show, so it is not listed";
    if (lowerExtension(name) != row.extension)
        return "the editor lists only names ending in " + asciiUpperCase(std::string(row.extension));
    return {};
}

std::string joinedNotes(const std::vector<std::string>& notes) {
    std::string text;
    for (const std::string& note : notes) text += "; " + note;
    return text;
}

// What the editor does with a file it takes: it opens or loads it, unless its name keeps it out
// of the editor's lists.
std::string takenText(const std::string& path, const FileKindRow& row, const FileVerdict& verdict) {
    bool picture = row.editorUse == EditorUse::opensPicture;
    std::string problem = listingProblem(path, row);
    if (problem.empty())
        return std::string("The editor ") + (picture ? "opens" : "loads") + " it" + joinedNotes(verdict.notes);
    return std::string("The editor would ") + (picture ? "open" : "load") + " it" + joinedNotes(verdict.notes) +
           ", but " + problem;
}

// The palette beside a picture, as the editor finds it.
std::string companionText(const std::string& path, RunFiles& run) {
    std::string palette = path == streamName ? std::string() : paletteBesidePath(path, &run.folders);
    return palette.empty() ? ", no palette beside it" : ", palette " + fileNameOf(palette) + " beside it";
}

// One line about a file, and whether the editor opens it.
std::string fileLine(const std::string& path, const FileBytes& file, const ReadingChoices& choices, RunFiles& run,
                     bool& editorOpens) {
    const FileKindRow& row = rowOfFile(fileNameOf(path), file.bytes, file.length);
    FileVerdict verdict = verdictOf(row, fileNameOf(path), file.bytes, file.length, choices);
    if (verdict.summary.empty()) return path + ": " + verdict.failure + ".";
    std::string line = path + ": " + verdict.summary + ", " + bytesText(static_cast<std::size_t>(file.length));
    if (row.drawing == Drawing::inPaletteBeside) line += companionText(path, run);
    line += ".";
    editorOpens = verdict.editorTakes && listingProblem(path, row).empty();
    if (verdict.editorTakes) return line + " " + takenText(path, row, verdict) + ".";
    if (verdict.instead.empty()) return line;
    std::string instead = verdict.instead;
    if (verdict.opaqueZeroPixels > 0) instead += "; " + std::string(opaqueZeroHint);
    return line + " " + instead + joinedNotes(verdict.notes) + ".";
}

}  // namespace

int runInfo(const CommandLine& line, const ConvertIo& io) {
    int opens = 0, unreadable = 0;
    Plan plan;
    ReadingChoices choices{paletteReading(line), line.alphaThreshold, line.opaqueZero};
    for (const std::string& path : line.files) {
        FileBytes file = readCommandInput(path, io, plan, false);
        if (!file.failure.empty()) {
            io.err << programName << ": " << path << ": " << file.failure << "\n";
            ++unreadable;
            continue;
        }
        bool editorOpens = false;
        io.out << fileLine(path, file, choices, plan.run, editorOpens) << "\n";
        if (editorOpens) ++opens;
    }
    std::size_t count = line.files.size();
    io.out << count << (count == 1 ? " file" : " files") << ", " << opens << " of them the editor opens";
    if (unreadable > 0) io.out << ", " << unreadable << " could not be read";
    io.out << ".\n";
    return unreadable > 0 ? exitFailed : exitDone;
}
