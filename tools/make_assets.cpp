// SPDX-License-Identifier: MIT
// Makes the program's data files from the readable sources in assets/: the icon sheet, the
// splash picture with its palette, the sample pictures and the program's own icon.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asset_sources.h"
#include "assets_preview.h"
#include "assets_splash.h"
#include "files/memory_image.h"
#include "files/palette.h"
#include "platform/file_access.h"
#include "platform/folder.h"
#include "platform/headless/headless.h"
#include "state/editor_state.h"

namespace fs = std::filesystem;
using namespace assets;

namespace {

// Everything the data files are made from, read and checked before anything is written.
struct Sources {
    std::vector<PixelMap> icons;
    std::vector<SamplePicture> samples;
    SplashPicture splash;
    std::vector<SamplePicture> appIcon;  // one BSV picture in the default palette
};

Reading<std::string> readText(const fs::path& path) {
    Reading<std::string> result;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) result.error = "cannot read " + path.string();
    result.value = text.str();
    return result;
}

Reading<Sources> readSources(const fs::path& folder) {
    Reading<Sources> result;
    auto legendText = readText(folder / "legend.txt");
    auto iconsText = readText(folder / "icons.txt");
    auto samplesText = readText(folder / "samples.txt");
    auto lettersText = readText(folder / "splash.txt");
    auto appIconText = readText(folder / "app_icon.txt");
    for (const auto* text : {&legendText, &iconsText, &samplesText, &lettersText, &appIconText})
        if (!text->error.empty()) {
            result.error = text->error;
            return result;
        }
    auto legend = readLegend(legendText.value, "legend.txt");
    if (!legend.error.empty()) {
        result.error = legend.error;
        return result;
    }
    auto icons = readIcons(iconsText.value, "icons.txt", legend.value);
    auto samples = readSamples(samplesText.value, "samples.txt", legend.value);
    auto letters = readMaps(lettersText.value, "splash.txt", letterLegend());
    auto appIcon = readSamples(appIconText.value, "app_icon.txt", legend.value);
    if (appIcon.error.empty() && (appIcon.value.size() != 1 || appIcon.value[0].format != "BSV"))
        appIcon.error = "app_icon.txt: one BSV picture expected";
    for (const std::string* error : {&icons.error, &samples.error, &letters.error, &appIcon.error})
        if (!error->empty()) {
            result.error = *error;
            return result;
        }
    auto splash = composeSplash(letters.value, samples.value);
    if (!splash.error.empty()) {
        result.error = splash.error;
        return result;
    }
    result.value = {std::move(icons.value), std::move(samples.value), std::move(splash.value),
                    std::move(appIcon.value)};
    return result;
}

// A map as a block image: the words width × 8 and height, then the pixels row by row.
BlockImage blockOf(const PixelMap& map) {
    auto word = [](int v) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    };
    BlockImage block = word(map.width * 8);
    auto h = word(map.height);
    block.insert(block.end(), h.begin(), h.end());
    block.insert(block.end(), map.pixels.begin(), map.pixels.end());
    return block;
}

void writeIconSheet(const std::vector<PixelMap>& icons) {
    std::vector<std::uint8_t> sheet;
    for (const PixelMap& icon : icons) {
        BlockImage block = blockOf(icon);
        sheet.insert(sheet.end(), block.begin(), block.end());
    }
    saveMemoryImage("array.bar", sheet, 0);
}

// Ends the run with a file command's failure, when there is one.
void mustSucceed(const std::string& failure) {
    if (!failure.empty()) fatalFailure(failure);
}

// The splash's pixels are saved as from the start of the screen's memory, where they are loaded.
void writeSplash(const SplashPicture& splash) {
    saveMemoryImage("vorpel.bsv", splash.pixels, 0xA0000000);
    std::error_code ignored;
    fs::remove("vorpel.PAL", ignored);  // a palette file is written over, not shortened
    state.work.palette = splash.palette;
    mustSucceed(savePaletteFile("vorpel.PAL"));
}

// A BIN picture: the palette, the width and height words, then one byte a pixel.
void writeBin(const SamplePicture& sample) {
    std::vector<std::uint8_t> file;
    writePaletteBlock(file);
    const PixelMap& map = sample.map;
    file.insert(file.end(), {static_cast<std::uint8_t>(map.width), 0, static_cast<std::uint8_t>(map.height), 0});
    file.insert(file.end(), map.pixels.begin(), map.pixels.end());
    mustSucceed(replaceFile(osFileName(sample.name + ".BIN"), file, false));
}

// Sample pictures are drawn in the default palette, which their PAL files and BIN headers hold.
void writeSamples(const std::vector<SamplePicture>& samples) {
    loadPalette("");
    for (const SamplePicture& sample : samples) {
        if (sample.format == "BIN") {
            writeBin(sample);
            continue;
        }
        saveMemoryImage(sample.name + ".BSV", blockOf(sample.map), 0);
        mustSucceed(savePaletteFile(sample.name + ".PAL"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vorpel-assets SOURCE-FOLDER OUTPUT-FOLDER [PREVIEW-FOLDER]\n");
        return 2;
    }
    std::error_code error;
    fs::path sourceFolder = fs::absolute(argv[1], error);
    fs::path out = fs::absolute(argv[2], error);
    fs::path previews = argc == 4 ? fs::absolute(argv[3], error) : fs::path();
    Reading<Sources> sources = readSources(sourceFolder);
    if (!sources.error.empty()) {
        std::fprintf(stderr, "vorpel-assets: %s\n", sources.error.c_str());
        return 1;
    }

    // Old samples go first, so a picture taken out of the sources leaves no file behind.
    fs::remove_all(out / "samples", error);
    fs::create_directories(out / "samples", error);
    if (!previews.empty()) fs::create_directories(previews, error);
    if (error) {
        std::fprintf(stderr, "vorpel-assets: cannot make the folders in %s: %s\n", out.string().c_str(),
                     error.message().c_str());
        return 1;
    }

    // The program's own writers name files in the current folder.
    headless::reset();
    headless::Outcome outcome = headless::run([&] {
        const Sources& s = sources.value;
        setGraphicsMode();
        fs::current_path(out);
        writeIconSheet(s.icons);
        writeSplash(s.splash);
        // The icon is drawn in the default palette, as the window's icon shows it.
        writeSamples(s.appIcon);
        fs::current_path(out / "samples");
        writeSamples(s.samples);
        fs::current_path(out);
        if (!previews.empty()) writePreviews(previews.string(), s.samples, s.splash);
    });
    if (outcome.ending != headless::Ending::returned) {
        std::fprintf(stderr, "vorpel-assets: writing the data files failed: %s\n", outcome.message.c_str());
        return 1;
    }
    return 0;
}
