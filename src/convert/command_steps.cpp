// SPDX-License-Identifier: MIT
// Steps every converter command shares.
#include "convert/command_steps.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>

#include "core/codepage.h"
#include "platform/file_names.h"
#include "platform/language.h"

namespace fs = std::filesystem;

namespace {

// Only the bare "-" is the stream; "./-" still names a file in the current folder.
bool isStream(const std::string& path) { return path == streamName; }

// What the outputs checked so far have taken: their paths and the files already there.
struct TakenOutputs {
    // Absolute, normalised paths, which find a clash between outputs that do not exist yet and so
    // have no identity.
    std::set<std::string> paths;
    // Identities find one existing file reached by two different paths, through a link for
    // instance.
    std::vector<FileIdentity> files;
    bool stream = false;
};

// Compares identities, not paths, so an input is recognised under another name too.
bool isInput(const Plan& plan, const FileIdentity& file) {
    return std::find(plan.run.inputs.begin(), plan.run.inputs.end(), file) != plan.run.inputs.end();
}

// Refuses outputs that would be written twice, exist without --force, are folders or are one of
// the command's inputs (whatever --force says, through links too), and more than one output for
// standard output or binary bytes for a terminal.
std::vector<std::string> outputProblems(const Plan& plan, const std::vector<const PlannedOutput*>& outputs, bool force,
                                        const ConvertIo& io, TakenOutputs& taken) {
    // Each output adds at most one problem, the first that applies in the order below. Refused
    // outputs are recorded in `taken` as well, so a later one with the same path is reported as
    // written twice.
    std::vector<std::string> problems;
    for (const PlannedOutput* planned : outputs) {
        const PlannedOutput& output = *planned;
        // Passing an error code makes is_directory return false on an error instead of throwing.
        std::error_code error;
        if (isStream(output.path)) {
            if (io.outIsTerminal)
                problems.push_back(terminalText(TextKey::outputIsATerminal));
            else if (taken.stream)
                problems.push_back(terminalText(TextKey::oneOutputToStandardOutput));
            taken.stream = true;
            continue;
        }
        std::optional<FileIdentity> there = identityOf(output.path);
        // For example, "out/a.png" and "out/../out/a.png" normalise to the same path, so the
        // second insert fails and marks it as a repeat.
        bool twice = !taken.paths.insert(fs::absolute(output.path).lexically_normal().string()).second ||
                     (there && std::find(taken.files.begin(), taken.files.end(), *there) != taken.files.end());
        // Recorded only after the search above, or the output would find itself and count as
        // written twice.
        if (there) taken.files.push_back(*there);
        if (twice)
            problems.push_back(fileFailure(output.path, {TextKey::writtenTwice, {}}));
        else if (fs::is_directory(output.path, error))
            problems.push_back(fileFailure(output.path, {TextKey::aFolderIsThere, {}}));
        else if (there && isInput(plan, *there))
            problems.push_back(fileFailure(output.path, {TextKey::outputIsAnInput, {}}));
        else if (!force && pathExists(output.path))
            problems.push_back(fileFailure(output.path, {TextKey::existsGiveForce, {}}));
    }
    return problems;
}

// Writes the files, then the one output for standard output, if any.
OutputsWritten writePlanned(const std::vector<const PlannedOutput*>& outputs, bool force, const ConvertIo& io) {
    // Bytes sent to standard output cannot be taken back, so the files go first and a failure
    // among them keeps the stream untouched. One pointer is enough for the stream, because
    // outputProblems has refused a second one.
    std::vector<const PlannedOutput*> files;
    const PlannedOutput* stream = nullptr;
    for (const PlannedOutput* output : outputs) {
        if (isStream(output->path))
            stream = output;
        else
            files.push_back(output);
    }
    OutputsWritten written = writeOutputs(files, force);
    if (!written.failures.empty() || !stream) return written;
    io.out.write(reinterpret_cast<const char*>(stream->bytes.data()),
                 static_cast<std::streamsize>(stream->bytes.size()));
    // Flushing before the test below lets a failure to pass on buffered bytes show in the stream's
    // state.
    io.out.flush();
    if (!io.out) written.failures.push_back(terminalText(TextKey::standardOutputNotWritten));
    return written;
}

// A note for an output whose name the editor's chooser could not list: it has characters
// outside the editor's code page. The file is still written.
void noteUnlistedName(const ConvertIo& io, const std::string& path) {
    if (isStream(path)) return;
    if (shownFileName(fileNameOf(path)).empty()) note(io, path, {TextKey::nameNotListed, {}});
}

Wording countText(std::size_t count, CountNoun noun) { return countWording(count, noun.one, noun.many); }

// Checks and writes one group of outputs, all or nothing; the problems that kept it unwritten.
// A group whose put-back failed leaves a file changed all the same: `leftChanged` says so.
std::vector<std::string> writeGroup(const Plan& plan, const std::vector<const PlannedOutput*>& outputs, bool force,
                                    const ConvertIo& io, TakenOutputs& taken, bool& leftChanged) {
    // The whole group is checked before its first byte is written. The check also enters the
    // outputs in `taken`, which the groups of one run share.
    std::vector<std::string> problems = outputProblems(plan, outputs, force, io, taken);
    if (problems.empty()) {
        OutputsWritten written = writePlanned(outputs, force, io);
        problems = written.failures;
        // Once set it stays set, so a later group that goes well does not hide an earlier one's
        // changed file.
        leftChanged = leftChanged || written.leftChanged;
    }
    return problems;
}

}  // namespace

FileBytes readCommandInput(const std::string& path, const ConvertIo& io, Plan& plan, bool whole) {
    if (!isStream(path)) {
        FileBytes file = readInput(path, plan.run, whole);
        // The failure comes in the editor's code page, while the terminal gets UTF-8.
        file.failure = cp865ToUtf8(file.failure);
        return file;
    }
    FileBytes file;
    if (!io.in) return {{}, terminalText(TextKey::standardInputCannotBeRead)};
    // With standard input redirected from a file, this lets outputProblems refuse that same file
    // as an output.
    if (io.inFile) plan.run.inputs.push_back(*io.inFile);
    char buffer[65536];
    // A short last block makes read fail but still leaves its bytes counted in gcount. Of 70000
    // bytes, the first pass takes 65536 and the second, though read fails, the other 4464.
    while (io.in->read(buffer, sizeof buffer) || io.in->gcount() > 0) {
        file.bytes.insert(file.bytes.end(), buffer, buffer + io.in->gcount());
        // Tested after each block, so endless input is stopped within one buffer of the limit.
        // `whole` has no effect here: standard input that is too large is refused, not cut short.
        if (static_cast<long>(file.bytes.size()) > largestInput)
            return {{}, terminalText(TextKey::tooLargeMoreThan, {{"most", std::to_string(largestInput)}})};
    }
    // The end of the input also sets the fail state, so only bad() tells a real read error from a
    // normal end.
    if (io.in->bad()) return {{}, terminalText(TextKey::standardInputNotRead)};
    file.length = static_cast<long>(file.bytes.size());
    return file;
}

void note(const ConvertIo& io, const std::string& file, const Wording& text) {
    // Notes go to the error stream, because standard output may be carrying a picture.
    io.err << programName << ": " << file << ": " << terminalText(TextKey::noteOf, {{"note", text}}) << "\n";
}

std::string fileFailure(const std::string& file, const Wording& why) { return file + ": " + terminalText(why); }

std::string outputPath(Plan& plan, const std::string& path) {
    if (isStream(path)) return path;
    std::string folder = folderOf(path);
    std::string found = pathInFolder(folder, fileNameOf(path), &plan.run.folders);
    // The name found is entered, not the one asked for. If hus.PAL is planned first, hus.pal then
    // comes out as the same path, and outputProblems reports the second as written twice.
    addPlannedName(plan.run.folders, folder, fileNameOf(found));
    return found;
}

int finish(Plan& plan, bool force, CountNoun what, const ConvertIo& io, bool keepGoing) {
    // These point into plan.planned, which must not grow or shrink from here on.
    std::vector<const PlannedInput*> written;
    // One record for the whole run, so with keepGoing an output is also checked against those of
    // earlier inputs.
    TakenOutputs taken;
    bool leftChanged = false;
    if (keepGoing) {
        for (const PlannedInput& input : plan.planned) {
            std::vector<const PlannedOutput*> outputs;
            for (const PlannedOutput& output : input.outputs) outputs.push_back(&output);
            std::vector<std::string> problems = writeGroup(plan, outputs, force, io, taken, leftChanged);
            // Added to what the command itself noted before, such as inputs it could not read.
            plan.failures.insert(plan.failures.end(), problems.begin(), problems.end());
            if (problems.empty()) written.push_back(&input);
        }
    } else if (plan.failures.empty()) {
        // Without keepGoing, one failure noted earlier is enough that no output is even checked.
        // Otherwise the outputs of all inputs form a single group.
        std::vector<const PlannedOutput*> all;
        for (const PlannedInput& input : plan.planned)
            for (const PlannedOutput& output : input.outputs) all.push_back(&output);
        plan.failures = writeGroup(plan, all, force, io, taken, leftChanged);
        if (plan.failures.empty())
            for (const PlannedInput& input : plan.planned) written.push_back(&input);
    }
    for (const std::string& failure : plan.failures) io.err << programName << ": " << failure << "\n";
    // Built only now, when the list of failures is complete.
    TextValue problems("problems", countText(plan.failures.size(), {TextKey::oneProblem, TextKey::manyProblems}));
    TextValue files("files", countText(static_cast<std::size_t>(plan.inputs), filesNoun));
    // Reached when nothing at all was written. With keepGoing and some inputs done, the reports
    // below still follow and the status is settled at the end.
    if (!plan.failures.empty() && written.empty()) {
        // A file that could not be put back as it was rules out saying that nothing was written.
        TextKey summary = leftChanged ? TextKey::notAllAsItWas : TextKey::nothingWritten;
        io.err << programName << ": " << terminalText(summary, {problems, files}) << "\n";
        return exitFailed;
    }
    bool toStream = false;
    for (const PlannedInput* input : written)
        for (const PlannedOutput& output : input->outputs) {
            noteUnlistedName(io, output.path);
            toStream = toStream || isStream(output.path);
        }
    // Standard output then carries the picture itself, and nothing else.
    if (!toStream) {
        for (const PlannedInput* input : written) io.out << input->done << "\n";
        // A sheet or an animation is one output of all its inputs, which the count names.
        std::size_t count = keepGoing ? written.size() : static_cast<std::size_t>(plan.inputs);
        io.out << terminalText(TextKey::converted, {{"count", countText(count, what)}}) << "\n";
    }
    // With keepGoing, five inputs of which two are refused give three done lines and a closing
    // count of three, then the summary on the error stream and status 1.
    if (plan.failures.empty()) return exitDone;
    io.err << programName << ": " << terminalText(TextKey::othersWritten, {problems, files}) << "\n";
    return exitFailed;
}

PaletteReading paletteReading(const CommandLine& line) { return {line.act, line.first}; }

ChosenPalette chosenPalette(const CommandLine& line, const ConvertIo& io, Plan& plan) {
    ChosenPalette chosen;
    if (line.paletteFile.empty()) return chosen;
    // Set before the reading, so a palette that was asked for but failed differs from none asked
    // for. Callers must look at `failure` before using the table.
    chosen.given = true;
    // Read like any other input, so "-" works here too and the palette file is guarded against
    // being an output.
    FileBytes file = readCommandInput(line.paletteFile, io, plan);
    if (!file.failure.empty()) {
        chosen.failure = line.paletteFile + ": " + file.failure;
        return chosen;
    }
    PaletteFile palette = readPaletteFile(fileNameOf(line.paletteFile), file.bytes, paletteReading(line));
    if (palette.failure) chosen.failure = fileFailure(line.paletteFile, *palette.failure);
    // Notes are printed even when the palette was refused above.
    for (const Wording& text : palette.notes) note(io, line.paletteFile, text);
    chosen.table = palette.table;
    return chosen;
}
