// SPDX-License-Identifier: MIT
// File names between the operating system and the program: which names the code page can show,
// and the order the lists show them in.
#include "platform/file_names.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/codepage.h"

namespace {

// A base letter and a combining mark, and the one letter they make. Only the letters code page
// 865 has are here, since a name with any other cannot be shown anyway.
struct Composition {
    char32_t base;
    char32_t mark;
    char32_t composed;
};

constexpr char32_t grave = 0x300, acute = 0x301, circumflex = 0x302, tilde = 0x303, diaeresis = 0x308, ring = 0x30A,
                   cedilla = 0x327;

constexpr Composition compositions[] = {
    {U'a', grave, U'à'},      {U'a', acute, U'á'},     {U'a', circumflex, U'â'}, {U'a', diaeresis, U'ä'},
    {U'a', ring, U'å'},       {U'A', diaeresis, U'Ä'}, {U'A', ring, U'Å'},       {U'c', cedilla, U'ç'},
    {U'C', cedilla, U'Ç'},    {U'e', grave, U'è'},     {U'e', acute, U'é'},      {U'e', circumflex, U'ê'},
    {U'e', diaeresis, U'ë'},  {U'E', acute, U'É'},     {U'i', grave, U'ì'},      {U'i', acute, U'í'},
    {U'i', circumflex, U'î'}, {U'i', diaeresis, U'ï'}, {U'n', tilde, U'ñ'},      {U'N', tilde, U'Ñ'},
    {U'o', grave, U'ò'},      {U'o', acute, U'ó'},     {U'o', circumflex, U'ô'}, {U'o', diaeresis, U'ö'},
    {U'O', diaeresis, U'Ö'},  {U'u', grave, U'ù'},     {U'u', acute, U'ú'},      {U'u', circumflex, U'û'},
    {U'u', diaeresis, U'ü'},  {U'U', diaeresis, U'Ü'}, {U'y', diaeresis, U'ÿ'},
};

// The code points of a UTF-8 text; false when it is not UTF-8.
bool decodeAll(std::string_view text, std::vector<char32_t>& out) {
    for (std::size_t at = 0; at < text.size();) {
        auto [codePoint, length] = codepage_detail::decodeUtf8(text, at);
        if (length == 0) return false;
        out.push_back(codePoint);
        at += length;
    }
    return true;
}

// Joins each base letter with the combining mark after it, where the two make one letter.
std::vector<char32_t> composed(const std::vector<char32_t>& text) {
    std::vector<char32_t> out;
    for (char32_t c : text) {
        if (!out.empty() && c >= grave && c <= cedilla) {
            const Composition* found =
                std::find_if(std::begin(compositions), std::end(compositions),
                             [&](const Composition& k) { return k.base == out.back() && k.mark == c; });
            if (found != std::end(compositions)) {
                out.back() = found->composed;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

// Where a lower-case code page 865 letter sorts: a..z by themselves, then æ, ø, å; accented
// letters with their base letters.
int sortKey(unsigned char c) {
    switch (c) {
        case 0x91:
        case 0x84: return 'z' + 1;  // æ, ä
        case 0x9B:
        case 0x94: return 'z' + 2;  // ø, ö
        case 0x86: return 'z' + 3;  // å
        case 0x85:
        case 0xA0:
        case 0x83: return 'a';  // à á â
        case 0x87: return 'c';  // ç
        case 0x82:
        case 0x8A:
        case 0x88:
        case 0x89: return 'e';  // é è ê ë
        case 0xA1:
        case 0x8D:
        case 0x8C:
        case 0x8B: return 'i';  // í ì î ï
        case 0xA4: return 'n';  // ñ
        case 0xA2:
        case 0x95:
        case 0x93: return 'o';  // ó ò ô
        case 0xA3:
        case 0x97:
        case 0x96: return 'u';  // ú ù û
        case 0x81:
        case 0x98: return 'y';                     // ü ÿ
        default: return c < 0x80 ? c : c + 0x100;  // anything else after every letter
    }
}

// The lower case and the sort place of every byte, worked out once: a listing looks at each byte
// of each name several times.
struct ByteTables {
    unsigned char lower[256];
    std::uint16_t sortPlace[256];
};

const ByteTables& byteTables() {
    static const ByteTables tables = [] {
        ByteTables t{};
        for (int c = 0; c < 256; ++c) {
            t.lower[c] = cp865Lower(static_cast<unsigned char>(c));
            t.sortPlace[c] = static_cast<std::uint16_t>(sortKey(t.lower[c]));
        }
        return t;
    }();
    return tables;
}

}  // namespace

std::string shownFileName(std::string_view osName) {
    // Plain ASCII, the name of nearly every file, is the same in the code page.
    if (std::all_of(osName.begin(), osName.end(), [](char c) {
            auto b = static_cast<unsigned char>(c);
            return b > 0 && b < 0x80;
        }))
        return std::string(osName);
    std::vector<char32_t> codePoints;
    codePoints.reserve(osName.size());
    if (!decodeAll(osName, codePoints)) {
        // Not UTF-8: an older system's Latin-1, whose bytes are their own code points.
        codePoints.clear();
        for (char c : osName) codePoints.push_back(static_cast<unsigned char>(c));
    }
    std::string shown;
    for (char32_t c : composed(codePoints)) {
        int b = cp865ByteFor(c);
        if (b <= 0) return {};
        shown.push_back(static_cast<char>(b));
    }
    return shown;
}

std::string lowerCaseName(std::string_view name) {
    const ByteTables& tables = byteTables();
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(tables.lower[static_cast<unsigned char>(c)]);
    return lower;
}

std::string danishSortKey(std::string_view name) {
    const ByteTables& tables = byteTables();
    std::string key(2 * name.size(), '\0');
    for (std::size_t i = 0; i < name.size(); ++i) {
        std::uint16_t place = tables.sortPlace[static_cast<unsigned char>(name[i])];
        key[2 * i] = static_cast<char>(place >> 8);
        key[2 * i + 1] = static_cast<char>(place & 0xFF);
    }
    return key;
}
