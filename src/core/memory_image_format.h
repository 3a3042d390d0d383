// SPDX-License-Identifier: MIT
// The bytes of a memory-image file: the 7-byte header (0xFD, segment, offset, length) and data.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The whole file for a run of bytes saved from a source address.
std::vector<std::uint8_t> memoryImageBytes(std::span<const std::uint8_t> data, std::uint32_t sourceAddress);

// The length field of a file's header, or -1 when the file is shorter than its header.
long memoryImageLength(std::span<const std::uint8_t> file);

// Copies a file's data bytes to the start of the destination; false when they would not fit the
// destination (nothing is copied) or the file holds fewer than its length field says (the bytes
// it holds are copied).
bool copyMemoryImage(std::span<const std::uint8_t> file, std::span<std::uint8_t> destination);
