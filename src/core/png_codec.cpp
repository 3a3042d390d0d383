// SPDX-License-Identifier: MIT
// PNG pictures in memory, through libpng.
#include "core/png_codec.h"

#include <png.h>

#include <algorithm>

namespace {

// Where libpng's error handler leaves its message before it jumps back; a fault the reader
// itself finds names its own text.
struct PngErrors {
    std::string message;
    std::optional<TextKey> own;
};

void recordError(png_structp png, png_const_charp message) {
    static_cast<PngErrors*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The ancillary chunks the reader has no use for, as libpng lists them: four letters and a zero.
constexpr png_byte unreadChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0"
    "sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";

struct ReadSource {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

void readFromMemory(png_structp png, png_bytep into, png_size_t count) {
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (source->bytes.size() - source->at < count) {
        static_cast<PngErrors*>(png_get_error_ptr(png))->own = TextKey::pngEndsEarly;
        png_error(png, "ends early");
    }
    std::copy_n(source->bytes.begin() + static_cast<long>(source->at), count, into);
    source->at += count;
}

void writeToMemory(png_structp png, png_bytep bytes, png_size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + count);
}

void flushNothing(png_structp) {}

// The writing itself. libpng's error handler jumps back to its start, past the destructors of
// anything made after it, so everything with a destructor is made by the caller: the palette
// comes ready as libpng takes it.
bool writeInto(png_structp png, png_infop info, const IndexedPng& picture, const std::vector<png_color>& colours,
               std::vector<std::uint8_t>& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, writeToMemory, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    if (!picture.alphas.empty())
        png_set_tRNS(png, info, picture.alphas.data(), static_cast<int>(picture.alphas.size()), nullptr);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * picture.width);
    png_write_end(png, nullptr);
    return true;
}

// Sets libpng's transforms so that every row comes out as one index a pixel (indexed
// pictures) or as 8-bit red, green, blue and alpha (all others).
void chooseTransforms(png_structp png, png_infop info, bool indexed) {
    int colourType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    if (indexed) {
        png_set_packing(png);
    } else {
        if (bitDepth == 16) png_set_strip_16(png);
        if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
        bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
        if (transparency) png_set_tRNS_to_alpha(png);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        if (!(colourType & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// The colours and alphas of an indexed picture's pixels; false when a pixel's index lies
// beyond the palette.
bool colourIndexedPixels(png_structp png, png_infop info, DecodedPng& out) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count; ++i) out.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    std::vector<std::uint8_t> alphas(256, 255);
    png_bytep trns = nullptr;
    int trnsCount = 0;
    if (png_get_tRNS(png, info, &trns, &trnsCount, nullptr) != 0 && trns)
        std::copy_n(trns, std::min(trnsCount, 256), alphas.begin());
    out.rgba.reserve(out.indices.size() * 4);
    for (std::uint8_t index : out.indices) {
        if (index >= count) return false;
        const Rgb8& c = out.palette[index];
        out.rgba.insert(out.rgba.end(), {c[0], c[1], c[2], alphas[index]});
    }
    return true;
}

// The reading itself; as with writeInto, whatever has a destructor belongs to the caller, the
// row pointers too.
bool readInto(png_structp png, png_infop info, ReadSource& source, int largestSide, std::vector<png_bytep>& rows,
              DecodedPng& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, readFromMemory);
    // Chunks nobody here reads are skipped unread, and no chunk may take more memory than the
    // file is long: libpng allocates an ancillary chunk's whole length (up to 2 GB for an sPLT)
    // before it finds that the file ends.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unreadChunks, sizeof unreadChunks / 5);
    png_set_chunk_malloc_max(png, std::max<png_alloc_size_t>(source.bytes.size(), 1 << 20));
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    if (out.width > largestSide || out.height > largestSide) {
        out.failure = Wording{TextKey::pngTooLarge,
                              {{"width", std::to_string(out.width)},
                               {"height", std::to_string(out.height)},
                               {"most", std::to_string(largestSide)}}};
        return true;
    }
    out.indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    chooseTransforms(png, info, out.indexed);
    std::size_t rowBytes = png_get_rowbytes(png, info);
    std::size_t expected = static_cast<std::size_t>(out.width) * (out.indexed ? 1 : 4);
    if (rowBytes != expected) {
        static_cast<PngErrors*>(png_get_error_ptr(png))->own = TextKey::pngRowLayout;
        png_error(png, "row layout");
    }
    std::vector<std::uint8_t>& pixels = out.indexed ? out.indices : out.rgba;
    pixels.assign(expected * out.height, 0);
    rows.resize(out.height);
    for (int y = 0; y < out.height; ++y) rows[y] = pixels.data() + expected * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const IndexedPng& picture) {
    std::vector<std::uint8_t> out;
    PngErrors errors;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, recordError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_color> colours;
    for (const Rgb8& c : picture.palette) colours.push_back({c[0], c[1], c[2]});
    bool written = info && writeInto(png, info, picture, colours, out);
    png_destroy_write_struct(&png, &info);
    if (!written) out.clear();
    return out;
}

bool looksLikePng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

DecodedPng decodePng(std::span<const std::uint8_t> bytes, int largestSide) {
    DecodedPng out;
    if (!looksLikePng(bytes)) {
        out.failure = Wording{TextKey::notAPng, {}};
        return out;
    }
    PngErrors errors;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, recordError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ReadSource source{bytes, 0};
    std::vector<png_bytep> rows;
    bool read = info && readInto(png, info, source, largestSide, rows, out);
    if (read && !out.failure && out.indexed && !colourIndexedPixels(png, info, out))
        out.failure = Wording{TextKey::pngIndexBeyondPalette, {}};
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        int w = out.width, h = out.height;
        out = DecodedPng{};
        out.width = w;
        out.height = h;
        // libpng's own messages are its own, in English.
        TextValue reason = errors.own               ? TextValue("reason", Wording{*errors.own, {}})
                           : errors.message.empty() ? TextValue("reason", Wording{TextKey::pngGaveUp, {}})
                                                    : TextValue("reason", errors.message);
        out.failure = Wording{TextKey::pngDamaged, {reason}};
    }
    return out;
}
