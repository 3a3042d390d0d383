// SPDX-License-Identifier: MIT
// The program: the command line, then everything happens from start-up on.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

int main(int argc, char** argv) {
    return runEditor(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
