// SPDX-License-Identifier: MIT
// Many pictures at once, standard input and output, and names the editor's chooser cannot list.
#include "convert/convert_test_support.h"

namespace {

class BatchTest : public ConvertTest {};

// A run in English with standard input and output of the test's own.
ConvertRun convertWithStreams(const std::vector<std::string>& words, const Bytes& input, bool terminal = false) {
    // Built from the whole byte range, so zero bytes in a PNG or BIN reach the converter as they
    // are.
    std::istringstream in(std::string(input.begin(), input.end()));
    std::ostringstream out, err;
    ConvertRun run;
    // The language goes ahead of the test's own words, because the tests compare the English
    // messages.
    std::vector<std::string> inEnglish = {"--language", "en"};
    inEnglish.insert(inEnglish.end(), words.begin(), words.end());
    // The last member says whether standard output is to count as a terminal; the stream itself is
    // a string either way.
    run.status = runConvert(inEnglish, ConvertIo{out, err, &in, terminal});
    run.out = out.str();
    run.err = err.str();
    return run;
}

Bytes asBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

TEST_F(BatchTest, FromPngTakesManyInputsEachBesideItsInputOrInAFolder) {
    std::filesystem::create_directories("in");
    std::filesystem::create_directories("out");
    writeBytes("in/a.png", rgbaPng(1, 1, {255, 255, 255, 255}));
    writeBytes("in/b.png", rgbaPng(2, 1, {255, 255, 255, 255, 0, 0, 0, 0}));
    ConvertRun beside = convert({"from-png", "in/a.png", "in/b.png", "--to", "bin"});
    ASSERT_EQ(beside.status, exitDone) << beside;
    EXPECT_NE(beside.out.find("2 pictures converted."), std::string::npos) << beside;
    // The one white pixel must come out as entry 15 of the default palette, which the file also
    // carries.
    EXPECT_EQ(readBytes("in/a.BIN"), binFileBytes(defaultPalette, [] {
                  PictureCells p = blankPicture(1, 1);
                  p.cells = {15};
                  return p;
              }()));
    // One byte for each cell follows the first 772, so a 2 x 1 picture makes 774.
    EXPECT_EQ(readBytes("in/b.BIN").size(), 772u + 2);

    // The format may be given in either case, "bin" or "MSK", while the extension written is in
    // capitals. With several inputs, -o names a folder.
    ConvertRun inFolder = convert({"from-png", "in/a.png", "in/b.png", "--to", "MSK", "-o", "out/"});
    ASSERT_EQ(inFolder.status, exitDone) << inFolder;
    EXPECT_TRUE(exists("out/a.MSK"));
    EXPECT_TRUE(exists("out/b.MSK"));

    // A BSV does not hold its colours, so a second file with the same stem has to appear beside
    // it.
    ConvertRun bsv = convert({"from-png", "in/a.png", "-o", "out/hus.BSV"});
    ASSERT_EQ(bsv.status, exitDone) << bsv;
    EXPECT_TRUE(exists("out/hus.PAL"));
}

TEST_F(BatchTest, OneBadPictureInABatchWritesNothing) {
    writeBytes("a.png", rgbaPng(1, 1, {255, 255, 255, 255}));
    writeBytes("b.png", {'n', 'o'});
    // Listed after the inputs are written, so any difference later is something the run left
    // behind. The good a.png comes first: its output must not be written before b.png has been
    // found bad.
    std::vector<std::string> before = folderContents();
    ConvertRun run = convert({"from-png", "a.png", "b.png", "--to", "bin"});
    EXPECT_EQ(run.status, exitFailed) << run;
    EXPECT_NE(run.err.find("b.png: not a PNG file"), std::string::npos) << run;
    EXPECT_EQ(folderContents(), before);
}

TEST_F(BatchTest, KeepGoingWritesTheOthersAndNamesEachRefusedFile) {
    writeBytes("a.png", rgbaPng(1, 1, {255, 255, 255, 255}));
    writeBytes("b.png", {'n', 'o'});
    writeBytes("c.png", rgbaPng(2, 1, {255, 255, 255, 255, 0, 0, 0, 0}));
    writeBytes("d.png", rgbaPng(120, 1, Bytes(480, 255)));
    // A one-byte file in the way of c.png's output. Without --force it must be refused, and its
    // content is compared below to show it was not touched.
    writeBytes("c.BIN", {1});
    ConvertRun run = convert({"from-png", "a.png", "b.png", "c.png", "d.png", "--to", "bin", "--keep-going"});
    EXPECT_EQ(run.status, exitFailed) << run;
    EXPECT_NE(run.err.find("b.png: not a PNG file"), std::string::npos) << run;
    EXPECT_NE(run.err.find("c.BIN: it exists"), std::string::npos) << run;
    EXPECT_NE(run.err.find("d.png: the picture is 120 x 1"), std::string::npos) << run;
    // Three refusals for three different reasons: b is no PNG, c's output exists, and d is too
    // wide at 120. That leaves a.png alone to be converted.
    EXPECT_NE(run.err.find("3 problems with 4 files; the others are written."), std::string::npos) << run;
    EXPECT_NE(run.out.find("a.png -> a.BIN\n1 picture converted."), std::string::npos) << run;
    EXPECT_TRUE(exists("a.BIN"));
    EXPECT_EQ(readBytes("c.BIN"), Bytes{1});
    EXPECT_FALSE(exists("b.BIN") || exists("d.BIN"));

    // to-png goes on past a file it cannot draw, and a BSV with its palette stays one output.
    writeBytes("p.BSV", bsvFileBytes(blockOf(patternPicture(2, 2))));
    // --force is needed because a.BIN is drawn to a.png, which is already there as an input of the
    // first run. The status is still a failure on account of b.png.
    ConvertRun toPng = convert({"to-png", "b.png", "p.BSV", "a.BIN", "--keep-going", "--force"});
    EXPECT_EQ(toPng.status, exitFailed) << toPng;
    EXPECT_TRUE(exists("p.png") && pngAt("a.png").width == 1) << toPng;
}

TEST_F(BatchTest, StandardInputAndOutputStandForTheDash) {
    writeBytes("a.BIN", binFileBytes(patternPalette(), patternPicture(5, 3)));
    ConvertRun out = convertWithStreams({"to-png", "a.BIN", "-o", "-"}, {});
    ASSERT_EQ(out.status, exitDone) << out;
    DecodedPng png = decodePng(asBytes(out.out), 100);
    ASSERT_FALSE(png.failure) << english(png.failure);
    // Compares colour numbers, not colours, so two entries of the same colour may not be swapped.
    EXPECT_EQ(png.indices, patternPicture(5, 3).cells);
    EXPECT_FALSE(exists("-"));

    // Feeds the PNG just produced back in. The new BIN must equal the first byte for byte, so
    // palette and cells both have to survive the way out and back.
    ConvertRun in = convertWithStreams({"from-png", "-", "b.BIN"}, asBytes(out.out));
    ASSERT_EQ(in.status, exitDone) << in;
    EXPECT_EQ(readBytes("b.BIN"), readBytes("a.BIN"));

    ConvertRun palette = convertWithStreams({"palette", "-", "p.gpl"}, asBytes("JASC-PAL\n0100\n1\n4 8 12\n"));
    ASSERT_EQ(palette.status, exitDone) << palette;
    EXPECT_NE(readBytes("p.gpl").size(), 0u);
}

TEST_F(BatchTest, BinaryIsNeverWrittenToATerminal) {
    writeBytes("a.BIN", binFileBytes(defaultPalette, patternPicture(2, 2)));
    // The same command as in the test above, but with the terminal flag set. The output must stay
    // empty, so the refusal has to come before the first byte is written.
    ConvertRun run = convertWithStreams({"to-png", "a.BIN", "-o", "-"}, {}, true);
    EXPECT_EQ(run.status, exitFailed) << run;
    EXPECT_NE(run.err.find("standard output is a terminal"), std::string::npos) << run;
    EXPECT_TRUE(run.out.empty());
}

TEST_F(BatchTest, StandardInputNeedsAnOutputName) {
    // An input from a stream has no name to derive the output's name from, and --to gives only the
    // format. This is a usage error, told apart by its status from a failed conversion.
    ConvertRun run = convertWithStreams({"from-png", "-", "--to", "bin"}, {});
    EXPECT_EQ(run.status, exitUsage) << run;
    EXPECT_NE(run.err.find("name the output with -o"), std::string::npos) << run;
}

TEST_F(BatchTest, ANameTheChooserCannotListIsWrittenWithANote) {
    writeBytes("a.png", rgbaPng(1, 1, {255, 255, 255, 255}));
    // One character outside code page 865 is enough, as the euro sign after a plain x shows. The
    // note goes to the error stream, yet the file is written and the status is success.
    for (std::string name : {"日本.BIN", "x€.BIN"}) {
        ConvertRun run = convert({"from-png", "a.png", name});
        ASSERT_EQ(run.status, exitDone) << run;
        EXPECT_TRUE(exists(name));
        EXPECT_NE(run.err.find(name + ": note: the name has characters outside the editor's code page"),
                  std::string::npos)
            << run;
    }
    // Danish letters, also written decomposed as some systems do, are names the chooser lists.
    for (std::string name : {"æble.BIN", "ga\u030aende.BIN"}) {
        // The second name has an a followed by a combining ring, which has no place in the code
        // page until the two are joined into å. The error stream must be entirely empty, not
        // merely without this note.
        ConvertRun plain = convert({"from-png", "a.png", name});
        ASSERT_EQ(plain.status, exitDone) << plain;
        EXPECT_EQ(plain.err, "") << name;
    }
}
