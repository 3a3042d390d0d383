// SPDX-License-Identifier: MIT
// Fuzzes the palette readers (JASC-PAL, GPL, hex, ACT and PAL): the first byte chooses the name's
// extension, --act and --first, the rest is the file. A palette read has 1 to 256 colours, and
// written in each format and read back it gives the same colours.
#include <algorithm>

#include "core/palette_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const names[] = {"a.pal", "a.gpl", "a.hex", "a.act", "a.txt", "a.PspPalette", "a", "a.PAL"};
    PaletteReading reading{(data[0] & 8) != 0, (data[0] >> 4) * 16};
    std::span<const std::uint8_t> bytes(data + 1, size - 1);
    PaletteFile palette = readPaletteFile(names[data[0] & 7], bytes, reading);
    if (palette.failure) {
        if (!palette.colours.empty()) fuzzFailure("a refused palette has colours");
        return 0;
    }
    if (palette.colours.empty() || palette.colours.size() > 256) fuzzFailure("a palette of no or too many colours");
    if (palette.format != PaletteFormat::pal && reading.first > 0 &&
        palette.colours.size() > static_cast<std::size_t>(reading.first))
        fuzzFailure("more colours than --first asked for");
    for (PaletteFormat format : {PaletteFormat::jasc, PaletteFormat::gpl, PaletteFormat::hex, PaletteFormat::act}) {
        std::vector<std::uint8_t> written = writePaletteFile(palette, format, "fuzz");
        PaletteFile back = readPaletteFile(format == PaletteFormat::act ? "b.act" : "b.txt", written, {});
        if (back.failure) fuzzFailure("a written palette cannot be read: " + said(*back.failure));
        if (back.colours != palette.colours) fuzzFailure("a written palette reads back with other colours");
    }
    std::vector<std::uint8_t> pal = writePaletteFile(palette, PaletteFormat::pal, "");
    if (!std::equal(pal.begin(), pal.end(), palette.table.begin(), palette.table.end()))
        fuzzFailure("a written PAL is not the table");
    return 0;
}
