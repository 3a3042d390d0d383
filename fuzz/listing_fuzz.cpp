// SPDX-License-Identifier: MIT
// Fuzzes the listing of a folder and the choosers over it: the first input byte picks the kind,
// the rest are file names split at zero bytes (odd bytes, invalid UTF-8, long names, extensions
// in any case). Every file holds the same valid BSV picture, so the preview and the tiled view
// read each listed name back through the folder.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "files/chooser.h"
#include "fuzz_support.h"
#include "platform/keys.h"
#include "state/editor_state.h"

namespace {

constexpr std::size_t longestName = 255;  // what Linux file systems take
constexpr std::size_t mostFiles = 320;    // past the listing's 299 and the 100 the message warns of

// A 25 × 25 picture: the tiled view lays 4 × 4 copies of it, where a tinier one would take
// thousands and the run would be mostly drawing.
std::vector<std::uint8_t> listedPicture() {
    constexpr int side = 25, length = side * side + 4;
    std::vector<std::uint8_t> file = {0xFD, 0, 0, 0, 0, length & 0xFF, length >> 8, side * 8, 0, side, 0};
    file.resize(7 + length, 3);
    return file;
}

std::vector<std::string> namesOf(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> names(1);
    for (std::uint8_t byte : bytes) {
        if (byte == 0) {
            if (names.size() == mostFiles) break;
            names.emplace_back();
        } else if (names.back().size() < longestName) {
            names.back().push_back(byte == '/' ? '\\' : static_cast<char>(byte));
        }
    }
    std::erase_if(names, [](const std::string& name) { return name.empty() || name == "." || name == ".."; });
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    constexpr std::string_view kinds[] = {"BSV", "BIN", "PAL"};
    std::string_view kind = kinds[data[0] % 3];
    static const std::vector<std::uint8_t> picture = listedPicture();
    std::vector<std::string> names = namesOf(std::span(data + 1, size - 1));
    // Most inputs share most of their names with the last one: only the new names are made.
    beginRunKeeping(names);
    // The editor starts before the names are made, so a file named like the icon sheet is only a
    // file to list.
    startEditor();
    for (const std::string& name : names)
        if (::access(name.c_str(), F_OK) != 0) writeInputFile(name, picture);

    int count = 0;
    runEditorReader([&] { count = listFiles(kind); });
    if (count < 0 || count > 299) fuzzFailure("the listing gave " + std::to_string(count) + " names");
    for (int i = 0; i < count; ++i)
        if (state.scratch.fileList.names[i].empty()) fuzzFailure("the listing gave an empty name");

    if (kind == "BSV") {
        // Down, then deleting the highlighted file (yes) and going on in the new listing, the tiled
        // view and its ending key, Enter; Escape leaves whatever is still open.
        pressKeys({extendedKey(scanDown), extendedKey(scanDelete), "J", extendedKey(scanEnd), "\n", " ", "\r", "\x1b",
                   "\x1b"});
        runEditorReader([&] { choosePictureFile(kind); });
    } else {
        pressKeys({extendedKey(scanDown), extendedKey(scanEnd), extendedKey(scanPageUp), "B", "\r", "\x1b"});
        runEditorReader([&] { chooseFile(kind); });
    }
    return 0;
}
