// SPDX-License-Identifier: MIT
// The thumbnail command: the to-png picture at the largest whole factor that fits the size, or
// every n-th pixel of a larger one; the output always replaced.
#include "convert/convert_test_support.h"
#include "core/memory_image_format.h"

namespace {

using ThumbnailTest = ConvertTest;

// Every step-th pixel of every step-th row of a decoded picture's indices.
Bytes everyNth(const DecodedPng& png, int step) {
    // The first pixel is always kept, so a side is rounded up: 320 pixels at step 3 give 107, from
    // 0 to 318.
    Bytes pixels;
    for (int y = 0; y < png.height; y += step)
        for (int x = 0; x < png.width; x += step) pixels.push_back(png.indices[y * png.width + x]);
    return pixels;
}

}  // namespace

TEST_F(ThumbnailTest, IsTheConvertersPictureAtTheLargestWholeFactorThatFits) {
    // The scale is the size divided by the longer side, rounded down: 128 / 20 gives 6 and 256 /
    // 22 gives 11. The shorter side plays no part, as in 16 x 3 at 48, which gives 3.
    struct Case {
        int width, height, size, scale;
    };
    const Case cases[] = {
        {20, 20, 128, 6}, {22, 21, 256, 11}, {100, 40, 128, 1}, {1, 1, 1024, 1024}, {16, 16, 16, 1}, {16, 3, 48, 3},
    };
    for (const Case& c : cases) {
        std::string scale = std::to_string(c.scale);
        writeBytes("hus.BSV", bsvFileBytes(blockOf(patternPicture(c.width, c.height))));
        writeBytes("hus.PAL", paletteBytes(patternPalette()));
        ASSERT_EQ(convert({"thumbnail", "hus.BSV", "thumb.png", std::to_string(c.size)}).status, 0) << c.width;
        // A picture of 1024 pixels a side is more than to-png's --scale takes: compare the
        // factor to-png can make and the rest by sampling.
        int toPngScale = std::min(c.scale, 64);
        // The -f is needed because large.png is still there from the case before.
        ASSERT_EQ(convert({"to-png", "hus.BSV", "--scale", std::to_string(toPngScale), "-o", "large.png", "-f"}).status,
                  0);
        if (toPngScale == c.scale) {
            EXPECT_EQ(readBytes("thumb.png"), readBytes("large.png")) << c.width << "x" << c.height << " at " << c.size;
        } else {
            // Reached only by the 1 x 1 picture at 1024. to-png makes it 64 x 64, and every 16th
            // pixel of the 1024 x 1024 thumbnail, 1024 / 64, must give the same indices.
            DecodedPng thumb = pngAt("thumb.png"), large = pngAt("large.png");
            EXPECT_EQ(thumb.width, c.width * c.scale);
            EXPECT_EQ(everyNth(thumb, c.scale / toPngScale), large.indices);
        }
    }
}

TEST_F(ThumbnailTest, ALargerPictureKeepsEveryNthPixel) {
    struct Case {
        std::string name;
        Bytes file;
        int size, step, width, height;
    };
    Bytes screen = memoryImageBytes(Bytes(320 * 200, 5), 0xA0000000);
    // Every seventh pixel gets a changing value over the flat 5. As 320 is no multiple of 7, the
    // marks shift from row to row, so sampling the wrong column or row shows. The 7 added to the
    // index steps over the bytes ahead of the pixels.
    for (int i = 0; i < 320 * 200; i += 7) screen[7 + i] = static_cast<std::uint8_t>(i % 251);
    // The step is the longer side divided by the size, rounded up: 320 / 128 is 2.5, so 3, which
    // leaves 107 x 67. 320 / 64 is exactly 5, and 100 / 64 rounds up to 2.
    const Case cases[] = {
        {"vorpel.bsv", screen, 128, 3, 107, 67},
        {"vorpel.bsv", screen, 64, 5, 64, 40},
        {"hus.BIN", binFileBytes(patternPalette(), patternPicture(100, 100)), 64, 2, 50, 50},
    };
    for (const Case& c : cases) {
        writeBytes(c.name, c.file);
        ASSERT_EQ(convert({"thumbnail", c.name, "thumb.png", std::to_string(c.size)}).status, 0) << c.name;
        // The unscaled picture from to-png is the reference the thumbnail's pixels are picked
        // from.
        ASSERT_EQ(convert({"to-png", c.name, "-o", "full.png", "-f"}).status, 0);
        DecodedPng thumb = pngAt("thumb.png"), full = pngAt("full.png");
        EXPECT_EQ(thumb.width, c.width) << c.name << " at " << c.size;
        EXPECT_EQ(thumb.height, c.height) << c.name << " at " << c.size;
        EXPECT_EQ(thumb.indices, everyNth(full, c.step)) << c.name << " at " << c.size;
        // Dropping pixels must not drop colours: the palette stays whole even if some entries are
        // no longer used.
        EXPECT_EQ(thumb.palette, full.palette) << c.name;
    }
}

TEST_F(ThumbnailTest, ReplacesTheOutputAndRefusesWhatItCannotDraw) {
    writeBytes("hus.BSV", bsvFileBytes(blockOf(patternPicture(4, 4))));
    // An empty file already has the output's name, and the command gets no force option, so
    // finding a PNG afterwards proves it was replaced.
    writeBytes("thumb.png", {});
    EXPECT_EQ(convert({"thumbnail", "hus.BSV", "thumb.png", "8"}).status, 0);
    EXPECT_TRUE(looksLikePng(readBytes("thumb.png")));

    struct Case {
        std::vector<std::string> words;
        int status;
        std::string message;
    };
    writeBytes("noter.txt", {'t', 'e', 'k', 's', 't'});
    // Status 1 is for input that cannot be drawn or found, and the message names the file. Status
    // 2 is for a faulty command line, and a bad size is quoted back. 1024 is accepted further up,
    // 2000 is not.
    const Case cases[] = {
        {{"thumbnail", "noter.txt", "n.png", "128"}, 1, "noter.txt: "},
        {{"thumbnail", "mangler.BSV", "n.png", "128"}, 1, "mangler.BSV: "},
        {{"thumbnail", "hus.BSV", "n.png", "0"}, 2, "not 0"},
        {{"thumbnail", "hus.BSV", "n.png", "12x"}, 2, "not 12x"},
        {{"thumbnail", "hus.BSV", "n.png", "2000"}, 2, "not 2000"},
        {{"thumbnail", "hus.BSV", "n.png"}, 2, "usage"},
    };
    for (const Case& c : cases) {
        ConvertRun run = convert(c.words);
        EXPECT_EQ(run.status, c.status) << run;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run;
        // Checked after every case, so no refusal may leave a file behind, not even an empty one.
        EXPECT_FALSE(exists("n.png")) << run;
    }
}
