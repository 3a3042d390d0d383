// SPDX-License-Identifier: MIT
// PNG pictures of the made data files, drawn with the program's own screen code.
#include "assets_preview.h"

#include <algorithm>
#include <cstdio>

#include "app/start_up.h"
#include "core/codepage.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "files/palette.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"

namespace assets {

namespace {

// A rectangle of the screen, each pixel made a square of scale × scale.
headless::IndexedImage enlarged(int x1, int y1, int x2, int y2, int scale) {
    headless::IndexedImage screen = headless::screenImage();
    // Both corners belong to the rectangle, hence the + 1: the icon sheet's 0..179 by 0..83 at
    // scale 4 gives 720 × 336 pixels. The palette is taken along because the pixels stay colour
    // indices.
    headless::IndexedImage image{(x2 - x1 + 1) * scale, (y2 - y1 + 1) * scale, {}, screen.palette};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    // Integer division makes scale neighbouring pixels read the same source: at scale 3, x = 3, 4
    // and 5 all read column x1 + 1. The rectangle must lie within the screen, as nothing is
    // clipped here.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels[y * image.width + x] = screen.pixels[(y1 + y / scale) * screenWidth + x1 + x / scale];
    return image;
}

void save(const std::string& folder, const std::string& name, const headless::IndexedImage& image) {
    std::string path = folder + "/" + name;
    // A failed write is only reported; the run goes on to the next picture and the caller is not
    // told.
    if (!headless::writePng(path, image)) std::fprintf(stderr, "vorpel-assets: cannot write %s\n", path.c_str());
}

void takePicture(const SamplePicture& sample) {
    const PixelMap& map = sample.map;
    // The picture gets the map's size before the loop writes through at().
    allocatePicture(state.work.picture, map.width, map.height);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) state.work.picture.at(x, y) = map.at(x, y);
    computeTileCounts();
}

void showEditor(int tool, bool tiling) {
    state.paint.currentTool = tool;
    // The flag is a letter, not a bool: 'F' is non-zero too, so it has to be compared and not
    // tested for truth.
    state.screen.tilingOn = tiling ? 'T' : 'F';
    buildEditorScreen();
    hidePointer();
}

// The push buttons carry their words as the yes/no dialog draws them.
void placeButton(int x, int y, int icon, bool yes) {
    // The block goes down first, since the word is drawn over it.
    placeBlock(x, y, state.screen.icons.icon(icon));
    if (yes)
        drawText(cp865("Ja"), x + 4, y + 6, 22, 1, 1, 0);
    else
        drawText(cp865("Nej"), x + 2, y + 6, 22, 1, 1, 0);
}

void showIconSheet() {
    clearScreen();
    fillBox(0, 0, screenWidth - 1, screenHeight - 1, 30);
    for (int t = 0; t < 6; ++t) {
        // Even icons stand in the upper row with their odd partners below: t = 5 puts icons 10 and
        // 11 at x = 128.
        placeBlock(8 + 24 * t, 8, state.screen.icons.icon(2 * t));
        placeBlock(8 + 24 * t, 32, state.screen.icons.icon(2 * t + 1));
    }
    placeButton(8, 56, iconButton, true);
    placeButton(32, 56, iconButtonPressed, true);
    placeButton(56, 56, iconButton, false);
    placeButton(80, 56, iconButtonPressed, false);
    placeBlock(104, 56, state.screen.icons.icon(iconTilingOff));
    placeBlock(128, 56, state.screen.icons.icon(iconTilingOn));
    placeBlock(152, 56, state.screen.icons.icon(iconPaletteLoad));
}

// The dialog of the quit question with "Ja" held down, as the program draws it.
void showDialog() {
    std::string question = cp865("Vil du slutte?");
    // Counts six pixels a character, so the text must be in a one-byte code page. The 14
    // characters here give x1 = 108 and x2 = 212, centred on column 160.
    int x1 = 150 - 3 * static_cast<int>(question.size()), x2 = x1 + 6 * static_cast<int>(question.size()) + 20;
    fillBox(x1, 50, x2, 100, 30);
    drawBox(x1, 50, x2, 100, 26);
    drawBox(x1 + 1, 51, x2 - 1, 99, 24);
    drawBox(x1 + 2, 52, x2 - 2, 98, 26);
    drawText(question, -1, 60, 33, 1, 1, 0);
    placeButton(130, 75, iconButtonPressed, true);
    placeButton(170, 75, iconButton, false);
}

void showSamples(const std::vector<SamplePicture>& samples) {
    clearScreen();
    fillBox(0, 0, screenWidth - 1, screenHeight - 1, 30);
    int x = 4;
    for (const SamplePicture& sample : samples) {
        const PixelMap& map = sample.map;
        for (int y = 0; y < map.height; ++y)
            for (int column = 0; column < map.width; ++column) setPixel(x + column, 4 + y, map.at(column, y));
        // writePreviews adds up the same width + 4 steps to find where to crop, so the two must
        // change together.
        x += map.width + 4;
    }
}

void showSplash(const SplashPicture& splash) {
    std::copy(splash.pixels.begin(), splash.pixels.end(), screenMemory().begin());
    // The splash brings its own colours, so pictures in the editor's palette have to be saved
    // before this.
    setColourRegisters(splash.palette);
}

}  // namespace

void writePreviews(const std::string& folder, const std::vector<SamplePicture>& samples, const SplashPicture& splash) {
    initialiseState();
    checkMouseDriver();
    loadPalette("");
    loadFont();
    state.paint.currentColour = 59;
    // The list must not be empty; composeSplash has already failed if the sprites it needs are
    // absent.
    takePicture(samples.front());

    showEditor(0, false);
    save(folder, "editor.png", enlarged(0, 0, screenWidth - 1, screenHeight - 1, 3));
    // The dialog is drawn over the editor screen still standing, and the next showEditor builds
    // that screen anew.
    showDialog();
    save(folder, "dialog.png", enlarged(100, 45, 220, 105, 4));
    showEditor(3, true);
    save(folder, "editor-tiling.png", enlarged(0, 0, screenWidth - 1, screenHeight - 1, 3));
    showIconSheet();
    save(folder, "icons.png", enlarged(0, 0, 179, 83, 4));

    int right = 8, tallest = 0;
    for (const SamplePicture& sample : samples) {
        right += sample.map.width + 4;
        tallest = std::max(tallest, sample.map.height);
    }
    showSamples(samples);
    // Two maps 16 wide give right = 48, while their last pixel is in column 39. The limit keeps
    // the crop within the screen's width, and tallest + 7 leaves four rows below the tallest map.
    save(folder, "samples.png", enlarged(0, 0, std::min(right, screenWidth - 1), tallest + 7, 4));

    showSplash(splash);
    save(folder, "splash.png", enlarged(0, 0, screenWidth - 1, screenHeight - 1, 2));
}

}  // namespace assets
