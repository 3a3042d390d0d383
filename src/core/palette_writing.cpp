// SPDX-License-Identifier: MIT
// Writing palette files: the editor's PAL, JASC-PAL, GPL, hex and ACT.
#include <cstdio>

#include "core/palette_files.h"

namespace {

// 256 entries of three bytes each, 256 × 3 = 768.
constexpr std::size_t paletteBytes = 768;

void appendText(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// A text for one line of a file: control characters become blanks.
std::string oneLine(std::string text) {
    // The cast matters where plain char is signed: bytes from 0x80 up, as in UTF-8 letters, would
    // otherwise count as negative and be blanked too.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

// The format must take exactly three integers. The longest line made here, "255 255 255\r\n", has
// 13 characters and so fits the buffer.
std::string componentsText(const Rgb8& c, const char* format) {
    char line[32];
    std::snprintf(line, sizeof line, format, c[0], c[1], c[2]);
    return line;
}

}  // namespace

// A non-empty format word decides alone: an unknown one gives no format, even when the file's
// extension is known. Words must match exactly, so "jasc" is found but "JASC" is not.
std::optional<PaletteFormat> outputPaletteFormat(std::string_view fileName, std::string_view named) {
    struct Name {
        std::string_view word;
        PaletteFormat format;
    };
    static constexpr Name names[] = {{"pal", PaletteFormat::pal},
                                     {"jasc", PaletteFormat::jasc},
                                     {"gpl", PaletteFormat::gpl},
                                     {"hex", PaletteFormat::hex},
                                     {"act", PaletteFormat::act}};
    static constexpr Name extensions[] = {{".pal", PaletteFormat::pal},   {".gpl", PaletteFormat::gpl},
                                          {".hex", PaletteFormat::hex},   {".act", PaletteFormat::act},
                                          {".jasc", PaletteFormat::jasc}, {".psppalette", PaletteFormat::jasc}};
    std::string extension = lowerExtension(fileName);
    for (const Name& n : named.empty() ? std::span<const Name>(extensions) : std::span<const Name>(names))
        if (n.word == (named.empty() ? std::string_view(extension) : named)) return n.format;
    return {};
}

// Only PAL is written from the raw table; the other formats list the colours, so they can hold
// fewer than 256 entries. The name serves only as a GPL title.
std::vector<std::uint8_t> writePaletteFile(const PaletteFile& palette, PaletteFormat format, std::string_view name) {
    std::vector<std::uint8_t> out;
    switch (format) {
        case PaletteFormat::pal: out.assign(palette.table.begin(), palette.table.end()); break;
        case PaletteFormat::act:
            for (const Rgb8& c : palette.colours) out.insert(out.end(), c.begin(), c.end());
            // Fills the unused entries with zeros, and would cut off colours past the 256th.
            out.resize(paletteBytes, 0);
            // The longer form says how many entries count; every entry counting needs no trailer.
            if (palette.colours.size() < 256)
                out.insert(out.end(), {static_cast<std::uint8_t>(palette.colours.size() >> 8),
                                       static_cast<std::uint8_t>(palette.colours.size()), 0xFF, 0xFF});
            break;
        case PaletteFormat::jasc:
            appendText(out, "JASC-PAL\r\n0100\r\n" + std::to_string(palette.colours.size()) + "\r\n");
            for (const Rgb8& c : palette.colours) appendText(out, componentsText(c, "%d %d %d\r\n"));
            break;
        case PaletteFormat::hex:
            // The zero padding keeps every line at six digits: 5, 16, 255 becomes "0510ff".
            for (const Rgb8& c : palette.colours) appendText(out, componentsText(c, "%02x%02x%02x\n"));
            break;
        case PaletteFormat::gpl: {
            std::string title = palette.title.empty() ? std::string(name) : palette.title;
            int columns = palette.columns > 0 ? palette.columns : 16;
            // A line break left in the title would start a new header line.
            appendText(out,
                       "GIMP Palette\nName: " + oneLine(title) + "\nColumns: " + std::to_string(columns) + "\n#\n");
            for (std::size_t i = 0; i < palette.colours.size(); ++i) {
                // The name list may be shorter than the colours; a missing or empty name becomes
                // "Index 3" for entry 3.
                std::string colour = i < palette.colourNames.size() ? palette.colourNames[i] : std::string();
                appendText(out, componentsText(palette.colours[i], "%3d %3d %3d\t") +
                                    (colour.empty() ? "Index " + std::to_string(i) : oneLine(colour)) + "\n");
            }
            break;
        }
    }
    return out;
}
