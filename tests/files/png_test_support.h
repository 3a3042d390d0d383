// SPDX-License-Identifier: MIT
// PNG files for the editor's tests, written and read with libpng itself rather than through the
// program's codec: indexed pictures of any bit depth with or without tRNS, and RGBA pictures.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/palette_table.h"

namespace pngtest {

using Bytes = std::vector<std::uint8_t>;

// What libpng reads of an indexed PNG: the indices unpacked to one a pixel, the palette's 8-bit
// colours and the tRNS alphas.
struct IndexedFile {
    bool read = false;
    int width = 0, height = 0, bitDepth = 0, colourType = -1;
    Bytes indices;
    std::vector<Rgb8> palette;
    Bytes alphas;
};

inline void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
inline void noFlush(png_structp) {}

// An indexed PNG of the given bit depth; the indices one a pixel, row by row.
inline Bytes indexedPng(int w, int h, const Bytes& indices, const std::vector<Rgb8>& palette, const Bytes& alphas,
                        int bitDepth = 8) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test's PNG";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), bitDepth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    for (const Rgb8& c : palette) colours.push_back({c[0], c[1], c[2]});
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    Bytes trns = alphas;
    if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
    png_write_info(png, info);
    png_set_packing(png);
    Bytes row;
    for (int y = 0; y < h; ++y) {
        row.assign(indices.begin() + static_cast<long>(y) * w, indices.begin() + static_cast<long>(y + 1) * w);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// An 8-bit RGBA PNG; the pixels four bytes each, row by row.
inline Bytes rgbaPng(int w, int h, const Bytes& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) << image.message;
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) << image.message;
    out.resize(size);
    return out;
}

inline void readFromBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* source = static_cast<std::pair<const Bytes*, std::size_t>*>(png_get_io_ptr(png));
    if (source->first->size() - source->second < count) png_error(png, "short");
    std::copy_n(source->first->begin() + static_cast<long>(source->second), count, into);
    source->second += count;
}

// Reads a PNG file as libpng gives it; read is false for a file it refuses or that is not indexed.
inline IndexedFile readIndexed(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    IndexedFile result;
    std::pair<const Bytes*, std::size_t> source{&bytes, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return IndexedFile{};
    }
    png_set_read_fn(png, &source, readFromBytes);
    png_read_info(png, info);
    result.width = static_cast<int>(png_get_image_width(png, info));
    result.height = static_cast<int>(png_get_image_height(png, info));
    result.bitDepth = png_get_bit_depth(png, info);
    result.colourType = png_get_color_type(png, info);
    if (result.colourType != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return result;
    }
    png_set_packing(png);
    png_read_update_info(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count; ++i) result.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    png_bytep trns = nullptr;
    int trnsCount = 0;
    if (png_get_tRNS(png, info, &trns, &trnsCount, nullptr) != 0) result.alphas.assign(trns, trns + trnsCount);
    result.indices.assign(static_cast<std::size_t>(result.width) * result.height, 0);
    for (int y = 0; y < result.height; ++y)
        rows.push_back(result.indices.data() + static_cast<std::size_t>(y) * result.width);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    result.read = true;
    return result;
}

// A palette's entries as an indexed PNG holds them, each 6-bit value widened to 8 bits.
inline std::vector<Rgb8> widened(const PaletteTable& palette, int entries = 256) {
    std::vector<Rgb8> colours;
    for (int i = 0; i < entries; ++i)
        colours.push_back(
            {widenComponent(palette[3 * i]), widenComponent(palette[3 * i + 1]), widenComponent(palette[3 * i + 2])});
    return colours;
}

}  // namespace pngtest
