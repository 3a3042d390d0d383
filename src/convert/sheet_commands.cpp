// SPDX-License-Identifier: MIT
// The sheet and gif commands: several pictures in one palette, as a sprite sheet (an indexed PNG)
// or as the frames of an animated GIF.
#include "convert/commands.h"
#include "convert/file_pictures.h"
#include "convert/sheet.h"

namespace {

// The pictures of a command's inputs, each as to-png would show it, in one palette.
struct PictureSet {
    std::vector<IndexedPng> pictures;
    Plan plan;
};

PictureSet picturesOf(const CommandLine& line, const ConvertIo& io, bool transparentZero) {
    PictureSet set;
    ChosenPalette palette = chosenPalette(line, io, set.plan);
    if (!palette.failure.empty()) set.plan.failures.push_back(palette.failure);
    PngChoices choices{palette.given ? &palette.table : nullptr, line.scale, paletteReading(line), transparentZero};
    for (const std::string& path : line.files) {
        ++set.plan.inputs;
        FileBytes file = readCommandInput(path, io, set.plan, false);
        PictureForPng picture;
        if (file.failure.empty()) picture = pictureOfFile(path, file, choices, set.plan.run);
        for (const std::string& text : picture.notes) note(io, path, text);
        std::string failure = !file.failure.empty() ? file.failure
                              : picture.swatch      ? "a palette, not a picture"
                                                    : picture.failure;
        if (!failure.empty()) {
            set.plan.failures.push_back(path + ": " + failure);
            continue;
        }
        // A mask keeps its own black and white even with --palette; it is shown in that palette.
        if (palette.given) picture.png.palette = paletteOfTable(palette.table).colours;
        if (!set.pictures.empty() && picture.png.palette != set.pictures[0].palette)
            set.plan.failures.push_back(path + ": its palette is not the one of " + line.files[0] +
                                        "; give --palette PAL to show every picture in one palette");
        set.pictures.push_back(std::move(picture.png));
    }
    if (line.output.empty()) set.plan.failures.push_back("name the output with -o (- for standard output)");
    return set;
}

}  // namespace

int runSheet(const CommandLine& line, const ConvertIo& io) {
    PictureSet set = picturesOf(line, io, !line.opaque);
    Plan& plan = set.plan;
    if (plan.failures.empty()) {
        IndexedPng sheet = sheetOf(set.pictures, {line.columns, line.spacing}, largestPngSide);
        std::vector<std::uint8_t> png = sheet.pixels.empty() ? std::vector<std::uint8_t>{} : encodePng(sheet);
        if (sheet.pixels.empty())
            plan.failures.push_back("the sheet would be larger than " + std::to_string(largestPngSide) +
                                    " pixels a side");
        else if (png.empty())
            plan.failures.push_back("the PNG could not be made");
        std::string output = outputPath(plan, line.output);
        plan.planned.push_back({{{output, std::move(png)}},
                                std::to_string(set.pictures.size()) + " pictures -> " + output + " (" +
                                    std::to_string(sheet.width) + " x " + std::to_string(sheet.height) + ")"});
    }
    return finish(plan, line.force, "picture", io);
}

int runGif(const CommandLine& line, const ConvertIo& io) {
    PictureSet set = picturesOf(line, io, true);
    Plan& plan = set.plan;
    if (plan.failures.empty()) {
        int delay = gifDelayMilliseconds(line.delay);
        if (delay != line.delay)
            note(io, line.output,
                 "a GIF keeps its delays in hundredths of a second, so --delay " + std::to_string(line.delay) +
                     " is written as " + std::to_string(delay) + " ms");
        std::vector<std::uint8_t> gif = animatedGif(set.pictures, {delay, line.loop});
        if (gif.empty()) plan.failures.push_back("the GIF could not be made");
        std::string output = outputPath(plan, line.output);
        plan.planned.push_back(
            {{{output, std::move(gif)}}, std::to_string(set.pictures.size()) + " frames -> " + output});
    }
    return finish(plan, line.force, "picture", io);
}
