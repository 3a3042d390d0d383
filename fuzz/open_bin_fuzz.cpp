// SPDX-License-Identifier: MIT
// Fuzzes the BIN open: the input is the one picture the chooser lists, taken with Enter.
#include "files/bin.h"
#include "fuzz_support.h"
#include "state/editor_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beginRun();
    startEditor();
    writeInputFile("a.bin", std::span(data, size));
    // Enter takes the picture; the next key ends a refusal's message.
    pressKeys({"\r", " "});
    runEditorReader(openBin);
    const Picture& picture = state.work.picture;
    if (picture.width < 1 || picture.width > 100 || picture.height < 1 || picture.height > 100)
        fuzzFailure("the open left a picture of " + std::to_string(picture.width) + " x " +
                    std::to_string(picture.height));
    return 0;
}
