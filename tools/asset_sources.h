// SPDX-License-Identifier: MIT
// Reading the readable picture sources of assets/: the legend, pixel maps, the icon sheet and
// the sample pictures. Every reader checks its source fully and says what is wrong and where.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// Which colour index each character of a pixel map stands for; -1 where the legend has none.
struct Legend {
    std::array<int, 128> index;
    Legend() { index.fill(-1); }
};

// One block of a source: the line above the map and the map's pixels as colour indices.
struct PixelMap {
    std::string title;
    int line = 0;  // the title's line in the source, for messages
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row from the top

    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};

// A sample picture: the file name without its extension, the format ("BSV" or "BIN") and the map.
struct SamplePicture {
    std::string name;
    std::string format;
    PixelMap map;
};

// The result of a reading: the value when error is empty, else the message saying what is wrong.
template <typename T>
struct Reading {
    T value{};
    std::string error;
};

namespace detail {

inline std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Trailing blanks and the carriage return of a DOS line end are invisible in an editor,
        // so they do not count as part of a map row.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

inline std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return words;
        std::size_t end = line.find_first_of(" \t", at);
        words.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) return words;
        at = end;
    }
}

// A whole word as a decimal number, or -1 when it is not one.
inline int wordNumber(std::string_view word) {
    int value = -1;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size() && value >= 0 ? value : -1;
}

// The program compares file names without regard to case.
inline bool sameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

inline std::string at(std::string_view source, int line) {
    return std::string(source) + ":" + std::to_string(line) + ": ";
}

inline std::string shown(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u == ' ') return "a blank";
    if (u >= 33 && u < 127) return std::string("'") + c + "'";
    return "byte " + std::to_string(u);
}

}  // namespace detail

// Reads a legend: one character a line, then its colour index 0..255, then words describing it.
// Lines starting with '#' and blank lines are skipped.
inline Reading<Legend> readLegend(std::string_view text, std::string_view source) {
    Reading<Legend> result;
    auto lines = detail::splitLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        auto words = detail::splitWords(lines[n]);
        if (words.empty() || words[0][0] == '#') continue;
        int line = static_cast<int>(n) + 1;
        unsigned char c = static_cast<unsigned char>(words[0][0]);
        if (words[0].size() != 1 || c >= 127) {
            result.error = detail::at(source, line) + "a legend entry begins with one character, not \"" +
                           std::string(words[0]) + "\"";
            return result;
        }
        int index = words.size() > 1 ? detail::wordNumber(words[1]) : -1;
        if (index < 0 || index > 255) {
            result.error = detail::at(source, line) + "the colour index of " + detail::shown(words[0][0]) +
                           " must be a number 0..255";
            return result;
        }
        if (result.value.index[c] >= 0) {
            result.error = detail::at(source, line) + detail::shown(words[0][0]) + " is in the legend twice";
            return result;
        }
        result.value.index[c] = index;
    }
    return result;
}

// Reads the blocks of a map source. A block is a paragraph: its first line is the title, every
// further line a row of legend characters, all rows of the same length. Blank lines separate
// blocks; lines starting with '#' are comments.
inline Reading<std::vector<PixelMap>> readMaps(std::string_view text, std::string_view source, const Legend& legend) {
    Reading<std::vector<PixelMap>> result;
    auto& maps = result.value;
    bool inBlock = false;
    auto lines = detail::splitLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string_view row = lines[n];
        int line = static_cast<int>(n) + 1;
        if (!row.empty() && row[0] == '#') continue;
        if (row.empty()) {
            inBlock = false;
            continue;
        }
        if (!inBlock) {
            maps.push_back(PixelMap{std::string(row), line, 0, 0, {}});
            inBlock = true;
            continue;
        }
        PixelMap& map = maps.back();
        if (map.height > 0 && static_cast<int>(row.size()) != map.width) {
            result.error = detail::at(source, line) + "this row of \"" + map.title + "\" is " +
                           std::to_string(row.size()) + " characters long, the first row " + std::to_string(map.width);
            return result;
        }
        for (std::size_t x = 0; x < row.size(); ++x) {
            unsigned char c = static_cast<unsigned char>(row[x]);
            int index = c < 128 ? legend.index[c] : -1;
            if (index < 0) {
                result.error = detail::at(source, line) + detail::shown(row[x]) + " in column " +
                               std::to_string(x + 1) + " is not in the legend";
                return result;
            }
            map.pixels.push_back(static_cast<std::uint8_t>(index));
        }
        map.width = static_cast<int>(row.size());
        ++map.height;
    }
    for (const PixelMap& map : maps)
        if (map.height == 0) {
            result.error = detail::at(source, map.line) + "\"" + map.title + "\" has no rows";
            return result;
        }
    return result;
}

inline constexpr int iconCount = 17;
inline constexpr int iconSide = 20;

// Reads the icon sheet's source: 17 maps of 20 × 20 titled "icon 0" to "icon 16" (words may
// follow), in slot order.
inline Reading<std::vector<PixelMap>> readIcons(std::string_view text, std::string_view source, const Legend& legend) {
    Reading<std::vector<PixelMap>> result = readMaps(text, source, legend);
    if (!result.error.empty()) return result;
    const auto& maps = result.value;
    for (std::size_t k = 0; k < maps.size() && k < iconCount; ++k) {
        const PixelMap& map = maps[k];
        auto words = detail::splitWords(map.title);
        std::string_view number = words.size() > 1 ? words[1] : std::string_view{};
        if (!number.empty() && number.back() == ':') number.remove_suffix(1);
        if (words.size() < 2 || words[0] != "icon" || detail::wordNumber(number) != static_cast<int>(k)) {
            result.error = detail::at(source, map.line) + "the block in slot " + std::to_string(k) +
                           " must be titled \"icon " + std::to_string(k) + "\", not \"" + map.title + "\"";
            return result;
        }
        if (map.width != iconSide || map.height != iconSide) {
            result.error = detail::at(source, map.line) + "icon " + std::to_string(k) + " is " +
                           std::to_string(map.width) + " x " + std::to_string(map.height) + ", not 20 x 20";
            return result;
        }
    }
    if (maps.size() != iconCount)
        result.error = std::string(source) + ": the sheet has " + std::to_string(maps.size()) + " icons, not 17";
    return result;
}

// Reads the sample pictures' source: maps titled by the file name and the size, as in
// "kat.BSV 24x20"; the name has 1..8 letters, digits, '-' or '_', the extension is BSV or BIN.
inline Reading<std::vector<SamplePicture>> readSamples(std::string_view text, std::string_view source,
                                                       const Legend& legend) {
    Reading<std::vector<SamplePicture>> result;
    Reading<std::vector<PixelMap>> maps = readMaps(text, source, legend);
    if (!maps.error.empty()) {
        result.error = maps.error;
        return result;
    }
    for (PixelMap& map : maps.value) {
        auto words = detail::splitWords(map.title);
        std::string_view file = words.size() == 2 ? words[0] : std::string_view{};
        std::size_t dot = file.find('.');
        std::string_view name = file.substr(0, dot);
        std::string_view format = dot == std::string_view::npos ? std::string_view{} : file.substr(dot + 1);
        std::string_view size = words.size() == 2 ? words[1] : std::string_view{};
        std::size_t by = size.find('x');
        int width = by == std::string_view::npos ? -1 : detail::wordNumber(size.substr(0, by));
        int height = by == std::string_view::npos ? -1 : detail::wordNumber(size.substr(by + 1));
        bool nameFits = !name.empty() && name.size() <= 8 &&
                        name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
                            std::string_view::npos;
        if (!nameFits || (format != "BSV" && format != "BIN") || width < 1 || height < 1) {
            result.error = detail::at(source, map.line) + "a sample's title is its file name and size, as in " +
                           "\"kat.BSV 24x20\", not \"" + map.title + "\"";
            return result;
        }
        if (width > 100 || height > 100) {
            result.error = detail::at(source, map.line) + "\"" + map.title + "\" is larger than 100 x 100";
            return result;
        }
        if (width != map.width || height != map.height) {
            result.error = detail::at(source, map.line) + "\"" + map.title + "\" has a map of " +
                           std::to_string(map.width) + "x" + std::to_string(map.height);
            return result;
        }
        for (const SamplePicture& earlier : result.value)
            if (detail::sameName(earlier.name, name) && earlier.format == format) {
                result.error = detail::at(source, map.line) + "\"" + std::string(file) + "\" is there twice";
                return result;
            }
        result.value.push_back({std::string(name), std::string(format), std::move(map)});
    }
    return result;
}

}  // namespace assets
