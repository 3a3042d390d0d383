// SPDX-License-Identifier: MIT
// Reading palette files: PAL, JASC-PAL, GPL, hex and ACT. Writing them is in palette_writing.cpp.
#include "core/palette_files.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/palette_table.h"
#include "core/picture_formats.h"

namespace {

// Turns the bytes of a palette file into 8-bit colours plus the editor's 6-bit table.
// readPaletteFile first lets readByContents pick a text, hex or ACT reader, then falls back to the
// plain PAL reader by extension or size. Each reader appends to one shared PaletteFile and reports
// trouble by setting its failure and returning, so a failed read may leave colours behind until
// readPaletteFile clears them at the end. The text readers work on lines split by linesOf; the ACT
// and PAL readers index the raw bytes.
constexpr std::size_t paletteBytes = 768;

// Its length of three bytes is what readByContents and isTextPalette cut off with subspan(3).
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Text palettes may list more colours than a palette holds; --first takes the ones wanted.
constexpr int largestTextPalette = 65536;

// The size is compared first because std::equal reads as many bytes as the text has. The cast
// matters where char is signed: 0xEF would otherwise compare as a negative number and never match
// the byte 239.
bool startsWith(std::span<const std::uint8_t> bytes, std::string_view text) {
    return bytes.size() >= text.size() &&
           std::equal(text.begin(), text.end(), bytes.begin(),
                      [](char t, std::uint8_t b) { return static_cast<std::uint8_t>(t) == b; });
}

// The file's lines without their line ends (LF or CR LF).
std::vector<std::string> linesOf(std::span<const std::uint8_t> bytes) {
    // Starting with one empty line keeps lines.back() valid from the first byte on. A CR is
    // dropped only directly before an LF or at the end of the file; elsewhere it stays in its
    // line.
    std::vector<std::string> lines(1);
    for (std::uint8_t b : bytes) {
        if (b == '\n') {
            if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
            lines.emplace_back();
        } else {
            lines.back().push_back(static_cast<char>(b));
        }
    }
    if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
    // A final line end opens one empty line, which is dropped here, so an empty file gives no
    // lines at all. Earlier blank lines are kept, so indices still match the line numbers in
    // messages.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

// The words are views into the line, so the text behind it must outlive them. Runs of blanks and
// tabs count as one gap, and a line of nothing else gives no words.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t", at);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// A whole word as a number in first..last.
std::optional<int> numberIn(std::string_view word, int first, int last) {
    int value = 0;
    // from_chars skips no blanks and takes no "+", and it reports overflow as an error. Checking
    // that it stopped at the word's end refuses "12a", which would otherwise read as 12.
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || value < first || value > last) return {};
    return value;
}

// The colour of a line that begins with `components` numbers 0..255, of which the first three
// are red, green and blue.
std::optional<Rgb8> colourOfLine(std::string_view line, int components) {
    std::vector<std::string_view> words = wordsOf(line);
    // Further words are allowed, since a GPL line carries the colour's name after its numbers.
    if (static_cast<int>(words.size()) < components) return {};
    Rgb8 colour{};
    for (int c = 0; c < components; ++c) {
        std::optional<int> v = numberIn(words[c], 0, 255);
        if (!v) return {};
        // A fourth component must still be a number 0..255 for the line to count, but its value is
        // dropped.
        if (c < 3) colour[c] = static_cast<std::uint8_t>(*v);
    }
    return colour;
}

// A line of six hex digits, with or without a "#" before them.
std::optional<Rgb8> hexColourOf(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    // Only trailing blanks were cut, so a line with a blank before its digits has the wrong length
    // and is refused.
    if (line.starts_with("#")) line.remove_prefix(1);
    if (line.size() != 6) return {};
    Rgb8 colour{};
    for (int c = 0; c < 3; ++c) {
        std::string_view digits = line.substr(2 * c, 2);
        // Each pair is parsed on its own: "FF8000" gives 255, 128, 0. The end check refuses a pair
        // such as "1G", of which from_chars would read just the 1.
        auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, colour[c], 16);
        if (error != std::errc{} || end != digits.data() + 2) return {};
    }
    return colour;
}

// A fault of the line at that index, counted from 1 in the message.
Wording lineFailure(TextKey what, std::size_t lineIndex) { return {what, {{"line", std::to_string(lineIndex + 1)}}}; }

void readJasc(const std::vector<std::string>& lines, PaletteFile& palette) {
    if (lines.size() < 3 || lines[1] != "0100") {
        palette.failure = Wording{TextKey::notJascVersion, {}};
        return;
    }
    std::optional<int> count = numberIn(lines[2], 1, largestTextPalette);
    if (!count) {
        palette.failure = lineFailure(TextKey::paletteCountLine, 2);
        return;
    }
    for (int i = 0; i < *count; ++i) {
        std::size_t at = 3 + static_cast<std::size_t>(i);
        if (at >= lines.size()) {
            palette.failure =
                Wording{TextKey::paletteEndsEarly, {{"read", std::to_string(i)}, {"count", std::to_string(*count)}}};
            return;
        }
        // Blank lines are not skipped here: one among the counted lines is refused as no colour.
        std::optional<Rgb8> colour = colourOfLine(lines[at], 3);
        if (!colour) {
            palette.failure = lineFailure(TextKey::jascLineNoColour, at);
            return;
        }
        palette.colours.push_back(*colour);
    }
}

// A GPL header line, "Name: ..." or "Channels: RGBA"; other programs add their own fields.
bool isGplHeader(std::string_view line) {
    // Only letters and hyphens may stand before the colon, so a colour line whose name holds a
    // colon, such as "255 0 0 a:b", is not mistaken for a header: its digits and blanks rule it
    // out.
    std::size_t colon = line.find(':');
    return colon != std::string_view::npos && colon > 0 &&
           std::all_of(line.begin(), line.begin() + static_cast<long>(colon),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'; });
}

std::string_view trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    // Once some character is known not to be blank, find_last_not_of below must find one too, so
    // the length cannot wrap.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// What follows a GPL colour's numbers: its name, if it has one.
std::string colourName(std::string_view line, int components) {
    // Steps over one number a turn and stops on the gap after it. For "255 128 0  Warm orange"
    // with 3 components it ends at position 9, and trimming the rest gives "Warm orange". It
    // relies on colourOfLine having accepted the line first, so every number is there to be found.
    std::size_t at = 0;
    for (int c = 0; c < components; ++c) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string_view::npos) return {};
    }
    return std::string(trimmed(line.substr(at)));
}

// Reads a GPL header line other than the channels: the palette's name and its columns.
void readGplHeader(std::string_view line, PaletteFile& palette) {
    if (line.starts_with("Name:")) palette.title = trimmed(line.substr(5));
    // A column count that is no number or lies outside 0..256 becomes 0 rather than failing the
    // palette.
    if (line.starts_with("Columns:")) palette.columns = numberIn(trimmed(line.substr(8)), 0, 256).value_or(0);
}

void readGpl(const std::vector<std::string>& lines, PaletteFile& palette) {
    int components = 3;
    // Starts after the first line, which readByContents matched. Blank lines and "#" lines are
    // passed over anywhere in the file.
    for (std::size_t at = 1; at < lines.size(); ++at) {
        std::string_view line = lines[at];
        std::vector<std::string_view> words = wordsOf(line);
        if (words.empty() || words[0].starts_with("#")) continue;
        if (isGplHeader(line)) {
            if (line.starts_with("Channels:")) {
                std::vector<std::string_view> value = wordsOf(line.substr(9));
                if (value.size() == 1 && (value[0] == "RGB" || value[0] == "RGBA")) {
                    // The length of the word is the number of components, 3 or 4. It applies to
                    // the colour lines that follow, so lines before the header are read with 3.
                    components = static_cast<int>(value[0].size());
                } else {
                    palette.failure = lineFailure(TextKey::gplChannels, at);
                    return;
                }
            }
            readGplHeader(line, palette);
            continue;
        }
        std::optional<Rgb8> colour = colourOfLine(line, components);
        if (!colour) {
            palette.failure =
                lineFailure(components == 3 ? TextKey::gplLineNoColour : TextKey::gplLineNoRgbaColour, at);
            return;
        }
        // Checked before adding, so exactly 65536 colours pass and the next one fails.
        if (palette.colours.size() == largestTextPalette) {
            palette.failure = Wording{TextKey::moreColoursThan, {{"most", std::to_string(largestTextPalette)}}};
            return;
        }
        palette.colours.push_back(*colour);
        // Added for each colour, even when empty, so that names and colours keep the same indices.
        palette.colourNames.push_back(colourName(line, components));
    }
}

// Every line must be a colour or blank and at least one must be a colour, so an empty or all-blank
// file is not claimed as hex.
bool looksLikeHex(const std::vector<std::string>& lines) {
    auto colour = [](const std::string& line) { return hexColourOf(line).has_value(); };
    return std::any_of(lines.begin(), lines.end(), colour) &&
           std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return colour(line) || wordsOf(line).empty(); });
}

void readHex(const std::vector<std::string>& lines, PaletteFile& palette) {
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (wordsOf(lines[at]).empty()) continue;
        std::optional<Rgb8> colour = hexColourOf(lines[at]);
        // Reached for files taken by their .hex extension alone, whose lines looksLikeHex has not
        // checked.
        if (!colour) {
            palette.failure = lineFailure(TextKey::hexLineNoColour, at);
            return;
        }
        palette.colours.push_back(*colour);
    }
}

void readAct(std::span<const std::uint8_t> bytes, PaletteFile& palette) {
    if (bytes.size() != paletteBytes && bytes.size() != paletteBytes + 4) {
        palette.failure = Wording{TextKey::actSize, {{"size", std::to_string(bytes.size())}}};
        return;
    }
    std::size_t count = 256;
    if (bytes.size() == paletteBytes + 4) {
        // The count is stored high byte first: bytes 1 and 0 give 256, 0 and 16 give 16. The last
        // two bytes are not read.
        count = static_cast<std::size_t>(bytes[768] << 8 | bytes[769]);
        if (count < 1 || count > 256) {
            palette.failure = Wording{TextKey::actCount, {{"count", std::to_string(count)}}};
            return;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        palette.colours.push_back({bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]});
}

void readPal(std::span<const std::uint8_t> bytes, PaletteFile& palette) {
    if (bytes.size() < paletteBytes) {
        palette.failure =
            Wording{TextKey::palTooShort,
                    {{"size", std::to_string(bytes.size())}, {"missing", std::to_string(paletteBytes - bytes.size())}}};
        return;
    }
    // This assignment replaces the whole PaletteFile, so notes have to be added after it. Bytes
    // past the first 768 do not cause a refusal.
    palette = paletteOfTable(paletteFromBytes(bytes));
    if (holdsHighValues(palette.table)) palette.notes.push_back({TextKey::highValuesMaybeAct, {}});
}

// Takes the first colours asked for; a palette of more than 256 needs to be asked.
void takeFirstColours(PaletteFile& palette, int first) {
    // A palette with no more colours than asked for is kept whole without a note. The names are
    // cut along with the colours so the two lists stay parallel.
    std::size_t count = palette.colours.size();
    if (first > 0 && count > static_cast<std::size_t>(first)) {
        palette.notes.push_back(
            {TextKey::firstColoursTaken, {{"first", std::to_string(first)}, {"count", std::to_string(count)}}});
        palette.colours.resize(static_cast<std::size_t>(first));
        if (!palette.colourNames.empty()) palette.colourNames.resize(palette.colours.size());
    } else if (count > 256) {
        palette.failure = Wording{TextKey::moreThan256Colours, {{"count", std::to_string(count)}}};
    } else if (count == 0) {
        palette.failure = Wording{TextKey::noColours, {}};
    }
}

// Reads the text and 8-bit formats the contents and the name tell; false when none fits.
bool readByContents(std::string_view extension, std::span<const std::uint8_t> bytes, const PaletteReading& reading,
                    PaletteFile& palette) {
    std::span<const std::uint8_t> text = startsWith(bytes, byteOrderMark) ? bytes.subspan(3) : bytes;
    // The editor's own extension: the file is read as the editor reads it.
    bool editorsName = extension == ".pal";
    // The order of these tests decides ambiguous files. Signatures win over any extension, and hex
    // is tried before sizes count: 96 hex lines ending in CR LF are also 768 bytes long. For a
    // .pal name the guesses from hex lines and from the 772-byte size are switched off, leaving
    // such files to the PAL reader.
    if (startsWith(text, "JASC-PAL")) {
        palette.format = PaletteFormat::jasc;
        readJasc(linesOf(text), palette);
    } else if (startsWith(text, "GIMP Palette")) {
        palette.format = PaletteFormat::gpl;
        readGpl(linesOf(text), palette);
    } else if (extension == ".hex" || (!editorsName && bytes.size() < 16 * 1024 && looksLikeHex(linesOf(text)))) {
        palette.format = PaletteFormat::hex;
        readHex(linesOf(text), palette);
    } else if (reading.asAct || extension == ".act" || (!editorsName && bytes.size() == paletteBytes + 4)) {
        palette.format = PaletteFormat::act;
        // Gets the whole file rather than the text after the mark, since in binary data those
        // three bytes would be a colour and the size has to match.
        readAct(bytes, palette);
    } else {
        return false;
    }
    // The editor takes the first 256 colours of a longer text palette.
    if (!palette.failure) takeFirstColours(palette, reading.first > 0 ? reading.first : editorsName ? 256 : 0);
    // True means the format was recognised, even if reading it failed; the caller then keeps that
    // failure instead of trying the file as PAL.
    return true;
}

PaletteTable tableOfColours(const std::vector<Rgb8>& colours) {
    // Starting from the default palette fills the entries a short list lacks: with 16 colours,
    // entries 16..255 stay the default ones. Components lose their low two bits, so 255 becomes
    // 63.
    PaletteTable table = defaultPalette;
    for (std::size_t i = 0; i < colours.size() && i < 256; ++i)
        for (int c = 0; c < 3; ++c) table[3 * i + c] = narrowComponent(colours[i][c]);
    return table;
}

}  // namespace

// Makes the same signature tests as the start of readByContents; the two have to change together.
bool isTextPalette(std::span<const std::uint8_t> bytes) {
    std::span<const std::uint8_t> text = startsWith(bytes, byteOrderMark) ? bytes.subspan(3) : bytes;
    return startsWith(text, "JASC-PAL") || startsWith(text, "GIMP Palette");
}

bool holdsHighValues(const PaletteTable& table) {
    return std::any_of(table.begin(), table.end(), [](std::uint8_t v) { return v > 63; });
}

std::string_view paletteFormatName(PaletteFormat format) {
    switch (format) {
        case PaletteFormat::pal: return "PAL";
        case PaletteFormat::jasc: return "JASC-PAL";
        case PaletteFormat::gpl: return "GPL";
        case PaletteFormat::hex: return "hex";
        case PaletteFormat::act: return "ACT";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

std::string lowerExtension(std::string_view fileName) {
    // The directory part goes first, so a dot in a folder name is not taken for an extension. A
    // name whose only dot is its first character, such as ".pal", has none.
    std::size_t slash = fileName.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    std::size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string extension(base.substr(dot));
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

PaletteFile readPaletteFile(std::string_view fileName, std::span<const std::uint8_t> bytes,
                            const PaletteReading& reading) {
    PaletteFile palette;
    std::string extension = lowerExtension(fileName);
    if (readByContents(extension, bytes, reading, palette)) {
        // On failure the table keeps its initial zeros, so callers must check failure before using
        // it.
        if (!palette.failure) palette.table = tableOfColours(palette.colours);
    } else if (extension == ".pal" || bytes.size() == paletteBytes) {
        // A .pal name comes here at any size, and readPal refuses it when it is too short; other
        // names need exactly 768 bytes.
        readPal(bytes, palette);
    } else {
        palette.failure = Wording{TextKey::notAPaletteFile, {}};
    }
    if (palette.failure) {
        palette.colours.clear();
        palette.colourNames.clear();
    }
    return palette;
}

PaletteFile paletteOfTable(const PaletteTable& table) {
    // The format stays at its default, pal, which readPal relies on. The table is kept as given
    // while the colours use only the low 6 bits of each value, so a 64 stays 64 in the table but
    // shows as 0.
    PaletteFile palette;
    palette.table = table;
    for (int i = 0; i < 256; ++i)
        palette.colours.push_back(
            {widenComponent(table[3 * i]), widenComponent(table[3 * i + 1]), widenComponent(table[3 * i + 2])});
    return palette;
}
