// SPDX-License-Identifier: MIT
// The sheet and gif commands: several pictures in one palette, as a sprite sheet (an indexed PNG)
// or as the frames of an animated GIF.
#include "convert/commands.h"
#include "convert/file_pictures.h"
#include "convert/sheet.h"
#include "core/file_verdicts.h"
#include "platform/language.h"

namespace {

// The pictures of a command's inputs, each as to-png would show it, in one palette.
struct PictureSet {
    // In the order of the inputs, without those that could not be shown. The first one's palette
    // is the measure for the rest.
    std::vector<IndexedPng> pictures;
    // Travels with the pictures because it already holds the failures and the inputs read; the
    // commands add their output to this same plan.
    Plan plan;
};

// Gathers every problem it meets instead of stopping at the first, so the returned pictures are
// fit for use only when plan.failures is empty. Both commands test that before they combine
// anything.
PictureSet picturesOf(const CommandLine& line, const ConvertIo& io, bool transparentZero) {
    PictureSet set;
    ChosenPalette palette = chosenPalette(line, io, set.plan);
    if (!palette.failure.empty()) set.plan.failures.push_back(palette.failure);
    // Points into the local palette, so choices must not outlive this function.
    PngChoices choices{palette.given ? &palette.table : nullptr, line.scale, paletteReading(line), transparentZero};
    for (const std::string& path : line.files) {
        ++set.plan.inputs;
        // Reads only the start of a very long file, which is what pictureOfFile expects, instead
        // of refusing it for its size.
        FileBytes file = readCommandInput(path, io, set.plan, false);
        if (!file.failure.empty()) {
            set.plan.failures.push_back(path + ": " + file.failure);
            continue;
        }
        PictureForPng picture = pictureOfFile(path, file, choices, set.plan.run);
        for (const Wording& text : picture.notes) note(io, path, text);
        // A palette file does yield a PNG, its swatch, so it has to be turned into a failure here
        // to keep it out of the set.
        if (picture.swatch) picture.failure = Wording{TextKey::aPaletteNotAPicture, {}};
        if (picture.failure) {
            set.plan.failures.push_back(fileFailure(path, *picture.failure));
            continue;
        }
        // A mask keeps its own black and white even with --palette; it is shown in that palette.
        if (palette.given) picture.png.palette = paletteOfTable(palette.table).colours;
        // Indices are later copied as they are, so a picture with other colours would come out
        // wrong. With a chosen palette the line above has made them equal.
        if (!set.pictures.empty() && picture.png.palette != set.pictures[0].palette)
            set.plan.failures.push_back(fileFailure(path, {TextKey::notTheFirstsPalette, {{"first", line.files[0]}}}));
        set.pictures.push_back(std::move(picture.png));
    }
    if (line.output.empty()) set.plan.failures.push_back(terminalText(TextKey::nameTheOutput));
    return set;
}

}  // namespace

// Unless opaque is asked for, colour 0 is transparent. An empty sheet means the size limit was
// passed and is tested before the empty PNG, which would otherwise hide the real reason.
int runSheet(const CommandLine& line, const ConvertIo& io) {
    PictureSet set = picturesOf(line, io, !line.opaque);
    Plan& plan = set.plan;
    if (plan.failures.empty()) {
        IndexedPng sheet = sheetOf(set.pictures, {line.columns, line.spacing}, largestPngSide);
        std::vector<std::uint8_t> png = sheet.pixels.empty() ? std::vector<std::uint8_t>{} : encodePng(sheet);
        if (sheet.pixels.empty())
            plan.failures.push_back(terminalText(TextKey::sheetTooLarge, {{"most", std::to_string(largestPngSide)}}));
        else if (png.empty())
            plan.failures.push_back(terminalText(TextKey::pngNotMade));
        std::string output = outputPath(plan, line.output);
        // Reached after a failure above as well; the bytes are then empty and plan.failures holds
        // the reason.
        plan.planned.push_back(
            {{{output, std::move(png)}},
             terminalText(TextKey::sheetMade,
                          {{"pictures", countWording(set.pictures.size(), picturesNoun.one, picturesNoun.many)},
                           {"output", output},
                           {"size", sizeText(sheet.width, sheet.height)}})});
    }
    return finish(plan, line.force, picturesNoun, io);
}

int runGif(const CommandLine& line, const ConvertIo& io) {
    // Transparency is not a choice here, because animatedGif marks colour 0 transparent in its
    // frames.
    PictureSet set = picturesOf(line, io, true);
    Plan& plan = set.plan;
    if (plan.failures.empty()) {
        // Rounded here so that the user can be told of a change: 25 ms asked is 20 ms written.
        // animatedGif rounds again, which leaves a rounded value as it is.
        int delay = gifDelayMilliseconds(line.delay);
        if (delay != line.delay)
            note(io, line.output,
                 {TextKey::gifDelayRounded,
                  {{"asked", std::to_string(line.delay)}, {"written", std::to_string(delay)}}});
        std::vector<std::uint8_t> gif = animatedGif(set.pictures, {delay, line.loop});
        if (gif.empty()) plan.failures.push_back(terminalText(TextKey::gifNotMade));
        std::string output = outputPath(plan, line.output);
        plan.planned.push_back(
            {{{output, std::move(gif)}},
             terminalText(TextKey::gifMade,
                          {{"frames", countWording(set.pictures.size(), TextKey::oneFrame, TextKey::manyFrames)},
                           {"output", output}})});
    }
    return finish(plan, line.force, picturesNoun, io);
}
