// SPDX-License-Identifier: MIT
// The program's file names as the operating system takes them, and the messages of its failures.
#pragma once

#include <string>
#include <string_view>

// A file name as the operating system takes it: the program's code page 865 text as UTF-8.
std::string osFileName(std::string_view name);

// The failure message for an errno value ("File not found", "Disk full", ...).
std::string failureMessage(int error);
