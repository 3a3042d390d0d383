// SPDX-License-Identifier: MIT
// Fuzzes the icon sheet: the input is "array.bar", loaded at start-up and then placed as the tool
// column, the tiling switch, the palette-load button and the yes/no dialog's buttons show it.
#include "editor/screen.h"
#include "editor/tiling.h"
#include "fuzz_support.h"
#include "state/editor_state.h"
#include "ui/yes_no.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beginRun();
    writeInputFile("array.bar", std::span(data, size));
    // A sheet the start-up cannot load or place ends the program by design; that is no fault.
    if (!startEditor(true)) return 0;
    pressKeys({"N"});
    headless::run([] {
        for (int tool = 0; tool < 6; ++tool) selectTool(tool);
        switchTiling();
        switchTiling();
        askYesNo("?");
    });
    return 0;
}
