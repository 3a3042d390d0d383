// SPDX-License-Identifier: MIT
// Steps every converter command shares.
#include "convert/command_steps.h"

#include <filesystem>
#include <iterator>
#include <set>

#include "platform/file_names.h"

namespace fs = std::filesystem;

namespace {

bool isStream(const std::string& path) { return path == streamName; }

// Refuses outputs that would be written twice, exist without --force, or are folders, and more
// than one output for standard output or binary bytes for a terminal.
void checkOutputs(Plan& plan, bool force, const ConvertIo& io) {
    std::set<std::string> seen;
    for (const PlannedOutput& output : plan.outputs) {
        std::error_code error;
        if (isStream(output.path)) {
            if (io.outIsTerminal)
                plan.failures.push_back("standard output is a terminal; name a file with -o, or send it on with |");
            else if (!seen.insert(output.path).second)
                plan.failures.push_back("only one output can go to standard output");
            continue;
        }
        std::string key = fs::absolute(output.path).lexically_normal().string();
        if (!seen.insert(key).second)
            plan.failures.push_back(output.path + ": two inputs would both write it");
        else if (fs::is_directory(output.path, error))
            plan.failures.push_back(output.path + ": a folder is there");
        else if (!force && pathExists(output.path))
            plan.failures.push_back(output.path + ": it exists (give --force to replace it)");
    }
}

// Writes the files, then the one output for standard output, if any.
OutputsWritten writePlanned(const std::vector<PlannedOutput>& outputs, bool force, const ConvertIo& io) {
    std::vector<PlannedOutput> files;
    const PlannedOutput* stream = nullptr;
    for (const PlannedOutput& output : outputs) {
        if (isStream(output.path))
            stream = &output;
        else
            files.push_back(output);
    }
    OutputsWritten written = writeOutputs(files, force);
    if (!written.failures.empty() || !stream) return written;
    io.out.write(reinterpret_cast<const char*>(stream->bytes.data()),
                 static_cast<std::streamsize>(stream->bytes.size()));
    io.out.flush();
    if (!io.out) written.failures.push_back("standard output: it could not be written");
    return written;
}

}  // namespace

FileBytes readCommandInput(const std::string& path, const ConvertIo& io) {
    if (!isStream(path)) return readInput(path);
    FileBytes file;
    if (!io.in) return {{}, "standard input cannot be read"};
    char buffer[65536];
    while (io.in->read(buffer, sizeof buffer) || io.in->gcount() > 0) {
        file.bytes.insert(file.bytes.end(), buffer, buffer + io.in->gcount());
        if (static_cast<long>(file.bytes.size()) > largestInput)
            return {{}, "too large: more than " + std::to_string(largestInput) + " bytes"};
    }
    if (io.in->bad()) return {{}, "standard input could not be read"};
    return file;
}

void note(const ConvertIo& io, const std::string& file, const std::string& text) {
    io.err << programName << ": " << file << ": note: " << text << "\n";
}

void noteUnlistedName(const ConvertIo& io, const std::string& path) {
    if (isStream(path)) return;
    std::string name = fileNameOf(path);
    if (shownFileName(name).empty())
        note(io, path,
             "the name has characters outside the editor's code page, so its file chooser will not list it; "
             "the file is written all the same");
}

int finish(Plan& plan, bool force, std::string_view what, const ConvertIo& io) {
    if (plan.failures.empty()) checkOutputs(plan, force, io);
    bool leftChanged = false;
    if (plan.failures.empty()) {
        OutputsWritten written = writePlanned(plan.outputs, force, io);
        plan.failures.insert(plan.failures.end(), written.failures.begin(), written.failures.end());
        leftChanged = written.leftChanged;
    }
    if (!plan.failures.empty()) {
        for (const std::string& failure : plan.failures) io.err << programName << ": " << failure << "\n";
        io.err << programName << ": " << plan.failures.size() << (plan.failures.size() == 1 ? " problem" : " problems")
               << " with " << plan.inputs << (plan.inputs == 1 ? " file" : " files")
               << (leftChanged ? "; not every file is as it was.\n" : "; nothing written.\n");
        return exitFailed;
    }
    for (const PlannedOutput& output : plan.outputs) noteUnlistedName(io, output.path);
    // Standard output then carries the picture itself, and nothing else.
    for (const PlannedOutput& output : plan.outputs)
        if (isStream(output.path)) return exitDone;
    for (const std::string& line : plan.done) io.out << line << "\n";
    io.out << plan.inputs << " " << what << (plan.inputs == 1 ? "" : "s") << " converted.\n";
    return exitDone;
}

PaletteReading paletteReading(const CommandLine& line) { return {line.act, line.first}; }

ChosenPalette chosenPalette(const CommandLine& line, const ConvertIo& io) {
    ChosenPalette chosen;
    if (line.paletteFile.empty()) return chosen;
    chosen.given = true;
    FileBytes file = readCommandInput(line.paletteFile, io);
    if (!file.failure.empty()) {
        chosen.failure = line.paletteFile + ": " + file.failure;
        return chosen;
    }
    PaletteFile palette = readPaletteFile(fileNameOf(line.paletteFile), file.bytes, paletteReading(line));
    if (!palette.failure.empty()) chosen.failure = line.paletteFile + ": " + palette.failure;
    for (const std::string& text : palette.notes) note(io, line.paletteFile, text);
    chosen.table = palette.table;
    return chosen;
}
