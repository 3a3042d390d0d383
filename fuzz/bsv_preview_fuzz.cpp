// SPDX-License-Identifier: MIT
// Fuzzes the BSV header check and the BSV chooser's preview and tiled view: the input is the one
// picture the chooser lists.
#include "files/chooser.h"
#include "fuzz_support.h"
#include "platform/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beginRun();
    startEditor();
    writeInputFile("a.bsv", std::span(data, size));
    BsvHeader header;
    runEditorReader([&] { header = checkBsvHeader("a.bsv"); });
    if (header.fileLength != static_cast<long>(size)) fuzzFailure("the header check read another length");

    // Ctrl+Enter tiles a picture that passed, the next key ends the tiled view; Enter takes a
    // picture that passed and sounds the tone for one that did not, then Escape leaves.
    pressKeys({"\n", " ", extendedKey(scanDown), "\r", "\x1b"});
    std::string chosen = "(none)";
    runEditorReader([&] { chosen = choosePictureFile("BSV").name; });
    if (chosen != "(none)" && !chosen.empty() && chosen != "a.bsv") fuzzFailure("the chooser gave another name");
    return 0;
}
