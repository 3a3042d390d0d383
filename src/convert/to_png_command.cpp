// SPDX-License-Identifier: MIT
// The to-png command: an indexed PNG of each input, beside it, in a folder, in the one file
// named, or on standard output.
#include <filesystem>

#include "convert/commands.h"
#include "convert/file_pictures.h"
#include "platform/language.h"

namespace fs = std::filesystem;

namespace {

// Where to-png puts its PNGs: beside each input, in a folder, or in the one file named.
struct PngTarget {
    // At most one of folder and file is filled: folder only when the output word is an existing
    // directory, file for a plain name or the stream name.
    std::string folder;
    std::string file;
    bool beside = true;
    // When this is set, runToPng stops with a usage error before it reads any input, so folder and
    // file stay empty.
    std::string failure;
};

PngTarget pngTarget(const CommandLine& line) {
    PngTarget target;
    if (line.output.empty()) return target;
    target.beside = false;
    // With an error code given, is_directory does not throw: a path that cannot be examined counts
    // as no directory and goes on to the tests below it.
    std::error_code error;
    if (line.output == streamName && line.files.size() > 1)
        target.failure = terminalText(TextKey::oneInputToStandardOutput);
    else if (line.output == streamName)
        target.file = line.output;  // NOLINT(bugprone-branch-clone): named before the folder tests see it
    else if (fs::is_directory(line.output, error))
        target.folder = line.output;
    else if (line.output.back() == '/')
        target.failure = fileFailure(line.output, {TextKey::noSuchFolderThere, {}});
    else if (line.files.size() > 1)
        target.failure = terminalText(TextKey::outputNamesAFile);
    else
        target.file = line.output;
    return target;
}

// A named file wins over any name formed from the input. Otherwise the input's last extension is
// replaced: maps/cave.bin gives cave.png and a swatch of maps/cave.pal gives cave-palette.png, so
// the two can stand in one folder.
std::string pngPath(Plan& plan, const PngTarget& target, const std::string& input, bool swatch) {
    std::string name = fs::path(input).stem().string() + (swatch ? "-palette.png" : ".png");
    if (!target.file.empty()) return outputPath(plan, target.file);
    std::string folder = target.beside ? folderOf(input) : target.folder;
    return outputPath(plan, folder.empty() ? name : (fs::path(folder) / name).string());
}

}  // namespace

int runToPng(const CommandLine& line, const ConvertIo& io) {
    PngTarget target = pngTarget(line);
    if (!target.failure.empty()) {
        io.err << programName << ": " << target.failure << "\n";
        return exitUsage;
    }
    Plan plan;
    ChosenPalette palette = chosenPalette(line, io, plan);
    if (!palette.failure.empty()) {
        plan.failures.push_back(palette.failure);
        // The loop that counts inputs one by one is not reached from here, so all of them are
        // counted at once for finish.
        plan.inputs = static_cast<int>(line.files.size());
        return finish(plan, line.force, filesNoun, io);
    }
    // The choices hold a pointer into palette, which must therefore outlive the loop; null means
    // that no palette was given.
    PngChoices choices{palette.given ? &palette.table : nullptr, line.scale, paletteReading(line), !line.opaque};
    for (const std::string& path : line.files) {
        ++plan.inputs;
        FileBytes file = readCommandInput(path, io, plan, false);
        // A PNG beside its input takes its name and folder from the input's path, which a stream
        // lacks. A failure of the read itself comes first and is kept.
        if (file.failure.empty() && path == streamName && target.beside)
            file.failure = terminalText(TextKey::standardInputHasNoName);
        if (!file.failure.empty()) {
            plan.failures.push_back(path + ": " + file.failure);
            continue;
        }
        PictureForPng picture = pictureOfFile(path, file, choices, plan.run);
        // The notes go out before the failure is looked at, so a picture that fails still has its
        // notes shown.
        for (const Wording& text : picture.notes) note(io, path, text);
        if (picture.failure) {
            plan.failures.push_back(fileFailure(path, *picture.failure));
            continue;
        }
        // The name has to wait for the picture, since its reading tells whether it is a swatch.
        std::string output = pngPath(plan, target, path, picture.swatch);
        std::vector<std::uint8_t> png = encodePng(picture.png);
        // No bytes means that the encoding failed. The input is then listed as a failure and
        // nothing is planned for it, while the loop goes on to the next one.
        if (png.empty()) {
            plan.failures.push_back(fileFailure(path, {TextKey::pngNotMade, {}}));
            continue;
        }
        plan.planned.push_back({{{output, std::move(png)}}, path + " -> " + output});
    }
    return finish(plan, line.force, filesNoun, io, line.keepGoing);
}
