// SPDX-License-Identifier: MIT
// Fuzzes the BSV chooser's preview and tiled view: the input is the one picture the chooser
// lists. The chooser must offer exactly the files the byte layout says its preview shows.
#include <algorithm>
#include <vector>

#include "core/memory_image_format.h"
#include "core/picture_formats.h"
#include "files/chooser.h"
#include "fuzz_support.h"
#include "platform/keys.h"

namespace {

// Whether the preview shows the file and Enter takes it, from its bytes alone: the header read
// from the bytes a preview reads, against the whole file's length.
bool previewShows(std::span<const std::uint8_t> file) {
    std::span<const std::uint8_t> start = file.first(std::min(file.size(), bsvLargestFile));
    std::vector<std::uint8_t> block(4 + largestSide * largestSide);
    return bsvPreviewShows(readBsvHeader(start, static_cast<long>(file.size()))) && copyMemoryImage(start, block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beginRun();
    startEditor();
    writeInputFile("a.bsv", std::span(data, size));

    // Ctrl+Enter tiles a picture that passed, the next key ends the tiled view; Enter takes a
    // picture that passed and sounds the tone for one that did not, then Escape leaves.
    pressKeys({"\n", " ", extendedKey(scanDown), "\r", "\x1b"});
    std::string chosen = "(none)";
    runEditorReader([&] { chosen = choosePictureFile("BSV").name; });
    if (chosen != "a.bsv" && !chosen.empty()) fuzzFailure("the chooser gave another name: " + chosen);
    if ((chosen == "a.bsv") != previewShows(std::span(data, size)))
        fuzzFailure(chosen.empty() ? "the chooser refused a file its preview should show"
                                   : "the chooser offered a file its preview should refuse");
    return 0;
}
