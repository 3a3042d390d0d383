// SPDX-License-Identifier: MIT
// The converter's language: Danish unless --language or the settings file asks for another, the
// option over the file, and an unknown language a command line not understood.
#include <cstdlib>

#include "convert/convert_test_support.h"

namespace {

// The fixture points XDG_CONFIG_HOME at the test's own folder, so that the settings file of
// whoever runs the tests cannot change a result.
class ConverterLanguageTest : public ConvertTest {
protected:
    void SetUp() override {
        ConvertTest::SetUp();
        const char* config = std::getenv("XDG_CONFIG_HOME");
        // An unset variable is kept as an empty string, since a std::string cannot be made from a
        // null pointer.
        oldConfig = config ? config : "";
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    }
    void TearDown() override {
        ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
        ConvertTest::TearDown();
    }

    // An ofstream makes no folders, so they are made first. The stream is a temporary that closes
    // at the end of its statement, so the text is in the file before a run reads it.
    void writeSettings(const std::string& text) {
        std::filesystem::create_directories(folder / "config" / "vorpel");
        std::ofstream(folder / "config" / "vorpel" / "vorpel.conf") << text;
    }

    std::string oldConfig;
};

// A run with the words as they are, no language put before them.
ConvertRun convertAsGiven(const std::vector<std::string>& words) {
    std::ostringstream out, err;
    ConvertRun run;
    run.status = runConvert(words, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace

TEST_F(ConverterLanguageTest, SpeaksDanishUnlessTheOptionOrTheSettingsFileChoose) {
    struct Case {
        const char* what;
        std::string settings;  // empty: no file
        std::vector<std::string> words;
        std::string helpStart;
    };
    const Case cases[] = {
        {"neither", "", {"--help"}, "Brug: vorpel-convert KOMMANDO"},
        {"the option", "", {"--help", "--language", "en"}, "Usage: vorpel-convert COMMAND"},
        {"the settings file", "language=en\n", {"--help"}, "Usage: vorpel-convert COMMAND"},
        {"the option over the file", "language=en\n", {"--language=da", "--help"}, "Brug: vorpel-convert"},
    };
    for (const Case& c : cases) {
        // Each row starts without a settings file, or the text of an earlier row would choose the
        // language for a later one.
        std::filesystem::remove_all(folder / "config");
        if (!c.settings.empty()) writeSettings(c.settings);
        ConvertRun run = convertAsGiven(c.words);
        EXPECT_EQ(run.status, exitDone) << c.what << "\n" << run;
        EXPECT_TRUE(run.out.starts_with(c.helpStart)) << c.what << "\n" << run;
    }
}

TEST_F(ConverterLanguageTest, MessagesAndTheEditorsOwnAreInTheLanguageChosen) {
    writeBytes("a.BIN", Bytes(772, 0));  // size words 0 x 0: refused
    // mangler.BSV is never written. It counts among the 2 files and as the 1 not read, while a.BIN
    // is read but refused, which leaves 0 that open.
    ConvertRun danish = convertAsGiven({"info", "a.BIN", "mangler.BSV"});
    EXPECT_EQ(danish.status, exitFailed) << danish;
    EXPECT_EQ(danish.out,
              "a.BIN: BIN-fil med størrelsesordene 0 x 0, 772 bytes. Editoren afviser den: \"Billedet er for "
              "stort\", men tager alligevel dens palette.\n2 filer, 0 af dem åbner editoren, 1 kunne ikke læses.\n");
    // The reason stays in English even in a Danish run.
    EXPECT_EQ(danish.err, "vorpel-convert: mangler.BSV: File not found\n");
    ConvertRun english = convertAsGiven({"info", "a.BIN", "--language", "en"});
    EXPECT_EQ(english.out,
              "a.BIN: BIN file with the size words 0 x 0, 772 bytes. The editor refuses it: \"The picture is too "
              "large\", but takes its palette even so.\n1 file, 0 of them the editor opens.\n");
}

TEST_F(ConverterLanguageTest, UnknownLanguageIsACommandLineNotUnderstood) {
    // No a.BIN exists here, yet the language is the only complaint: it is checked before the file
    // is looked for.
    ConvertRun option = convertAsGiven({"--language", "xx", "info", "a.BIN"});
    EXPECT_EQ(option.status, exitUsage);
    EXPECT_EQ(option.err, "vorpel-convert: ukendt sprog xx; der er da, en\n");
    EXPECT_TRUE(option.out.empty());

    writeSettings("# mine\nlanguage = xx\n");
    ConvertRun file = convertAsGiven({"--help"});
    EXPECT_EQ(file.status, exitUsage);
    EXPECT_EQ(file.err, "vorpel-convert: " + (folder / "config/vorpel/vorpel.conf").string() +
                            ", linje 2: ukendt sprog xx; der er da, en\n");
    // With the option given, the unknown language still in the file does no harm.
    EXPECT_EQ(convertAsGiven({"--help", "--language", "en"}).status, exitDone);
}

TEST_F(ConverterLanguageTest, TheSystemsLanguageDoesNotChooseOne) {
    const char* lang = std::getenv("LANG");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::string oldLang = lang ? lang : "";
    ::setenv("LANG", "en_US.UTF-8", 1);
    ConvertRun run = convertAsGiven({"--help"});
    ::setenv("LANG", oldLang.c_str(), 1);
    EXPECT_TRUE(run.out.starts_with("Brug: vorpel-convert")) << run;
}
