// SPDX-License-Identifier: MIT
// sheet and gif: several pictures in one palette, read back with libpng and giflib.
#include <gif_lib.h>

#include "convert/convert_test_support.h"

namespace {

// The three pictures share the default palette, which lets sheet and gif join them without
// --palette. The largest width, 3, and the largest height, 3, come from different pictures, so a 3
// x 3 cell or screen shows that each is taken by itself.
class SheetTest : public ConvertTest {
protected:
    // Three BIN pictures of different sizes in one palette: 2 x 2 of 5, 3 x 1 of 6, 1 x 3 of 7,
    // each with one empty cell.
    void SetUp() override {
        ConvertTest::SetUp();
        writePicture("a.BIN", 2, 2, 5);
        writePicture("b.BIN", 3, 1, 6);
        writePicture("c.BIN", 1, 3, 7);
    }
    // Fills every cell but the first, which stays 0: a 2 x 2 picture of 5 is 0, 5, 5, 5. The
    // picture needs at least one cell, since the fill starts one past the beginning.
    static void writePicture(const std::string& name, int w, int h, std::uint8_t colour,
                             const PaletteTable& palette = defaultPalette) {
        PictureCells picture = blankPicture(w, h);
        std::fill(picture.cells.begin() + 1, picture.cells.end(), colour);
        writeBytes(name, binFileBytes(palette, picture));
    }
};

// What giflib reads back of an animated GIF.
struct ReadGif {
    // Stays -1 when giflib cannot open or read the bytes, so a broken file is not taken for a GIF
    // without frames.
    int frames = -1;
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> sizes;
    std::vector<int> delays;  // hundredths of a second
    std::vector<int> transparent;
    // -1 means that no loop extension was found, which differs from 0, a loop without end.
    int loopCount = -1;
    std::vector<Bytes> pixels;
};

// The read callback giflib calls for its input. UserData points to the bytes and the position
// reached, which moves on with each call. Near the end it gives what is left: at position 290 of
// 300, a request for 20 returns 10, and the next one returns 0.
int readFromMemory(GifFileType* gif, GifByteType* into, int count) {
    auto* source = static_cast<std::pair<const Bytes*, std::size_t>*>(gif->UserData);
    int n = std::min<int>(count, static_cast<int>(source->first->size() - source->second));
    std::copy_n(source->first->begin() + static_cast<long>(source->second), n, into);
    source->second += n;
    return n;
}

// Reads the whole GIF and copies out what the tests compare. The source pair is passed by address,
// so it has to live until the file is closed. The lists get one entry for each frame, in order.
ReadGif readGif(const Bytes& bytes) {
    ReadGif result;
    std::pair<const Bytes*, std::size_t> source{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readFromMemory, &error);
    if (!gif) return result;
    if (DGifSlurp(gif) == GIF_OK) {
        result.frames = gif->ImageCount;
        result.width = gif->SWidth;
        result.height = gif->SHeight;
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            result.sizes.push_back({image.ImageDesc.Width, image.ImageDesc.Height});
            // For a frame without a graphics control block giflib reports delay 0 and transparent
            // colour -1, so a 0 in the transparent list really was written in the file.
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, i, &control);
            result.delays.push_back(control.DelayTime);
            result.transparent.push_back(control.TransparentColor);
            // Copied, one byte a pixel, because closing the file frees the raster.
            result.pixels.emplace_back(image.RasterBits,
                                       image.RasterBits + image.ImageDesc.Width * image.ImageDesc.Height);
            // The loop count lies in the block after the NETSCAPE2.0 one, so the search stops one
            // block early to keep b + 1 in range.
            for (int b = 0; b + 1 < image.ExtensionBlockCount; ++b)
                if (image.ExtensionBlocks[b].Function == APPLICATION_EXT_FUNC_CODE &&
                    image.ExtensionBlocks[b].ByteCount == 11 &&
                    std::equal(image.ExtensionBlocks[b].Bytes, image.ExtensionBlocks[b].Bytes + 11, "NETSCAPE2.0"))
                    result.loopCount = image.ExtensionBlocks[b + 1].Bytes[1] | image.ExtensionBlocks[b + 1].Bytes[2]
                                                                                   << 8;
        }
    }
    // Also reached when the reading failed, since the opened file must be released either way.
    DGifCloseFile(gif, &error);
    return result;
}

}  // namespace

TEST_F(SheetTest, SheetLaysThePicturesInAGridOfTheLargestCell) {
    ConvertRun run = convert({"sheet", "a.BIN", "b.BIN", "c.BIN", "-o", "sheet.png", "--columns", "2", "--spacing=1"});
    ASSERT_EQ(run.status, exitDone) << run;
    DecodedPng png = pngAt("sheet.png");
    ASSERT_TRUE(png.indexed);
    // Cells of 3 x 3, two a row, one pixel apart: 7 x 7.
    ASSERT_EQ(png.width, 7);
    ASSERT_EQ(png.height, 7);
    // With cells of 3 and a spacing of 1, the second column and the second row start at 4. So
    // b.BIN covers x 4 to 6 in row 0, and c.BIN covers y 4 to 6 in column 0.
    auto at = [&](int x, int y) { return png.indices[static_cast<std::size_t>(y) * 7 + x]; };
    EXPECT_EQ(at(0, 0), 0);  // each picture's empty first cell
    EXPECT_EQ(at(1, 1), 5);
    EXPECT_EQ(at(2, 0), 0);  // the spacing
    EXPECT_EQ(at(5, 0), 6);
    EXPECT_EQ(at(6, 0), 6);
    EXPECT_EQ(at(5, 1), 0);  // below the 3 x 1 picture
    EXPECT_EQ(at(0, 6), 7);
    EXPECT_EQ(png.palette.size(), 256u);
    EXPECT_EQ(png.rgba[3], 0);  // colour 0 transparent
    // Pixel 8 is (1, 1) in rows of 7, a cell of colour 5.
    EXPECT_EQ(png.rgba[4 * 8 + 3], 255);
}

// Without --columns, three pictures go two a row, which makes two rows. The 3 x 3 cells double to
// 6 x 6 and no spacing is added by default.
TEST_F(SheetTest, SheetIsAsSquareAsTheCountAllowsAndScales) {
    ConvertRun run = convert({"sheet", "a.BIN", "b.BIN", "c.BIN", "-o", "s.png", "--scale", "2", "--opaque"});
    ASSERT_EQ(run.status, exitDone) << run;
    DecodedPng png = pngAt("s.png");
    EXPECT_EQ(png.width, 12);  // two columns of 6
    EXPECT_EQ(png.height, 12);
    // This corner is colour 0, transparent in a sheet made without --opaque.
    EXPECT_EQ(png.rgba[3], 255);
}

// The GIF's screen takes the largest width and height, while each frame keeps the size of its own
// picture.
TEST_F(SheetTest, GifHasAFrameForEachPictureWithItsDelayAndColourZeroTransparent) {
    ConvertRun run = convert({"gif", "a.BIN", "b.BIN", "c.BIN", "-o", "anim.gif", "--delay", "125", "--loop", "3"});
    ASSERT_EQ(run.status, exitDone) << run;
    ReadGif gif = readGif(readBytes("anim.gif"));
    ASSERT_EQ(gif.frames, 3);
    EXPECT_EQ(gif.width, 3);
    EXPECT_EQ(gif.height, 3);
    EXPECT_EQ(gif.sizes, (std::vector<std::pair<int, int>>{{2, 2}, {3, 1}, {1, 3}}));
    EXPECT_EQ(gif.delays, (std::vector<int>{12, 12, 12}));  // 12.5 hundredths, ties to even
    EXPECT_EQ(gif.transparent, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(gif.loopCount, 3);
    EXPECT_EQ(gif.pixels[0], (Bytes{0, 5, 5, 5}));

    // Neither --delay nor --loop is given here, so this also fixes the defaults, 100 ms and no
    // end.
    ASSERT_EQ(convert({"gif", "a.BIN", "-o", "big.gif", "--scale", "3"}).status, exitDone);
    ReadGif big = readGif(readBytes("big.gif"));
    EXPECT_EQ(big.sizes, (std::vector<std::pair<int, int>>{{6, 6}}));
    EXPECT_EQ(big.loopCount, 0);  // for ever
    EXPECT_EQ(big.delays, std::vector<int>{10});
}

// An empty note stands for a delay that is kept exactly. 4 ms is 0.4 hundredths and would round to
// 0, so it is raised to 1; only a delay asked for as 0 is written as 0.
TEST_F(SheetTest, ADelayTheGifCannotKeepIsRoundedWithANoteAndNeverToZero) {
    struct Delay {
        const char* asked;
        int kept;  // hundredths
        std::string note;
    };
    const Delay delays[] = {
        {"120", 12, ""},
        {"125", 12, "--delay 125 is written as 120 ms"},
        {"4", 1, "--delay 4 is written as 10 ms"},
        {"1", 1, "--delay 1 is written as 10 ms"},
        {"0", 0, ""},
    };
    for (const Delay& d : delays) {
        // Every turn writes the same d.gif, so all but the first need --force.
        ConvertRun run = convert({"gif", "a.BIN", "-o", "d.gif", "--delay", d.asked, "--force"});
        ASSERT_EQ(run.status, exitDone) << run;
        EXPECT_EQ(readGif(readBytes("d.gif")).delays, std::vector<int>{d.kept}) << d.asked;
        if (d.note.empty())
            EXPECT_EQ(run.err.find("note"), std::string::npos) << run;
        else
            EXPECT_NE(run.err.find("d.gif: note: a GIF keeps its delays in hundredths of a second, so " + d.note),
                      std::string::npos)
                << run;
    }
}

// d.BIN has the cells of a.BIN and differs only in its palette, so nothing else can cause the
// refusal. Naming a palette with --palette lifts it.
TEST_F(SheetTest, DifferentPalettesAreRefusedUnlessOneIsNamed) {
    writePicture("d.BIN", 2, 2, 5, patternPalette());
    for (const char* command : {"sheet", "gif"}) {
        ConvertRun run = convert({command, "a.BIN", "d.BIN", "-o", "out"});
        EXPECT_EQ(run.status, exitFailed) << run;
        EXPECT_NE(run.err.find("d.BIN: its palette is not the one of a.BIN"), std::string::npos) << run;
        EXPECT_FALSE(exists("out"));
    }
    writeBytes("p.PAL", paletteBytes(patternPalette()));
    ConvertRun run = convert({"gif", "a.BIN", "d.BIN", "-o", "out.gif", "--palette", "p.PAL"});
    ASSERT_EQ(run.status, exitDone) << run;
    EXPECT_EQ(readGif(readBytes("out.gif")).frames, 2);
}

// The last value given to ConvertIo says whether standard output is a terminal. The refused
// command must leave the stream empty, so the check has to come before the first byte is written.
TEST_F(SheetTest, SheetAndGifGoToStandardOutputButNeverToATerminal) {
    std::ostringstream out, err;
    ASSERT_EQ(runConvert({"gif", "a.BIN", "-o", "-"}, ConvertIo{out, err, nullptr, false}), exitDone) << err.str();
    std::string gif = out.str();
    EXPECT_EQ(readGif(Bytes(gif.begin(), gif.end())).frames, 1);
    std::ostringstream terminal, terminalErr;
    EXPECT_EQ(runConvert({"sheet", "a.BIN", "-o", "-"}, ConvertIo{terminal, terminalErr, nullptr, true}), exitFailed);
    EXPECT_TRUE(terminal.str().empty());
}
