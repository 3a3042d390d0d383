// vorpel-convert: the command-line converter between the editor's files, PNG and palette formats.
#include <iostream>
#include <string>
#include <vector>

#include "convert/convert_commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    return runConvert(words, std::cout, std::cerr);
}
