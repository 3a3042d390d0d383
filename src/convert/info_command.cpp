// SPDX-License-Identifier: MIT
// The info command: one line about each file, what the editor does with it, and a count at the
// end. The line is the file's verdict, the one the editor's own opens follow.
#include "convert/commands.h"
#include "core/codepage.h"
#include "core/file_kinds.h"
#include "platform/file_names.h"
#include "platform/language.h"

namespace {

// Why the editor would not find a file in its folder listing, or nothing.
std::optional<Wording> listingProblem(const std::string& path, const FileKindRow& row) {
    std::string name = fileNameOf(path);
    if (shownFileName(name).empty()) return Wording{TextKey::nameNotShown, {}};
    if (lowerExtension(name) != row.extension)
        return Wording{TextKey::listsOnlyEnding, {{"extension", asciiUpperCase(std::string(row.extension))}}};
    return std::nullopt;
}

// The sentence with the notes after it, each after a semicolon.
std::string withNotes(const Wording& sentence, const std::vector<Wording>& notes) {
    std::string text = terminalText(sentence);
    for (const Wording& note : notes) text += terminalText(TextKey::andNote, {{"note", note}});
    return text;
}

// What the editor does with a file it takes: it opens or loads it, unless its name keeps it out
// of the editor's lists.
std::string takenText(const std::string& path, const FileKindRow& row, const FileVerdict& verdict) {
    bool picture = row.editorUse == EditorUse::opensPicture;
    std::optional<Wording> problem = listingProblem(path, row);
    if (!problem) return withNotes({picture ? TextKey::editorOpensIt : TextKey::editorLoadsIt, {}}, verdict.notes);
    return withNotes({picture ? TextKey::editorWouldOpenIt : TextKey::editorWouldLoadIt, {}}, verdict.notes) +
           terminalText(TextKey::butNotListed, {{"reason", *problem}});
}

// The palette beside a picture, as the editor finds it.
std::string companionText(const std::string& path, RunFiles& run) {
    std::string palette = path == streamName ? std::string() : paletteBesidePath(path, &run.folders);
    if (palette.empty()) return terminalText(TextKey::noPaletteBesideIt);
    return terminalText(TextKey::paletteBesideIt, {{"palette", fileNameOf(palette)}});
}

// One line about a file, and whether the editor opens it.
std::string fileLine(const std::string& path, const FileBytes& file, const ReadingChoices& choices, RunFiles& run,
                     bool& editorOpens) {
    const FileKindRow& row = rowOfFile(fileNameOf(path), file.bytes, file.length);
    FileVerdict verdict = verdictOf(row, fileNameOf(path), file.bytes, file.length, choices);
    if (!verdict.summary) return path + ": " + terminalText(TextKey::sentence, {{"text", *verdict.failure}});
    std::string line =
        path + ": " +
        terminalText(TextKey::summaryAndLength,
                     {{"summary", *verdict.summary}, {"length", bytesText(static_cast<std::size_t>(file.length))}});
    if (row.drawing == Drawing::inPaletteBeside) line += companionText(path, run);
    line += ".";
    editorOpens = verdict.editorTakes && !listingProblem(path, row);
    if (verdict.editorTakes) return line + " " + takenText(path, row, verdict) + ".";
    if (!verdict.instead) return line;
    Wording instead = *verdict.instead;
    if (verdict.opaqueZeroPixels > 0) instead = {TextKey::withOpaqueZeroHint, {{"reason", instead}}};
    return line + " " + withNotes(instead, verdict.notes) + ".";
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
    TextValue files("files", countWording(line.files.size(), TextKey::oneFile, TextKey::manyFiles));
    TextValue opened("opens", std::to_string(opens));
    if (unreadable > 0)
        io.out << terminalText(TextKey::infoCountUnreadable,
                               {files, opened, {"unreadable", std::to_string(unreadable)}});
    else
        io.out << terminalText(TextKey::infoCount, {files, opened});
    io.out << "\n";
    return unreadable > 0 ? exitFailed : exitDone;
}
