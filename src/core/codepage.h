// SPDX-License-Identifier: MIT
// Code page 865 (DOS Nordic): the encoding of every text inside the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace codepage_detail {

// Unicode code points of the bytes 0x80..0xFF of code page 865.
inline constexpr char32_t upperHalf[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'ø', U'£', U'Ø', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'¤',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// The byte for a code point, or -1 when the page has none.
constexpr int byteFor(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    for (int i = 0; i < 128; ++i)
        if (upperHalf[i] == c) return 0x80 + i;
    return -1;
}

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes taken; 0 for a malformed sequence
};

constexpr Decoded decodeUtf8(std::string_view s, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(at);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || at + length > s.size()) return {0, 0};
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    return {c, length};
}

void textHasCharacterOutsideCodePage865();  // not constexpr: naming it stops the compile

}  // namespace codepage_detail

// A text literal converted to code page 865 while compiling. It is a temporary: pass it on or
// copy it into a std::string, but keep no string_view of it.
template <std::size_t N>
struct Cp865Literal {
    char bytes[N]{};
    std::size_t size = 0;

    constexpr std::string_view view() const { return {bytes, size}; }
    constexpr operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }
};

template <std::size_t N>
std::string operator+(const Cp865Literal<N>& a, std::string_view b) {
    return std::string(a.view()).append(b);
}
template <std::size_t N>
std::string operator+(std::string a, const Cp865Literal<N>& b) {
    return a.append(b.view());
}

namespace codepage_detail {
// The conversion itself; constexpr, so that other compile-time conversions can call it with their
// own argument (clang 14 does not take a consteval call on a consteval function's parameter).
template <std::size_t N>
constexpr Cp865Literal<N> literalOf(const char (&utf8)[N]) {
    Cp865Literal<N> out;
    std::string_view s(utf8, N - 1);
    for (std::size_t at = 0; at < s.size();) {
        auto [codePoint, length] = codepage_detail::decodeUtf8(s, at);
        int b = length == 0 ? -1 : codepage_detail::byteFor(codePoint);
        if (b < 0) codepage_detail::textHasCharacterOutsideCodePage865();
        out.bytes[out.size++] = static_cast<char>(b);
        at += length;
    }
    return out;
}
}  // namespace codepage_detail

// cp865("Vil du slutte?"): the readable UTF-8 literal as code page 865 bytes, made at compile time.
template <std::size_t N>
consteval Cp865Literal<N> cp865(const char (&utf8)[N]) {
    return codepage_detail::literalOf(utf8);
}

// Runtime conversions, for file names and typed text. Characters the other side lacks are dropped.
std::string utf8ToCp865(std::string_view utf8);
std::string cp865ToUtf8(std::string_view text);

// The code page 865 byte of one Unicode character, or -1 when the page has none.
int cp865ByteFor(char32_t codePoint);

// Lower case of a code page 865 byte, Danish letters included.
unsigned char cp865Lower(unsigned char c);
// The text with the letters a..z as capitals; every other byte, Danish letters included, stays.
std::string asciiUpperCase(std::string text);
