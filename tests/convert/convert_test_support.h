// SPDX-License-Identifier: MIT
// Shared steps of the converter tests: a working folder of the test's own, runs of the command
// line with their output caught, and fixture files made in the test.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "convert/convert_commands.h"
#include "core/picture_formats.h"
#include "core/png_codec.h"
#include "core/texts.h"
#include "files/palette.h"
#include "platform/language.h"

using Bytes = std::vector<std::uint8_t>;

struct ConvertRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::ostream& operator<<(std::ostream& os, const ConvertRun& run) {
    return os << "status " << run.status << "\nout: " << run.out << "\nerr: " << run.err;
}

// A fresh empty working folder for each test, which speaks English: the tests read the English
// messages.
class ConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        chooseLanguage(*languageWithCode("en"));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() / "vorpel-convert-tests" /
                 (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        if (!HasFailure()) std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

// Runs the converter in English, the language of the messages the tests read.
inline ConvertRun convert(const std::vector<std::string>& words) {
    std::ostringstream out, err;
    ConvertRun run;
    std::vector<std::string> inEnglish = {"--language", "en"};
    inEnglish.insert(inEnglish.end(), words.begin(), words.end());
    run.status = runConvert(inEnglish, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A text of the core in English; empty for none.
inline std::string english(const std::optional<Wording>& wording) {
    return wording ? terminalWordsIn(*languageWithCode("en"), *wording) : "";
}

inline void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

// The files of the working folder, for checking that nothing was written.
inline std::vector<std::string> folderContents() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A picture whose cells are a pattern of many indices.
inline PictureCells patternPicture(int w, int h) {
    PictureCells picture = blankPicture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.cells[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>((x * 7 + y * 3) % 256);
    return picture;
}

// A palette of 6-bit values unlike the default one.
inline PaletteTable patternPalette() {
    PaletteTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>((i * 5 + 3) % 64);
    return table;
}

inline Bytes paletteBytes(const PaletteTable& table) { return Bytes(table.begin(), table.end()); }

// A PNG of red, green, blue, alpha pixels, or of grey and alpha, made with libpng's simple writer.
inline Bytes simplePng(int w, int h, const Bytes& pixels, png_uint_32 format, const Bytes& colourMap = {}) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = format;
    if (!colourMap.empty())
        image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / PNG_IMAGE_SAMPLE_CHANNELS(format));
    png_alloc_size_t size = 0;
    const void* map = colourMap.empty() ? nullptr : colourMap.data();
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, map)) << image.message;
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, map)) << image.message;
    out.resize(size);
    return out;
}

inline Bytes rgbaPng(int w, int h, const Bytes& rgba) { return simplePng(w, h, rgba, PNG_FORMAT_RGBA); }

// An indexed PNG of few colours; libpng packs it to fewer bits a pixel when the colours allow.
inline Bytes indexedPng(int w, int h, const Bytes& indices, const Bytes& rgbColours) {
    return simplePng(w, h, indices, PNG_FORMAT_RGB_COLORMAP, rgbColours);
}
// The same with an alpha for each palette entry, written as the PNG's transparency chunk.
inline Bytes indexedPngWithAlpha(int w, int h, const Bytes& indices, const Bytes& rgbaColours) {
    return simplePng(w, h, indices, PNG_FORMAT_RGBA_COLORMAP, rgbaColours);
}

// A grey PNG of any bit depth (1, 2, 4, 8 or 16) without transparency, one level a pixel in
// 0..(2^depth - 1) (of 16 bits given as its high byte), written with libpng's own writer.
inline Bytes greyPng(int w, int h, const Bytes& levels, int bitDepth) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), bitDepth, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (bitDepth < 8) png_set_packing(png);
    int bytesAPixel = bitDepth == 16 ? 2 : 1;
    Bytes row(static_cast<std::size_t>(w * bytesAPixel));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t level = levels[static_cast<std::size_t>(y) * w + x];
            row[static_cast<std::size_t>(x * bytesAPixel)] = level;
            if (bitDepth == 16) row[static_cast<std::size_t>(x * 2 + 1)] = level;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The picture in a PNG file the converter wrote, read back.
inline DecodedPng pngAt(const std::string& path) { return decodePng(readBytes(path), 100000); }
