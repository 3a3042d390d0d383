// SPDX-License-Identifier: MIT
// The palette command: one palette in another format.
#include <filesystem>

#include "convert/commands.h"

namespace fs = std::filesystem;

int runPalette(const CommandLine& line, const ConvertIo& io) {
    const std::string& input = line.files[0];
    const std::string& target = line.files[1];
    std::optional<PaletteFormat> format = outputPaletteFormat(target, line.toFormat);
    if (!format) {
        io.err << programName << ": "
               << (line.toFormat.empty() ? target + ": say which format to write with --to pal, jasc, gpl, hex or act"
                                         : "--to takes pal, jasc, gpl, hex or act")
               << "\n";
        return exitUsage;
    }
    Plan plan;
    plan.inputs = 1;
    FileBytes file = readCommandInput(input, io, plan);
    PaletteFile palette;
    if (!file.failure.empty())
        palette.failure = file.failure;
    else
        palette = readPaletteFile(fileNameOf(input), file.bytes, paletteReading(line));
    for (const std::string& text : palette.notes) note(io, input, text);
    if (!palette.failure.empty()) {
        plan.failures.push_back(input + ": " + palette.failure);
        return finish(plan, line.force, "palette", io);
    }
    std::string outputName = outputPath(plan, target);
    plan.planned.push_back({{{outputName, writePaletteFile(palette, *format, fs::path(target).stem().string())}},
                            input + " (" + std::string(paletteFormatName(palette.format)) + ", " +
                                std::to_string(palette.colours.size()) +
                                (palette.colours.size() == 1 ? " colour) -> " : " colours) -> ") + outputName + " (" +
                                std::string(paletteFormatName(*format)) + ")"});
    return finish(plan, line.force, "palette", io);
}
