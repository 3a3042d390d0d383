// Fuzzes the BSV open: the input is the one picture the chooser lists, taken with Enter.
#include "files/bsv.h"
#include "fuzz_support.h"
#include "state/editor_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beginRun();
    startEditor();
    writeInputFile("a.bsv", std::span(data, size));
    // Enter takes the picture; Escape leaves a chooser that refused it or ends the open's message.
    pressKeys({"\r", "\x1b", " "});
    runEditorReader(openBsv);
    const Picture& picture = state.picture;
    if (picture.width < 1 || picture.width > 100 || picture.height < 1 || picture.height > 100)
        fuzzFailure("the open left a picture of " + std::to_string(picture.width) + " x " +
                    std::to_string(picture.height));
    return 0;
}
