// SPDX-License-Identifier: MIT
// Indexed PNG files of the screen, for golden images and screenshots, through the core's codec.
#include <fstream>
#include <iterator>

#include "core/png_codec.h"
#include "platform/headless/headless.h"

namespace headless {

// Golden images and screenshots are at most the screen, enlarged a few times.
constexpr int largestImageSide = 4096;

bool writePng(const std::string& path, const IndexedImage& image) {
    IndexedPng png{image.width, image.height, image.pixels, {}, {}};
    for (std::size_t i = 0; i + 2 < image.palette.size(); i += 3)
        png.palette.push_back({image.palette[i], image.palette[i + 1], image.palette[i + 2]});
    std::vector<std::uint8_t> bytes = encodePng(png);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty() && file.good();
}

bool readPng(const std::string& path, IndexedImage& image) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    DecodedPng png = decodePng(bytes, largestImageSide);
    if (png.failure || !png.indexed) return false;
    image.width = png.width;
    image.height = png.height;
    image.pixels = png.indices;
    image.palette.clear();
    for (const Rgb8& c : png.palette) image.palette.insert(image.palette.end(), c.begin(), c.end());
    return true;
}

}  // namespace headless
