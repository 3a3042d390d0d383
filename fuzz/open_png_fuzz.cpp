// SPDX-License-Identifier: MIT
// Fuzzes the editor's PNG open: the input is the one picture the BIN open's chooser lists, taken
// with Enter, every message ended and every question answered yes.
#include "files/bin.h"
#include "fuzz_support.h"
#include "state/editor_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beginRun();
    startEditor();
    writeInputFile("a.png", std::span(data, size));
    // Enter takes the picture; a space ends a message, "j" answers a question.
    pressKeys({"\r", " ", "j", "j"});
    runEditorReader(openBin);
    const Picture& picture = state.work.picture;
    if (picture.width < 1 || picture.width > 100 || picture.height < 1 || picture.height > 100)
        fuzzFailure("the open left a picture of " + std::to_string(picture.width) + " x " +
                    std::to_string(picture.height));
    if (state.work.file != "a.png" && state.work.file != "")
        fuzzFailure("the open left the work's file " + state.work.file);
    return 0;
}
