// SPDX-License-Identifier: MIT
// The converter program itself on a terminal: a picture never goes to a terminal as its standard
// output, and a terminal as its standard input keeps none from going to a file.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>

#include "convert/convert_test_support.h"

namespace {

struct Ended {
    int status = -1;
    std::string shown;  // what the terminal got
};

// Runs the converter on a terminal of its own: its standard input, output and error there, or
// its standard output in a file when one is named.
Ended runOnTerminal(const std::vector<std::string>& words, const std::string& outputFile = "") {
    int terminal = -1;
    pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid < 0) return {};
    if (pid == 0) {
        if (!outputFile.empty()) {
            int file = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (file < 0 || ::dup2(file, STDOUT_FILENO) < 0) _exit(127);
            ::close(file);
        }
        // In English, whatever the language the converter would take by itself.
        std::vector<char*> arguments{const_cast<char*>(VORPEL_CONVERT_PROGRAM), const_cast<char*>("--language"),
                                     const_cast<char*>("en")};
        for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
        arguments.push_back(nullptr);
        ::execv(VORPEL_CONVERT_PROGRAM, arguments.data());
        _exit(127);
    }
    Ended ended;
    char buffer[4096];
    ssize_t got;
    // The terminal reads as ended (EIO) once the program and its descriptors are gone.
    while ((got = ::read(terminal, buffer, sizeof buffer)) > 0)
        ended.shown.append(buffer, static_cast<std::size_t>(got));
    ::close(terminal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ended;
}

}  // namespace

using ConverterOnATerminal = ConvertTest;

TEST_F(ConverterOnATerminal, SendsAPictureToAFileWhateverTheInputButNeverToTheTerminal) {
    writeBytes("a.BIN", binFileBytes(patternPalette(), patternPicture(3, 2)));
    Ended toFile = runOnTerminal({"to-png", "a.BIN", "-o", "-"}, "out.png");
    EXPECT_EQ(toFile.status, 0) << toFile.shown;
    Bytes png = readBytes("out.png");
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(png.size(), signature.size());
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));

    Ended toTerminal = runOnTerminal({"to-png", "a.BIN", "-o", "-"});
    EXPECT_NE(toTerminal.status, 0);
    EXPECT_NE(toTerminal.shown.find("standard output is a terminal"), std::string::npos) << toTerminal.shown;
    EXPECT_EQ(toTerminal.shown.find("PNG"), std::string::npos) << "picture bytes reached the terminal";
}
