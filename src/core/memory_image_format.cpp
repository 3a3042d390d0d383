// SPDX-License-Identifier: MIT
// The bytes of a memory-image file: the 7-byte header (0xFD, segment, offset, length) and data.
#include "core/memory_image_format.h"

#include <algorithm>

std::vector<std::uint8_t> memoryImageBytes(std::span<const std::uint8_t> data, std::uint32_t sourceAddress) {
    auto count = static_cast<std::uint16_t>(data.size());
    auto segment = static_cast<std::uint16_t>(sourceAddress >> 16);
    auto offset = static_cast<std::uint16_t>(sourceAddress);
    std::vector<std::uint8_t> file(7 + static_cast<std::size_t>(count));
    file[0] = 0xFD;
    file[1] = static_cast<std::uint8_t>(segment);
    file[2] = static_cast<std::uint8_t>(segment >> 8);
    file[3] = static_cast<std::uint8_t>(offset);
    file[4] = static_cast<std::uint8_t>(offset >> 8);
    file[5] = static_cast<std::uint8_t>(count);
    file[6] = static_cast<std::uint8_t>(count >> 8);
    std::copy_n(data.begin(), count, file.begin() + 7);
    return file;
}

long memoryImageLength(std::span<const std::uint8_t> file) {
    if (file.size() < 7) return -1;
    return file[5] | file[6] << 8;
}

bool copyMemoryImage(std::span<const std::uint8_t> file, std::span<std::uint8_t> destination) {
    long length = memoryImageLength(file);
    if (length < 0 || static_cast<std::size_t>(length) > destination.size()) return false;
    // A file that ends early gives what it holds before it is refused, as a read of it would.
    std::size_t present = std::min(file.size() - 7, static_cast<std::size_t>(length));
    std::copy_n(file.begin() + 7, present, destination.begin());
    return present == static_cast<std::size_t>(length);
}
