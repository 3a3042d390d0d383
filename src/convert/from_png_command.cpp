// SPDX-License-Identifier: MIT
// The from-png command: PNG pictures as BSV pictures with their palettes, BIN pictures or masks,
// one input with its output named, or many, each beside its input or in a folder.
#include <filesystem>
#include <optional>

#include "convert/commands.h"
#include "core/file_kinds.h"
#include "core/palette_table.h"
#include "core/picture_formats.h"
#include "core/png_import.h"
#include "platform/language.h"

namespace fs = std::filesystem;

namespace {

// Turns PNG files into BSV, BIN or mask files in two stages: the command line is first settled
// into one kind and a list of input and output pairs, then the inputs are decoded, imported and
// added to a shared Plan. A command line that makes no sense ends the run before any input is
// read. Later failures are gathered in the plan beside the files planned so far, and finish
// receives both together.
enum class PictureKind { bsv, bin, mask };

// Accepts the word with or without its dot, so that one function serves both the --to option and a
// file name's ending. Only ASCII letters are folded, and an unknown word gives nothing.
std::optional<PictureKind> kindNamed(std::string word) {
    for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (word == "bsv" || word == ".bsv") return PictureKind::bsv;
    if (word == "bin" || word == ".bin") return PictureKind::bin;
    if (word == "msk" || word == ".msk") return PictureKind::mask;
    return {};
}

// The last branch takes whatever is neither bsv nor bin, so a new kind needs its own branch here
// or its files are named .MSK.
std::string_view extensionOf(PictureKind kind) {
    return kind == PictureKind::bsv ? ".BSV" : kind == PictureKind::bin ? ".BIN" : ".MSK";
}

// The inputs and where each one's picture goes.
struct FromPngJobs {
    // Holds its real value only when failure is empty; fromPngJobs sets it after the checks on the
    // format.
    PictureKind kind = PictureKind::bin;
    std::vector<std::pair<std::string, std::string>> jobs;  // input, output
    std::string failure;                                    // a command line not understood
};

// The path must not be empty, since its last character is read; callers test that first. "out/"
// counts as a folder even when it does not exist, "out" only when it does.
bool namesFolder(const std::string& path) {
    std::error_code error;
    return path != streamName && (path.back() == '/' || fs::is_directory(path, error));
}

// Reads the two forms: "IN.png OUT.BIN", and "IN.png... --to bin [-o FOLDER/ | -o OUT.BIN]".
FromPngJobs fromPngJobs(const CommandLine& line) {
    FromPngJobs result;
    std::vector<std::string> inputs = line.files;
    std::string output = line.output;
    std::optional<PictureKind> kind;
    if (output == streamName) {
        result.failure = terminalText(TextKey::fromPngWritesFiles);
        return result;
    }
    if (!line.toFormat.empty()) {
        // A format given by --to decides alone: the output's ending is not looked at, and two file
        // names are then two inputs.
        kind = kindNamed(line.toFormat);
        if (!kind) result.failure = terminalText(TextKey::fromPngToTakes);
    } else if (!output.empty() && !namesFolder(output)) {
        kind = kindNamed(lowerExtension(output));
    } else if (output.empty() && inputs.size() == 2) {
        // With neither --to nor -o, the second of two names is the output, and its ending chooses
        // the kind.
        output = inputs.back();
        inputs.pop_back();
        kind = kindNamed(lowerExtension(output));
    }
    // A lone input gives no hint of the wanted kind, so the usage is shown; in the other cases the
    // message names the file whose ending was no help.
    if (!kind && result.failure.empty() && output.empty() && inputs.size() == 1)
        result.failure = terminalText(TextKey::fromPngUsage);
    if (!kind && result.failure.empty())
        result.failure = fileFailure(output.empty() ? inputs.back() : output, {TextKey::outputNameEnding, {}});
    // Past this return kind holds a value, which the lines below rely on.
    if (!result.failure.empty()) return result;
    result.kind = *kind;
    bool folder = !output.empty() && namesFolder(output);
    std::error_code error;
    // Only a path ending in a slash can fail here, as namesFolder accepts others just when the
    // folder exists.
    if (folder && !fs::is_directory(output, error))
        result.failure = fileFailure(output, {TextKey::noSuchFolderThere, {}});
    if (!output.empty() && !folder && inputs.size() > 1) result.failure = terminalText(TextKey::outputNamesAFile);
    for (const std::string& input : inputs) {
        std::string name = fs::path(input).stem().string() + std::string(extensionOf(*kind));
        // Without a named output, "art/hus.png" as bin goes to "art/hus.BIN", or with -o out/ to
        // "out/hus.BIN". Standard input has no stem to build such a name from, so it needs a named
        // output file.
        if (!output.empty() && !folder)
            result.jobs.push_back({input, output});
        else if (input == streamName)
            result.failure = terminalText(TextKey::standardInputHasNoName);
        else
            result.jobs.push_back({input, (fs::path(folder ? output : folderOf(input)) / name).string()});
    }
    return result;
}

// Plans the files of one picture. Outputs are found as the editor finds names: an existing file
// whose name differs only in case is the one replaced, so the folder never holds both hus.PAL
// and hus.pal.
void planPicture(Plan& plan, PictureKind kind, const std::string& input, const std::string& target,
                 const ImportedPicture& imported) {
    PlannedInput planned;
    std::string outputName = outputPath(plan, target);
    planned.done = input + " -> " + outputName;
    if (kind == PictureKind::bsv) {
        planned.outputs.push_back({outputName, bsvFileBytes(blockOf(imported.picture))});
        // The palette's name is built from the target asked for and then goes through outputPath
        // by itself, because its existing file may differ in case independently of the picture's.
        std::string paletteName =
            outputPath(plan, (fs::path(folderOf(target)) / paletteNameBeside(fileNameOf(target))).string());
        planned.outputs.push_back({paletteName, {imported.palette.begin(), imported.palette.end()}});
        planned.done += ", " + paletteName;
    } else if (kind == PictureKind::bin) {
        // BIN and mask writers receive the palette together with the picture, so one output is
        // enough here.
        planned.outputs.push_back({outputName, binFileBytes(imported.palette, imported.picture)});
    } else {
        planned.outputs.push_back({outputName, maskFileBytes(imported.palette, imported.picture)});
    }
    plan.planned.push_back(std::move(planned));
}

// The picture of one input, or why it cannot be brought in ("file: why", for the terminal).
struct InputPicture {
    // To be used only when failure is empty.
    ImportedPicture imported;
    std::string failure;
};
InputPicture importedInput(const std::string& input, const ConvertIo& io, Plan& plan, const ImportChoices& choices) {
    FileBytes file = readCommandInput(input, io, plan);
    if (!file.failure.empty()) return {{}, input + ": " + file.failure};
    DecodedPng png = decodePng(file.bytes, largestSide);
    if (png.failure) return {{}, fileFailure(input, *png.failure)};
    ImportedPicture imported = importPng(png, choices);
    // Notes are told before the failure checks, so they appear even for a picture that is then
    // refused.
    for (const Wording& text : imported.notes) note(io, input, text);
    // Must come before the plain failure check, which would otherwise report the same reason
    // without the hint. It reads imported.failure unchecked and so relies on importPng setting it
    // whenever it counts such pixels.
    if (imported.opaqueZeroPixels > 0)
        return {{}, fileFailure(input, {TextKey::withOpaqueZeroHint, {{"reason", *imported.failure}}})};
    if (imported.failure) return {{}, fileFailure(input, *imported.failure)};
    return {imported, ""};
}

}  // namespace

int runFromPng(const CommandLine& line, const ConvertIo& io) {
    FromPngJobs jobs = fromPngJobs(line);
    if (!jobs.failure.empty()) {
        io.err << programName << ": " << jobs.failure << "\n";
        return exitUsage;
    }
    Plan plan;
    ChosenPalette palette = chosenPalette(line, io, plan);
    if (!palette.failure.empty()) {
        plan.failures.push_back(palette.failure);
        // The loop that counts inputs is skipped on this path, so the count is set from the job
        // list.
        plan.inputs = static_cast<int>(jobs.jobs.size());
        return finish(plan, line.force, picturesNoun, io);
    }
    // One matcher serves the whole run, so colours matched for one picture are remembered for the
    // next. choices holds a pointer to it, so it must outlive the loop.
    ColourMatcher matcher(palette.given ? palette.table : defaultPalette);
    ImportChoices choices{palette.given, line.exact, line.alphaThreshold, &matcher, line.opaqueZero};
    for (const auto& [input, target] : jobs.jobs) {
        ++plan.inputs;
        InputPicture picture = importedInput(input, io, plan, choices);
        // A failed input does not end the loop; the remaining ones are still read and their
        // problems told in the same run.
        if (!picture.failure.empty())
            plan.failures.push_back(picture.failure);
        else
            planPicture(plan, jobs.kind, input, target, picture.imported);
    }
    return finish(plan, line.force, picturesNoun, io, line.keepGoing);
}
