// SPDX-License-Identifier: MIT
// Memory-image files (a 7-byte header, then a run of saved bytes) and the icon sheet.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Writes count bytes behind the header 0xFD, segment, offset, count, replacing the file.
void saveMemoryImage(std::string_view name, std::span<const std::uint8_t> bytes, std::uint32_t sourceAddress);
// Copies the data bytes of the file at an operating-system path to the start of the destination.
// A file shorter than its length field, or one whose data would not fit the destination, ends
// the program with "Bad file mode".
void loadMemoryImage(const std::string& path, std::span<std::uint8_t> destination);
// Loads "array.bar" into the icon sheet.
void loadIconSheet();
