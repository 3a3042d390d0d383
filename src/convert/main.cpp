// SPDX-License-Identifier: MIT
// vorpel-convert: the command-line converter between the editor's files, PNG and palette formats.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "convert/convert_commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    return runConvert(words, ConvertIo{std::cout, std::cerr, &std::cin, ::isatty(STDOUT_FILENO) == 1});
}
