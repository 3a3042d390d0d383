// The program's file names as the operating system takes them, and the messages of its failures.
#pragma once

#include <string>
#include <string_view>

// A file name as the operating system takes it: the program's code page 865 text as UTF-8.
std::string osFileName(std::string_view name);

// Where one of the program's own data files is: the current folder when it holds the file,
// otherwise the installed data folder. The result is an operating-system path.
std::string dataFilePath(std::string_view name);

// The failure message for an errno value ("File not found", "Disk full", ...).
std::string failureMessage(int error);
