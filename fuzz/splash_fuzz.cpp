// SPDX-License-Identifier: MIT
// Fuzzes the splash load: the input is "vorpel.bsv", a memory image of screen pixels, and its last
// 768 bytes (all of it when shorter) are also the palette file beside it.
#include <algorithm>

#include "app/splash.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beginRun();
    std::span<const std::uint8_t> input(data, size);
    writeInputFile("vorpel.bsv", input);
    writeInputFile("vorpel.PAL", input.last(std::min<std::size_t>(size, 768)));
    pressKeys({" "});
    // A picture the screen cannot take ends the program by design; that is no fault.
    headless::run([] { showSplash("vorpel.bsv"); });
    return 0;
}
