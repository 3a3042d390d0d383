// Opening files by the program's names, and the messages of file-system failures.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// A file name as the operating system takes it: the program's code page 865 text as UTF-8.
std::string osFileName(std::string_view name);

// Where one of the program's own data files is: the current folder when it holds the file,
// otherwise the installed data folder. The result is an operating-system path.
std::string dataFilePath(std::string_view name);

// The failure message for an errno value ("File not found", "Disk full", ...).
std::string failureMessage(int error);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens an operating-system path; a failure ends the program with its message.
OpenFile openForReading(const std::string& path);
// Opens for reading and writing, created when missing and not shortened.
OpenFile openForUpdate(const std::string& path);
// Opens for writing, replacing what the file held.
OpenFile openForWriting(const std::string& path);

// Reads up to count bytes; returns how many came. A read failure ends the program.
std::size_t readBytes(std::FILE* file, std::uint8_t* into, std::size_t count);
// Writes every byte or ends the program with the failure's message.
void writeBytes(std::FILE* file, const std::uint8_t* bytes, std::size_t count);
// Closes the file, ending the program when the data could not be written out.
void closeFile(OpenFile file);
// The file's length in bytes.
long fileLength(std::FILE* file);
