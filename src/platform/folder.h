// The current folder as the file commands see it: names compared without regard to case, whole
// files read and written, saves that never leave a half-written file, and the listing of a kind.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What reading a whole file gave: its bytes, or the failure's message.
struct FileBytes {
    std::vector<std::uint8_t> bytes;
    std::string failure;  // empty on success
};

// The names of one kind of file in the current folder, or the failure's message.
struct FolderListing {
    std::vector<std::string> names;  // code page 865, lower case, sorted without regard to case
    std::string failure;
};

// Whether a typed name names a file in the current folder: no "/" or "\", not "." or "..".
bool isPlainFileName(std::string_view name);

// The operating-system path of a name in the current folder: the existing file whose name
// differs from it only in case when there is one, else the name as UTF-8.
std::string folderPath(std::string_view name);

FileBytes readWholeFile(const std::string& path);

// Writes a file through a temporary file in its folder, flushed and renamed over the old one, so
// a failure leaves the old file as it was. With keepTail a longer old file keeps its bytes after
// the new ones. Returns the failure's message, empty on success.
std::string replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, bool keepTail);

// Deletes a file, read-only or not. Returns the failure's message, empty on success.
std::string deleteFile(const std::string& path);

// The files of the current folder whose extension is the kind word, without regard to case.
// Names the code page cannot show are left out.
FolderListing listFolder(std::string_view kind);
