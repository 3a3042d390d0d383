// Fuzzes loading a PAL file: the input is the file, and the table must take its first 768 bytes as
// they are, missing bytes as 0, with the colour registers showing their low 6 bits.
#include "files/palette.h"
#include "fuzz_support.h"
#include "state/editor_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beginRun();
    writeInputFile("a.pal", std::span(data, size));
    std::string failure = "(none)";
    runEditorReader([&] { failure = loadPalette("a.pal"); });
    if (!failure.empty()) fuzzFailure("a readable PAL file was refused: " + failure);
    for (std::size_t i = 0; i < 768; ++i) {
        std::uint8_t expected = i < size ? data[i] : 0;
        if (state.palette[i] != expected) fuzzFailure("palette byte " + std::to_string(i) + " is not the file's");
        if (headless::colourRegister(static_cast<int>(i / 3))[i % 3] != (expected & 0x3F))
            fuzzFailure("colour register " + std::to_string(i / 3) + " does not show the table");
    }
    return 0;
}
