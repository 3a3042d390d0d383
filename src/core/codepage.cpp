// SPDX-License-Identifier: MIT
// Runtime conversions between UTF-8 and code page 865.
#include "core/codepage.h"

std::string utf8ToCp865(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        auto [codePoint, length] = codepage_detail::decodeUtf8(utf8, at);
        if (length == 0) {  // a stray byte of a broken sequence
            // Skipping one byte, not the whole sequence, lets decoding resume at the next valid
            // character.
            ++at;
            continue;
        }
        int b = codepage_detail::byteFor(codePoint);
        // A character the page lacks adds nothing, but its full length is still skipped below.
        if (b >= 0) out.push_back(static_cast<char>(b));
        at += length;
    }
    return out;
}

// Writes at most three bytes, enough up to U+FFFF and so for all of upperHalf: U+00FC becomes C3
// BC, U+2588 becomes E2 96 88.
static void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string cp865ToUtf8(std::string_view text) {
    std::string out;
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 would be negative and miss the upperHalf index.
        auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b < 0x80 ? char32_t(b) : codepage_detail::upperHalf[b - 0x80]);
    }
    return out;
}

int cp865ByteFor(char32_t codePoint) { return codepage_detail::byteFor(codePoint); }

// Case pairs of the upper half: lower-case byte, upper-case byte.
static constexpr unsigned char casePairs[][2] = {
    {0x87, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
    {0x91, 0x92}, {0x94, 0x99}, {0x9B, 0x9D}, {0xA4, 0xA5},
};

unsigned char cp865Lower(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    // The table is searched by its second column, the capitals: 0x92 gives 0x91. A byte without a
    // pair falls through unchanged.
    for (auto& pair : casePairs)
        if (pair[1] == c) return pair[0];
    return c;
}

std::string asciiUpperCase(std::string text) {
    // Compares plain ASCII ranges, so neither the locale nor the upper half plays a part.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
