// SPDX-License-Identifier: MIT
// Fuzzes reading a recovery file: whatever the bytes, the reader calls them foreign, damaged or
// read, and what it reads is a whole picture that writes back to the very same bytes. Each input
// is read as it is, where the checksum stops nearly every change, and once more with its last
// four bytes made the checksum of the rest, so that every change reaches the reader behind it.
#include <zlib.h>

#include "files/recovery_file.h"
#include "fuzz_support.h"

namespace {

void checkRead(std::span<const std::uint8_t> bytes) {
    RecoveryFile file = readRecoveryFile(bytes);
    if (file.result != RecoveryRead::read) return;
    const RecoveryContents& c = file.contents;
    if (c.width < 1 || c.width > 100 || c.height < 1 || c.height > 100) fuzzFailure("a size no picture has");
    if (c.cells.size() != static_cast<std::size_t>(c.width) * c.height) fuzzFailure("cells missing or left over");
    if (c.modifiedFlag != 'T' && c.modifiedFlag != 'F') fuzzFailure("a flag neither T nor F");
    if (bytes.size() > recoveryLargestFile) fuzzFailure("read, though longer than any recovery file");
    std::vector<std::uint8_t> again = recoveryFileBytes(c);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
        fuzzFailure("the contents read do not write back to the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    checkRead(bytes);
    if (size < 4) return 0;
    std::vector<std::uint8_t> checked(bytes.begin(), bytes.end());
    uLong crc = crc32(0L, checked.data(), static_cast<uInt>(size - 4));
    for (std::size_t i = 0; i < 4; ++i) checked[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    checkRead(checked);
    return 0;
}
