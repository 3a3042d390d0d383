// SPDX-License-Identifier: MIT
// The settings file and the language a program starts in: the file present, absent, unreadable or
// malformed, the option over the file, and an unknown language from either.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "harness/harness.h"
#include "platform/language.h"

namespace fs = std::filesystem;

namespace {

// Each test puts a settings file below XDG_CONFIG_HOME, or leaves it out, and checks what
// readSettings and startInLanguage make of it. The path is built from the environment at every
// call, so it follows a change of that variable, and the variable must be set whenever
// settingsFile runs.
class SettingsTest : public HeadlessTest {
protected:
    // The settings file of the test's own configuration folder.
    std::string settingsFile() const { return std::getenv("XDG_CONFIG_HOME") + std::string("/vorpel/vorpel.conf"); }

    // The folder is made first, since a fresh configuration folder need not hold it yet; an
    // existing one is left as it is, so a loop of cases can call this again and again.
    void writeSettings(const std::string& contents) {
        fs::create_directories(fs::path(settingsFile()).parent_path());
        writeFile(settingsFile(), contents);
    }

    // The settings' problems as they are told in English, the file's path written FILE.
    std::vector<std::string> toldInEnglish(const Settings& settings) const {
        // terminalText words a problem in the language chosen at that moment, so English is chosen
        // before the first one is told. It stays chosen afterwards: a test that expects Danish
        // later must choose it again.
        chooseLanguage(*languageWithCode("en"));
        std::vector<std::string> told;
        for (const Wording& problem : settings.problems) {
            std::string line = terminalText(problem);
            // Each problem must name the file's path. If one does not, find gives npos and replace
            // throws, which fails the test. Only the first mention becomes FILE.
            line.replace(line.find(settingsFile()), settingsFile().size(), "FILE");
            told.push_back(line);
        }
        return told;
    }
};

}  // namespace

TEST_F(SettingsTest, FileGivesTheLanguageAndTellsWhatItPassesOver) {
    struct Case {
        const char* what;
        std::string contents;
        std::string language;
        std::vector<std::string> problems;  // in English
    };
    // The binary case gives its length, 14, because a string built from the bare literal would end
    // at the zero byte. It and the 70000 signs are turned down whole: the good language line
    // before the zero byte counts for nothing, and the signs alone would have passed as one long
    // comment.
    const Case cases[] = {
        {"one line", "language=en\n", "en", {}},
        {"comments, blanks and a missing last newline", "# mine\n\n  language = en  ", "en", {}},
        {"Windows line ends, the last line winning", "language=da\r\nlanguage=en\r\n", "en", {}},
        {"lines not understood, each told",
         "sprog=en\nlanguage en\nlanguage=en\n",
         "en",
         {"FILE, line 1: unknown setting sprog; the line is ignored",
          "FILE, line 2: not setting=value; the line is ignored"}},
        {"no text", std::string("language=en\n\0\1", 14), "", {"FILE is not a text of settings and is ignored"}},
        {"too large for settings", std::string(70000, '#'), "", {"FILE is not a text of settings and is ignored"}},
    };
    for (const Case& c : cases) {
        writeSettings(c.contents);
        Settings settings = readSettings();
        EXPECT_EQ(settings.path, settingsFile()) << c.what;
        EXPECT_EQ(settings.language, c.language) << c.what;
        // Whole lists are compared, so a missing, extra or misplaced problem fails too.
        EXPECT_EQ(toldInEnglish(settings), c.problems) << c.what;
    }
}

TEST_F(SettingsTest, AbsentFileIsNoProblemAndAnUnreadableOneIsPassedOver) {
    Settings absent = readSettings();
    EXPECT_TRUE(absent.language.empty());
    EXPECT_TRUE(absent.problems.empty());

    // This must follow the first reading, as the path exists from here on.
    fs::create_directories(settingsFile());  // a folder in the file's place cannot be read
    Settings unreadable = readSettings();
    EXPECT_TRUE(unreadable.language.empty());
    // An assertion that stops the test, because the next line indexes the first problem.
    ASSERT_EQ(unreadable.problems.size(), 1u);
    // No language is chosen in this test, so the message is expected in Danish.
    EXPECT_EQ(terminalText(unreadable.problems[0]),
              settingsFile() + " kan ikke læses (Path/File access error) og springes over");
}

TEST_F(SettingsTest, WithoutXdgConfigHomeTheFileIsInTheHomeFolder) {
    const char* home = std::getenv("HOME");
    // Copied into a string, because the setenv below may overwrite what getenv pointed to.
    std::string oldHome = home ? home : "";
    ::setenv("HOME", folder.c_str(), 1);
    for (const char* config : {"", "relative/config"}) {
        ::setenv("XDG_CONFIG_HOME", config, 1);
        // The path is spelt out because settingsFile would build on the very value that is to be
        // disregarded here, an empty or a relative folder.
        EXPECT_EQ(readSettings().path, folder + "/.config/vorpel/vorpel.conf") << config;
    }
    ::setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(SettingsTest, OptionOverridesTheFileAndAnUnknownLanguageIsNotUnderstood) {
    struct Case {
        const char* what;
        std::optional<std::string> option;
        std::string fileLanguage;  // empty: no file
        bool understood;
        std::string language;  // the one chosen
        std::string message;   // FILE for the settings file's path
    };
    const Case cases[] = {
        {"neither", std::nullopt, "", true, "da", ""},
        {"the file", std::nullopt, "en", true, "en", ""},
        {"the option over the file", "da", "en", true, "da", ""},
        {"the option over an unknown language in the file", "en", "xx", true, "en", ""},
        {"an unknown option", "xx", "en", false, "da", "ukendt sprog xx; der er da, en"},
        {"an unknown language in the file", std::nullopt, "xx", false, "da",
         "FILE, linje 1: ukendt sprog xx; der er da, en"},
    };
    for (const Case& c : cases) {
        // A file left by the case before would otherwise be read by a case that wants none.
        fs::remove_all(fs::path(settingsFile()).parent_path());
        if (!c.fileLanguage.empty()) writeSettings("language=" + c.fileLanguage + "\n");
        // The language chosen outlives a case: the fourth ends in English, and the fifth, with its
        // unknown option, expects Danish.
        chooseLanguage(languages().front());
        StartLanguage start = startInLanguage(c.option, readSettings());
        EXPECT_EQ(start.understood, c.understood) << c.what;
        // Set only when a given option is what was not understood: true for the option xx, false
        // for xx in the file and for every language that is understood.
        EXPECT_EQ(start.fromOption, !c.understood && c.option.has_value()) << c.what;
        EXPECT_EQ(chosenLanguage().code, c.language) << c.what;
        std::string told = start.messages.empty() ? "" : start.messages.back();
        // Only a complaint about the file carries its path, so the search may find nothing, unlike
        // in toldInEnglish.
        if (told.find(settingsFile()) != std::string::npos)
            told.replace(told.find(settingsFile()), settingsFile().size(), "FILE");
        EXPECT_EQ(told, c.message) << c.what;
    }
}

TEST_F(SettingsTest, TheSystemsLanguageDoesNotChooseOne) {
    // The optional keeps a variable that was unset apart from one that was empty, so the last line
    // can unset it again.
    std::vector<std::pair<const char*, std::optional<std::string>>> before;
    for (const char* name : {"LANG", "LC_ALL", "LANGUAGE"}) {
        const char* value = std::getenv(name);
        before.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::setenv(name, "en_GB.UTF-8", 1);
    }
    StartLanguage start = startInLanguage(std::nullopt, readSettings());
    EXPECT_TRUE(start.understood);
    EXPECT_EQ(chosenLanguage().code, "da");
    for (const auto& [name, value] : before) value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
}

TEST_F(SettingsTest, FpsGivesTheEditorsPlaybackRate) {
    struct Case {
        std::string contents;
        // 0 where no line gave a valid rate.
        int rate;
        std::vector<std::string> problems;  // in English
    };
    // A refused line leaves the earlier rate standing: 5 survives fps=99. A fraction is refused
    // rather than cut, so 8.5 gives 0 and not 8.
    const Case cases[] = {
        {"fps=12\n", 12, {}},
        {"language=en\n  fps = 3  \r\n", 3, {}},
        {"#fps=9\n", 0, {}},
        {"fps=5\nfps=99\n", 5, {"FILE, line 2: fps takes a whole number from 1 to 50, not '99'; the line is ignored"}},
        {"fps=8.5\n", 0, {"FILE, line 1: fps takes a whole number from 1 to 50, not '8.5'; the line is ignored"}},
    };
    for (const Case& c : cases) {
        writeSettings(c.contents);
        Settings settings = readSettings();
        EXPECT_EQ(settings.framesPerSecond, c.rate) << c.contents;
        EXPECT_EQ(toldInEnglish(settings), c.problems) << c.contents;
    }
}
