// SPDX-License-Identifier: MIT
// Fuzzes the BSV open: the input is the one picture the chooser lists, taken with Enter. The
// editor reads the file through the screen (the block placed on the 1:1 preview and read back);
// the converter reads it through the byte layout alone. Both must give the same picture.
#include "core/picture_formats.h"
#include "files/bsv.h"
#include "fuzz_support.h"
#include "state/editor_state.h"

namespace {

// The editor's picture against what the byte layout makes of the file: the same cells for a
// file the open accepts, and the start picture left as it was for one it refuses.
void expectTheConverterAgrees(std::span<const std::uint8_t> file) {
    const Picture& picture = state.work.picture;
    PictureCells expected = bsvPicture(file);
    if (expected.cells.empty()) {
        bool untouched = picture.width == 20 && picture.height == 20;
        for (int x = 0; untouched && x < 20; ++x)
            for (int y = 0; y < 20; ++y) untouched = untouched && picture.at(x, y) == 0;
        if (!untouched) fuzzFailure("the editor opened a file the converter refuses");
        return;
    }
    if (picture.width != expected.width || picture.height != expected.height)
        fuzzFailure("the editor's picture is " + std::to_string(picture.width) + " x " +
                    std::to_string(picture.height) + ", the converter's " + std::to_string(expected.width) + " x " +
                    std::to_string(expected.height));
    for (int x = 0; x < picture.width; ++x)
        for (int y = 0; y < picture.height; ++y)
            if (picture.at(x, y) != expected.at(x, y))
                fuzzFailure("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                            std::to_string(picture.at(x, y)) + " in the editor, " + std::to_string(expected.at(x, y)) +
                            " in the converter");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beginRun();
    startEditor();
    writeInputFile("a.bsv", std::span(data, size));
    // Enter takes the picture; Escape leaves a chooser that refused it or ends the open's message.
    pressKeys({"\r", "\x1b", " "});
    runEditorReader(openBsv);
    const Picture& picture = state.work.picture;
    if (picture.width < 1 || picture.width > 100 || picture.height < 1 || picture.height > 100)
        fuzzFailure("the open left a picture of " + std::to_string(picture.width) + " x " +
                    std::to_string(picture.height));
    expectTheConverterAgrees(std::span(data, size));
    return 0;
}
