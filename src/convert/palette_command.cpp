// SPDX-License-Identifier: MIT
// The palette command: one palette in another format.
#include <filesystem>

#include "convert/commands.h"
#include "platform/language.h"

namespace fs = std::filesystem;

// Converts one palette file to another format, chosen from the target's name and the --to word
// before anything is read; if none can be chosen, the run ends as a usage error. Otherwise the
// input is read and parsed, and either the reason it failed or the finished bytes go into the plan
// that finish receives.
int runPalette(const CommandLine& line, const ConvertIo& io) {
    const std::string& input = line.files[0];
    const std::string& target = line.files[1];
    std::optional<PaletteFormat> format = outputPaletteFormat(target, line.toFormat);
    if (!format) {
        io.err << programName << ": "
               << (line.toFormat.empty() ? fileFailure(target, {TextKey::sayWhichPaletteFormat, {}})
                                         : terminalText(TextKey::paletteToTakes))
               << "\n";
        return exitUsage;
    }
    Plan plan;
    plan.inputs = 1;
    FileBytes file = readCommandInput(input, io, plan);
    if (!file.failure.empty()) {
        plan.failures.push_back(input + ": " + file.failure);
        return finish(plan, line.force, palettesNoun, io);
    }
    PaletteFile palette = readPaletteFile(fileNameOf(input), file.bytes, paletteReading(line));
    // Notes come before the failure check, so they are shown for a refused palette too.
    for (const Wording& text : palette.notes) note(io, input, text);
    if (palette.failure) {
        plan.failures.push_back(fileFailure(input, *palette.failure));
        return finish(plan, line.force, palettesNoun, io);
    }
    std::string outputName = outputPath(plan, target);
    std::string done =
        terminalText(TextKey::paletteConverted,
                     {{"input", input},
                      {"from", std::string(paletteFormatName(palette.format))},
                      {"colours", countWording(palette.colours.size(), TextKey::oneColour, TextKey::manyColours)},
                      {"output", outputName},
                      {"to", std::string(paletteFormatName(*format))}});
    // The writer also gets the target's stem, "hus" for "out/hus.pal", taken from the name asked
    // for and not from what outputPath made of it.
    plan.planned.push_back(
        {{{outputName, writePaletteFile(palette, *format, fs::path(target).stem().string())}}, done});
    return finish(plan, line.force, palettesNoun, io);
}
