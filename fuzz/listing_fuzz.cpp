// SPDX-License-Identifier: MIT
// Fuzzes the listing of a folder and the choosers over it: the first input byte picks the kind
// and whether a crowd of plain names comes too, the rest are file names split at zero bytes (odd
// bytes, invalid UTF-8, long names, extensions in any case). Every file holds the same valid BSV
// picture, so the preview and the tiled view read each listed name back through the folder.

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
// An input's own names: more than the chooser's five rows and plenty to sort, few enough that a
// run makes and lists them in well under a millisecond.
constexpr std::size_t mostNames = 40;
// The crowds some inputs ask for besides: the 100 BSV files the picture chooser warns of, and
// more than the 299 names a listing takes of the other kinds, whose chooser lists only once.
constexpr int bsvCrowd = 100, otherCrowd = 300;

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
            if (names.size() == mostNames) break;
            names.emplace_back();
        } else if (names.back().size() < longestName) {
            names.back().push_back(byte == '/' ? '\\' : static_cast<char>(byte));
        }
    }
    std::erase_if(names, [](const std::string& name) { return name.empty() || name == "." || name == ".."; });
    return names;
}

// An input whose first byte is one of the last three, one of each kind, has a crowd of plainly
// named files of its kind besides its own names; the other runs neither make nor list them.
bool wantsCrowd(std::uint8_t first) { return first >= 253; }

// Names of seven characters, "m" and two base-36 digits before the extension, short enough that
// the listing keeps each name and its sort key without an allocation.
std::vector<std::string> crowdOf(std::string_view kind) {
    constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::vector<std::string> names;
    for (int i = 0; i < (kind == "BSV" ? bsvCrowd : otherCrowd); ++i)
        names.push_back(std::string{'m', digits[i / 36], digits[i % 36], '.'} + std::string(kind));
    return names;
}

// What a row of the listing holds until a listing fills it: no listed name is so short.
constexpr std::string_view unlistedRow = "\x01";

// Each row holds a name or still the unlisted mark, the marked rows come after the names, and
// the last row, past the 299 a listing may fill, is never filled.
void checkListedRows() {
    const auto& rows = state.scratch.fileList.names;
    if (rows.back() != unlistedRow) fuzzFailure("the listing gave more than 299 names");
    auto firstUnlisted = std::find(rows.begin(), rows.end(), unlistedRow);
    if (std::any_of(rows.begin(), firstUnlisted, [](const std::string& name) { return name.empty(); }))
        fuzzFailure("the listing gave an empty name");
    if (!std::all_of(firstUnlisted, rows.end(), [](const std::string& name) { return name == unlistedRow; }))
        fuzzFailure("the listing left an unlisted row between names");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    constexpr std::string_view kinds[] = {"BSV", "BIN", "PAL"};
    std::string_view kind = kinds[data[0] % 3];
    static const std::vector<std::uint8_t> picture = listedPicture();
    std::vector<std::string> names = namesOf(std::span(data + 1, size - 1));
    bool crowd = wantsCrowd(data[0]);
    if (crowd) {
        static const std::vector<std::string> crowds[] = {crowdOf(kinds[0]), crowdOf(kinds[1]), crowdOf(kinds[2])};
        names.insert(names.end(), crowds[data[0] % 3].begin(), crowds[data[0] % 3].end());
    }
    // Most inputs share most of their names with the last one: only the new names are made. Each
    // crowd keeps a folder of its own, so no run makes a whole crowd anew.
    std::vector<std::string> missing = beginRunKeeping(names, crowd ? 1 + data[0] % 3 : 0);
    // The editor starts before the names are made, so a file named like the icon sheet is only a
    // file to list.
    startEditor();
    for (const std::string& name : missing) writeInputFile(name, picture);

    // The choosers list the folder themselves, the picture chooser again after a deletion, so the
    // target lists nothing itself; the rows the listings leave are checked afterwards.
    state.scratch.fileList.names.fill(std::string(unlistedRow));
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
    checkListedRows();
    return 0;
}
