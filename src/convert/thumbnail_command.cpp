// SPDX-License-Identifier: MIT
// The thumbnail command, which file managers run through the installed thumbnailer: one PNG of a
// picture, mask, palette or screen image at most SIZE pixels a side, as to-png draws it.
#include <algorithm>
#include <charconv>

#include "convert/commands.h"
#include "convert/file_pictures.h"
#include "platform/language.h"

namespace {

constexpr int largestThumbnail = 1024;

// The size word, or 0 when it is not a whole number in 1..largestThumbnail.
int thumbnailSize(const std::string& word) {
    int size = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), size);
    if (error != std::errc() || end != word.data() + word.size() || size < 1 || size > largestThumbnail) return 0;
    return size;
}

// Every step-th pixel of every step-th row, for a picture larger than the thumbnail: the
// pixels stay the picture's own, as its enlargements by whole factors do.
IndexedPng sampledPng(const IndexedPng& picture, int step) {
    IndexedPng sampled{
        (picture.width + step - 1) / step, (picture.height + step - 1) / step, {}, picture.palette, picture.alphas};
    for (int y = 0; y < picture.height; y += step)
        for (int x = 0; x < picture.width; x += step) sampled.pixels.push_back(picture.pixels[y * picture.width + x]);
    return sampled;
}

// The picture at the largest whole enlargement that fits the size, or made smaller by the least
// whole step that does.
IndexedPng fittedPng(const IndexedPng& picture, int size) {
    int side = std::max(picture.width, picture.height);
    if (side <= size) return scaledPng(picture, size / side);
    return sampledPng(picture, (side + size - 1) / size);
}

}  // namespace

int runThumbnail(const CommandLine& line, const ConvertIo& io) {
    const std::string &input = line.files[0], &output = line.files[1];
    int size = thumbnailSize(line.files[2]);
    if (size == 0) {
        io.err << programName << ": "
               << terminalText(TextKey::thumbnailSize,
                               {{"most", std::to_string(largestThumbnail)}, {"given", line.files[2]}})
               << "\n";
        return exitUsage;
    }
    Plan plan;
    plan.inputs = 1;
    FileBytes file = readCommandInput(input, io, plan, false);
    PictureForPng picture;
    if (file.failure.empty()) picture = pictureOfFile(input, file, PngChoices{}, plan.run);
    if (!file.failure.empty() || picture.failure) {
        plan.failures.push_back(file.failure.empty() ? fileFailure(input, *picture.failure)
                                                     : input + ": " + file.failure);
        return finish(plan, true, thumbnailsNoun, io);
    }
    std::vector<std::uint8_t> png = encodePng(fittedPng(picture.png, size));
    if (png.empty()) plan.failures.push_back(fileFailure(input, {TextKey::pngNotMade, {}}));
    // The file manager names a fresh file to fill, which may already exist, empty.
    plan.planned.push_back({{{output, std::move(png)}}, input + " -> " + output});
    return finish(plan, true, thumbnailsNoun, io);
}
