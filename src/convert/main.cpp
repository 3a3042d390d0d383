// SPDX-License-Identifier: MIT
// vorpel-convert: the command-line converter between the editor's files, PNG and palette formats.
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "convert/convert_commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    ConvertIo io{std::cout, std::cerr, &std::cin, ::isatty(STDOUT_FILENO) == 1};
    // Standard input read from a file makes that file one of the inputs, which no output replaces.
    struct stat in {};
    if (::fstat(STDIN_FILENO, &in) == 0 && S_ISREG(in.st_mode))
        io.inFile = FileIdentity{static_cast<std::uint64_t>(in.st_dev), static_cast<std::uint64_t>(in.st_ino)};
    return runConvert(words, io);
}
