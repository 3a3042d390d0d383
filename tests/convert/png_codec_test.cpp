// SPDX-License-Identifier: MIT
// Reading PNGs of every colour type into red, green, blue and alpha, and writing indexed ones.
#include "convert/convert_test_support.h"

namespace {

// Each entry pairs hand-written input bytes with the bytes expected back, so the expectation does
// not come from the decoder. The name in what is also the end of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct ColourType {
    const char* what;
    png_uint_32 format;
    Bytes pixels;  // two pixels in the format's own layout
    // Four bytes a pixel whatever the format: grey 200 becomes 200, 200, 200, and a format without
    // alpha gets 255.
    Bytes rgba;    // what reading them gives
};

void PrintTo(const ColourType& c, std::ostream* os) { *os << c.what; }

class PngColourTypeTest : public ::testing::TestWithParam<ColourType> {};

}  // namespace

TEST_P(PngColourTypeTest, ReadsAsRedGreenBlueAndAlpha) {
    const ColourType& c = GetParam();
    DecodedPng png = decodePng(simplePng(2, 1, c.pixels, c.format), 100);
    ASSERT_FALSE(png.failure) << english(png.failure);
    EXPECT_FALSE(png.indexed);
    EXPECT_EQ(png.rgba, c.rgba);
}

// The pixels with alpha 0 keep their colour: grey 9 with alpha 0 must read as 9, 9, 9, 0, not as
// four zeros.
INSTANTIATE_TEST_SUITE_P(
    Types, PngColourTypeTest,
    ::testing::Values(ColourType{"grey", PNG_FORMAT_GRAY, {0, 200}, {0, 0, 0, 255, 200, 200, 200, 255}},
                      ColourType{"grey_and_alpha", PNG_FORMAT_GA, {9, 0, 90, 128}, {9, 9, 9, 0, 90, 90, 90, 128}},
                      ColourType{"rgb", PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 255, 4, 5, 6, 255}},
                      ColourType{"rgba", PNG_FORMAT_RGBA, {1, 2, 3, 0, 4, 5, 6, 7}, {1, 2, 3, 0, 4, 5, 6, 7}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PngFiles, WrittenIndexedPngReadsBackTheSame) {
    // The second row is the first one reversed, so swapped rows would show.
    IndexedPng picture{3, 2, {0, 1, 2, 2, 1, 0}, {Rgb8{1, 2, 3}, Rgb8{4, 5, 6}, Rgb8{250, 251, 252}}, {}};
    DecodedPng png = decodePng(encodePng(picture), 100);
    ASSERT_FALSE(png.failure) << english(png.failure);
    EXPECT_TRUE(png.indexed);
    EXPECT_EQ(png.indices, picture.pixels);
    EXPECT_EQ(png.palette, picture.palette);
    EXPECT_EQ(Bytes(png.rgba.begin(), png.rgba.begin() + 8), (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST(PngFiles, LargePictureIsRefusedBeforeItsPixelsAreRead) {
    // Only the height, 101, passes the limit of 100; the width of 3 does not, so a check of the
    // width alone would let this through.
    DecodedPng png = decodePng(rgbaPng(3, 101, Bytes(3 * 101 * 4, 1)), 100);
    EXPECT_EQ(png.width, 3);
    EXPECT_EQ(png.height, 101);
    EXPECT_NE(english(png.failure).find("larger than 100"), std::string::npos) << english(png.failure);
    EXPECT_TRUE(png.rgba.empty());
}
