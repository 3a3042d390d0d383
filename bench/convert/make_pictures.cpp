// SPDX-License-Identifier: MIT
// Writes the pictures the converter's batch measurement works on: COUNT true-colour PNGs of
// 100 x 100 with a transparent border and a few dozen colours, as drawn sprites are, and as many
// BIN pictures. Usage: vorpel-bench-pictures FOLDER COUNT
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/picture_formats.h"
#include "core/png_codec.h"

namespace {

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A sprite of 40 colours in rings around the middle, transparent in its corners. Each picture's
// colours are shifted a little, so that a batch holds many colours in all.
std::vector<std::uint8_t> spritePixels(int number) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            int ring = (std::abs(x - 50) + std::abs(y - 50)) / 2;
            auto shade = static_cast<std::uint8_t>((ring * 6 + number) % 256);
            rgba.insert(rgba.end(), {shade, static_cast<std::uint8_t>(255 - shade), static_cast<std::uint8_t>(ring * 3),
                                     static_cast<std::uint8_t>(ring < 40 ? 255 : 0)});
        }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorpel-bench-pictures FOLDER COUNT\n");
        return 2;
    }
    std::string folder = argv[1];
    int count = std::atoi(argv[2]);
    for (int n = 0; n < count; ++n) {
        std::vector<std::uint8_t> rgba = spritePixels(n);
        // The codec writes indexed PNGs only; libpng's simple writer makes the true-colour ones.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = image.height = 100;
        image.format = PNG_FORMAT_RGBA;
        std::string name = folder + "/sprite" + std::to_string(n);
        if (!png_image_write_to_file(&image, (name + ".png").c_str(), 0, rgba.data(), 0, nullptr)) return 1;
        PictureCells cells = blankPicture(100, 100);
        for (std::size_t i = 0; i < cells.cells.size(); ++i) cells.cells[i] = rgba[4 * i];
        writeFile(name + ".BIN", binFileBytes(defaultPalette, cells));
    }
    return 0;
}
