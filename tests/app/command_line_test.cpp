// SPDX-License-Identifier: MIT
// The editor's command line: the options, the pictures folder, and starting in a folder or on a
// file through the headless back end.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/codepage.h"
#include "core/png_codec.h"
#include "core/png_import.h"
#include "files/palette.h"
#include "harness/harness.h"
#include "state/editor_state.h"

namespace fs = std::filesystem;

namespace {

using Action = StartOptions::Action;

// Gives the low 16 bits of the value as two bytes, low byte first: 404, which is 0x194, becomes
// 0x94 then 0x01.
std::string word16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// A BSV picture of w × h cells of colour 7; extra bytes make it one the open refuses.
std::string bsvFile(int w, int h, int extra = 0) {
    // The length 5 is passed because the literal holds zero bytes; without it the string would end
    // after the first byte. The first size word counts the four bytes of width and height plus the
    // cells, 404 for 20 × 20, and leaves the extra bytes out, so with extra = 1 the data is one
    // byte longer than the header says. The width is stored times eight, the height as it is.
    return std::string("\xFD\0\0\0\0", 5) + word16(w * h + 4) + word16(w * 8) + word16(h) +
           std::string(w * h + extra, '\x07');
}

// A palette whose every entry is the same grey.
std::string greyPalette(char level) { return std::string(768, level); }

// A BIN picture of w × h cells of colour 3, its own grey palette in front. Unlike in a BSV, the
// width is stored as it is: 9 × 4 gives 768 + 4 + 36 = 808 bytes.
std::string binFile(int w, int h, char level) {
    return greyPalette(level) + word16(w) + word16(h) + std::string(w * h, '\x03');
}

// What one run of the editor left behind. The status is assigned after runEditor returns, so it
// stays -1 when the script runs out while the editor is still going; tests of a run that goes on
// look at the outcome instead.
struct EditorRun {
    int status = -1;
    std::string out, err;
    headless::Outcome outcome;
};

// Runs the editor with the words after its name; a key ends the splash, then the script ends.
EditorRun runWith(const std::vector<std::string>& words) {
    // The steps have to be queued before the run starts, since the call below comes back when the
    // run is over.
    headless::wait(0.1);
    headless::pressKey("x");
    headless::wait(4);
    EditorRun run;
    std::ostringstream out, err;
    // The streams outlive the run and are read after it, so the text written so far is kept even
    // when the run is cut off by the end of the script.
    run.outcome = headless::run([&] { run.status = runEditor(words, out, err); });
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Drives runEditor from the command line words to the state it leaves. A run can change the
// process's current folder, so a test that runs twice and uses relative paths has to go back to
// the fixture's folder itself.
class CommandLineTest : public HeadlessTest {
protected:
    // A fresh platform and state for a second run in the same test.
    void startAfresh() {
        // The state is global, so without a new one the next run would begin with the picture,
        // name and palette of the last. Files in the test's folder are not touched here; tests
        // rely on that or remove them.
        headless::reset();
        headless::setDataFolder(VORPEL_TEST_DATA_DIR);
        state = EditorState{};
    }
};

}  // namespace

// Reading the words is tested apart from acting on them: no folder, file or language is looked up,
// so names that do not exist are accepted here.
TEST(StartOptionsTest, WordsReadAsTheyAre) {
    struct Case {
        std::vector<std::string> words;
        Action action;
        std::string place;
        bool pictures;
        std::optional<std::string> language = std::nullopt;
    };
    // Among the rules: "--" makes a word with a dash a place, and so is "-" alone. Reading stops
    // at the first word not understood, so "-x --help" is no request for help, and what was read
    // before it stays, as the place "a" in "a b". "--language" takes the next word whatever it
    // looks like, even "--pictures", and an unknown code such as "xx" passes this step.
    const Case cases[] = {
        {{}, Action::run, "", false},
        {{"hus.BSV"}, Action::run, "hus.BSV", false},
        {{"--pictures"}, Action::run, "", true},
        {{"--pictures", "billeder"}, Action::run, "billeder", true},
        {{"--", "-hus.BIN"}, Action::run, "-hus.BIN", false},
        {{"-"}, Action::run, "-", false},
        {{"--help"}, Action::help, "", false},
        {{"hus.BSV", "-h"}, Action::help, "hus.BSV", false},
        {{"--version"}, Action::version, "", false},
        {{"--verbose"}, Action::notUnderstood, "", false},
        {{"-x", "--help"}, Action::notUnderstood, "", false},
        {{"a", "b"}, Action::notUnderstood, "a", false},
        {{""}, Action::notUnderstood, "", false},
        {{"--language", "en", "hus.BSV"}, Action::run, "hus.BSV", false, "en"},
        {{"--language=en"}, Action::run, "", false, "en"},
        {{"--language", "--pictures"}, Action::run, "", false, "--pictures"},
        {{"--language=xx", "--help"}, Action::help, "", false, "xx"},
        {{"--pictures", "--language"}, Action::notUnderstood, "", true},
    };
    for (const Case& c : cases) {
        StartOptions options = readStartOptions(c.words);
        std::string words;
        // The brackets make an empty word visible in a failure, as "[]".
        for (const auto& w : c.words) words += "[" + w + "]";
        EXPECT_EQ(options.action, c.action) << words;
        EXPECT_EQ(options.place, c.place) << words;
        EXPECT_EQ(options.picturesFolder, c.pictures) << words;
        // A problem is set exactly when the words were not understood, so a caller can rely on
        // finding one then.
        EXPECT_EQ(options.problem.has_value(), c.action == Action::notUnderstood) << words;
        EXPECT_EQ(options.language, c.language) << words;
    }
}

TEST(StartOptionsTest, PicturesFolderComesFromTheUserDirsFile) {
    struct Case {
        std::string userDirs;
        std::string folder;
    };
    // $HOME stands for the second argument, alone or before a path. Blanks before the name and a
    // comment line above it do no harm. A path that is neither absolute nor under $HOME, and a
    // file without the pictures entry, both give an empty string.
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Billeder\"\n", "/home/ida/Billeder"},
        {"# written by xdg-user-dirs-update\n  XDG_PICTURES_DIR=\"/srv/billeder\"\n", "/srv/billeder"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ida"},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Hentet\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(picturesFolderIn(c.userDirs, "/home/ida"), c.folder) << c.userDirs;
}

TEST_F(CommandLineTest, HelpAndVersionPrintAndEndWithoutAWindow) {
    struct Case {
        std::vector<std::string> words;
        std::string start;
    };
    // Danish is the language when none is given; the second case shows that the language option
    // also applies to the help text.
    const Case cases[] = {
        {{"--help"}, "Brug: vorpel [--pictures] [--language SPROG] [--fps N] [MAPPE | FIL]\n"},
        {{"--language", "en", "--help"}, "Usage: vorpel [--pictures] [--language CODE] [--fps N] [FOLDER | FILE]\n"},
        {{"--version"}, "vorpel " VORPEL_VERSION "\n"},
    };
    for (const Case& c : cases) {
        startAfresh();
        EditorRun run = runWith(c.words);
        // Returned, not scriptRanDry: the editor ended by itself and did not wait for the queued
        // key.
        EXPECT_EQ(run.outcome.ending, headless::Ending::returned) << c.start;
        EXPECT_EQ(run.status, 0) << c.start;
        EXPECT_FALSE(headless::graphicsOpen()) << c.start;
        EXPECT_TRUE(run.err.empty()) << c.start;
        // The beginning is compared, since the help goes on after its usage line.
        EXPECT_TRUE(run.out.starts_with(c.start)) << run.out;
    }
}

TEST_F(CommandLineTest, HelpNamesTheLanguagesThereAre) {
    for (const char* language : {"da", "en"}) {
        startAfresh();
        EditorRun run = runWith({"--language", language, "--help"});
        // The list of codes is the same in both languages, though the words before it differ.
        EXPECT_NE(run.out.find(": da, en\n"), std::string::npos) << run.out;
    }
}

TEST_F(CommandLineTest, CommandLinesNotUnderstoodGiveTheUsageAndStatusTwo) {
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    // The complaint comes first, then the usage, both in the language chosen earlier on the line.
    // 60 is a whole number but above the limit of 50, and "--language" as the last word has no
    // code to take, so the answer lists the codes.
    const Case cases[] = {
        {{"--verbose"},
         "vorpel: ukendt tilvalg --verbose\nBrug: vorpel [--pictures] [--language SPROG] [--fps N] [MAPPE | FIL]\n"},
        {{"--language", "en", "--verbose"},
         "vorpel: unknown option --verbose\nUsage: vorpel [--pictures] [--language CODE] [--fps N] [FOLDER | FILE]\n"},
        {{"--fps", "60"},
         "vorpel: --fps tager et helt tal fra 1 til 50\nBrug: vorpel [--pictures] [--language SPROG] [--fps N] [MAPPE "
         "| "
         "FIL]\n"},
        {{"--language"},
         "vorpel: --language skal have et sprog: da, en\nBrug: vorpel [--pictures] [--language SPROG] [--fps N] [MAPPE "
         "| FIL]\n"},
    };
    for (const Case& c : cases) {
        startAfresh();
        EditorRun run = runWith(c.words);
        EXPECT_EQ(run.outcome.ending, headless::Ending::returned);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(headless::graphicsOpen());
    }
}

// The place names a file, but it is the folder part that is missing, and the message names that
// part. This ends the program, whereas a missing file in an existing folder is told of inside the
// editor.
TEST_F(CommandLineTest, AFolderThatIsNotThereEndsWithStatusOne) {
    EditorRun run = runWith({"mangler/hus.BSV"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vorpel: mappen mangler findes ikke\n");
    EXPECT_FALSE(headless::graphicsOpen());
}

TEST_F(CommandLineTest, AFolderIsWorkedIn) {
    fs::create_directory("billeder");
    EditorRun run = runWith({"billeder"});
    // The script running dry is the expected ending here: the editor was still working when the
    // steps ran out.
    EXPECT_EQ(run.outcome.ending, headless::Ending::scriptRanDry) << describe(run.outcome);
    EXPECT_EQ(fs::current_path(), fs::path(folder) / "billeder");
    EXPECT_EQ(state.work.picture.width, 20);
    // The name is held in code page 865, one byte a letter, and filled up with blanks to eight:
    // seven letters and one blank. In UTF-8 the ø would take two bytes and the comparison would
    // fail.
    EXPECT_EQ(state.work.fileName, cp865("Navnløs") + " ");
}

TEST_F(CommandLineTest, PicturesOptionWorksInTheUsersPicturesFolder) {
    fs::create_directories("hjem/.config");
    fs::create_directories("hjem/Billeder");
    writeFile("hjem/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Billeder\"\n");
    // An absolute path, because the runs move the current folder and HOME must still point to the
    // same place.
    std::string home = (fs::path(folder) / "hjem").string();
    const char* oldHome = std::getenv("HOME");
    // Copied before HOME is changed, since the pointer from getenv may no longer be valid after
    // setenv.
    std::string userHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    EditorRun run = runWith({"--pictures"});
    EXPECT_EQ(fs::current_path(), fs::path(home) / "Billeder");
    // Without the folder it names, the home folder.
    fs::current_path(folder);
    // This relative path works because the current folder was set back just above; the first run
    // had moved into the folder being removed.
    fs::remove("hjem/Billeder");
    startAfresh();
    run = runWith({"--pictures"});
    EXPECT_EQ(run.outcome.ending, headless::Ending::scriptRanDry) << describe(run.outcome);
    EXPECT_EQ(fs::current_path(), fs::path(home));
    ::setenv("HOME", userHome.c_str(), 1);
}

TEST_F(CommandLineTest, ABsvFileOpensInItsFolderInTheColoursOfThePaletteBesideIt) {
    fs::create_directory("billeder");
    // 21 × 13 differs from the 20 × 20 an editor starts with, so the sizes below show that the
    // file was read.
    writeFile("billeder/hus.BSV", bsvFile(21, 13));
    writeFile("billeder/hus.PAL", greyPalette(33));
    runWith({"billeder/hus.BSV"});
    EXPECT_EQ(fs::current_path(), fs::path(folder) / "billeder");
    EXPECT_EQ(state.work.picture.width, 21);
    EXPECT_EQ(state.work.picture.height, 13);
    EXPECT_EQ(state.work.picture.at(20, 12), 7);
    EXPECT_EQ(state.work.fileName, "hus     ");
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    // An entry takes three bytes, so colour 7 begins at byte 21. The next check is that the level
    // also reached the display, not just the state.
    EXPECT_EQ(state.work.palette[3 * 7], 33);
    EXPECT_EQ(headless::colourRegister(7)[0], 33);
}

TEST_F(CommandLineTest, ThePaletteBesideIsFoundWhetherLettersAreWrittenComposedOrNot) {
    // "blå" with the ring as a letter of its own, and as a ring after an "a".
    const std::string composed = "bl\u00E5", decomposed = "bla\u030A";
    // Both directions are tried, so a lookup that converted the picture's name to one fixed form
    // and compared it with the raw file names would fail in one of them.
    for (auto [picture, palette] : {std::pair{composed, decomposed}, std::pair{decomposed, composed}}) {
        startAfresh();
        // The first round's palette has exactly the name the second round's picture would look
        // for; left in place, it would let the second round pass without any matching of forms.
        fs::remove_all("billeder");
        fs::create_directory("billeder");
        writeFile("billeder/" + picture + ".BSV", bsvFile(3, 2));
        writeFile("billeder/" + palette + ".PAL", greyPalette(33));
        runWith({"billeder/" + picture + ".BSV"});
        EXPECT_EQ(state.work.picture.width, 3) << picture;
        EXPECT_EQ(state.work.palette[3 * 7], 33) << picture;
        // The run moved into the picture's folder, and the next round's relative paths start from
        // here.
        fs::current_path(folder);
    }
}

TEST_F(CommandLineTest, ABinFileOpensWithItsOwnPalette) {
    writeFile("kat.BIN", binFile(9, 4, 20));
    runWith({"kat.BIN"});
    EXPECT_EQ(state.work.picture.width, 9);
    // The last cell, so a picture read with a wrong width or start would probably show here.
    EXPECT_EQ(state.work.picture.at(8, 3), 3);
    EXPECT_EQ(state.work.fileName, "kat     ");
    EXPECT_EQ(state.work.palette[0], 20);
}

TEST_F(CommandLineTest, AFileThatCannotBeOpenedIsToldAndTheEditorGoesOn) {
    struct Case {
        std::string name, bytes, golden;
    };
    // One byte too many, a kind that is not a picture, and a missing file with and without an
    // extension. Empty bytes mean that no file is written.
    const Case cases[] = {
        {"hus.BSV", bsvFile(20, 20, 1), "start_file_refused_bsv"},
        {"noter.txt", "tekst", "start_file_refused_kind"},
        {"mangler.BIN", "", "start_file_missing"},
        {"mangler", "", "start_file_missing"},
    };
    for (const Case& c : cases) {
        startAfresh();
        if (!c.bytes.empty()) writeFile(c.name, c.bytes);
        // The palette lies beside the refused hus.BSV, to show that it is not taken up when its
        // picture is not.
        writeFile("hus.PAL", greyPalette(33));
        // The steps are queued here and not by runWith, because the message has to be compared
        // with its golden picture midway, one second after the key.
        headless::wait(0.1);
        headless::pressKey("x");
        headless::wait(1);
        headless::call([&] { EXPECT_TRUE(screenMatchesGolden(c.golden)) << c.name; });
        headless::wait(4);
        std::ostringstream out, err;
        runUntilScriptEnds([&] { runEditor({c.name}, out, err); });
        EXPECT_EQ(state.work.picture.width, 20) << c.name;
        EXPECT_EQ(state.work.palette, defaultPalette) << c.name;
        EXPECT_TRUE(headless::graphicsOpen());
    }
}

TEST(StartOptionsTest, FpsTakesAWholeNumberFromOneToFifty) {
    // A rate of 0 stands for a refusal: out of range, not whole, negative or left out. Both
    // spellings, with a blank and with "=", are covered, and the limits 1 and 50 are themselves
    // accepted.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"--fps", "12"}, 12}, {{"--fps=50"}, 50},   {{"--fps", "1", "hus.BIN"}, 1},
        {{"--fps", "0"}, 0},   {{"--fps", "51"}, 0}, {{"--fps", "8.5"}, 0},
        {{"--fps", "-3"}, 0},  {{"--fps"}, 0},       {{"--fps="}, 0},
    };
    for (const auto& [words, rate] : cases) {
        StartOptions options = readStartOptions(words);
        EXPECT_EQ(options.framesPerSecond, rate) << words.back();
        EXPECT_EQ(options.action, rate ? Action::run : Action::notUnderstood) << words.back();
    }
}

TEST_F(CommandLineTest, ThePlaybackRateComesFromTheOptionElseTheSettingsFile) {
    std::string settings = std::string(std::getenv("XDG_CONFIG_HOME")) + "/vorpel/vorpel.conf";
    fs::create_directories(fs::path(settings).parent_path());
    writeFile(settings, "fps=4\n");
    runWith({});
    EXPECT_EQ(state.frames.framesPerSecond, 4);
    startAfresh();
    // The settings file still says 4, so 20 shows that the option wins.
    runWith({"--fps", "20"});
    EXPECT_EQ(state.frames.framesPerSecond, 20);
    startAfresh();
    writeFile(settings, "fps=fast\n");
    EditorRun run = runWith({});
    // A bad line is skipped with a message and the editor starts all the same, at its default of
    // 8.
    EXPECT_EQ(state.frames.framesPerSecond, 8);
    EXPECT_EQ(run.err, "vorpel: " + settings +
                           ", linje 1: fps tager et helt tal fra 1 til 50, ikke 'fast'; linjen springes over\n");
}

TEST_F(CommandLineTest, APngFileOpensWithItsIndicesAndPalette) {
    PaletteTable palette = defaultPalette;
    palette[3] = 17;
    PictureCells cells = blankPicture(7, 5);
    // Cells lie row by row, so in a picture 7 wide index 34 is 4 × 7 + 6, the cell (6, 4) and the
    // last of the 35. Palette byte 3, set above, is the first of colour 1.
    cells.cells[34] = 1;
    std::vector<std::uint8_t> png = encodePng(pngOfPicture(cells, palette, true));
    writeFile("fugl.png", std::string(png.begin(), png.end()));
    runWith({"fugl.png"});
    EXPECT_EQ(state.work.picture.width, 7);
    EXPECT_EQ(state.work.picture.at(6, 4), 1);
    EXPECT_EQ(state.work.palette[3], 17);
    EXPECT_EQ(state.work.fileName, "fugl    ");
    EXPECT_EQ(state.work.file, "fugl.png");
}

TEST_F(CommandLineTest, TheSettingsFileChoosesTheLanguageAndIsToldOfBeforeTheEditorStarts) {
    std::string settings = std::string(std::getenv("XDG_CONFIG_HOME")) + "/vorpel/vorpel.conf";
    fs::create_directories(fs::path(settings).parent_path());
    // The unknown second line is passed over while the first takes effect, already in the message
    // about the second.
    writeFile(settings, "language=en\nfarve=rød\n");
    EditorRun run = runWith({});
    EXPECT_EQ(run.outcome.ending, headless::Ending::scriptRanDry) << describe(run.outcome);
    EXPECT_EQ(run.err, "vorpel: " + settings + ", line 2: unknown setting farve; the line is ignored\n");
    EXPECT_EQ(state.screen.menuTable[0][0], "File      ");
    EXPECT_EQ(state.work.fileName, "Untitled");

    startAfresh();
    writeFile(settings, "language=xx\n");
    run = runWith({});
    // An unknown language, unlike an unknown setting, stops the start, with the same status as a
    // command line not understood. No language has been chosen then, so the message is in Danish.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "vorpel: " + settings + ", linje 1: ukendt sprog xx; der er da, en\n");
    EXPECT_FALSE(headless::graphicsOpen());
}
