// SPDX-License-Identifier: MIT
// Fuzzes loading a PAL file: the input is the file, and the table must take its first 768 bytes as
// they are, missing bytes as 0, with the colour registers showing their low 6 bits. A file that
// begins as a text palette is read as one instead: its table or a refusal that keeps the palette.
#include "core/palette_files.h"
#include "files/palette.h"
#include "fuzz_support.h"
#include "state/editor_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beginRun();
    std::span<const std::uint8_t> bytes(data, size);
    writeInputFile("a.pal", bytes);
    state.work.palette.fill(77);
    std::string failure = "(none)";
    runEditorReader([&] { failure = loadPalette("a.pal"); });
    PaletteTable expected{};
    if (isTextPalette(bytes)) {
        PaletteFile text = readPaletteFile("a.pal", bytes, {false, 256});
        if (!text.failure != failure.empty()) fuzzFailure("the load and the text reader disagree");
        if (failure.empty())
            expected = text.table;
        else
            expected.fill(77);
    } else {
        if (!failure.empty()) fuzzFailure("a readable PAL file was refused: " + failure);
        for (std::size_t i = 0; i < size && i < 768; ++i) expected[i] = data[i];
    }
    for (std::size_t i = 0; i < 768; ++i) {
        if (state.work.palette[i] != expected[i])
            fuzzFailure("palette byte " + std::to_string(i) + " is not the file's");
        if (headless::colourRegister(static_cast<int>(i / 3))[i % 3] != (expected[i] & 0x3F) && failure.empty())
            fuzzFailure("colour register " + std::to_string(i / 3) + " does not show the table");
    }
    return 0;
}
