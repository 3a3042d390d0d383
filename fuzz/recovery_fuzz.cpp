// SPDX-License-Identifier: MIT
// Fuzzes reading a recovery file: whatever the bytes, the reader calls them foreign, damaged or
// read, and what it reads is a whole picture that writes back to the very same bytes.
#include "files/recovery_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    RecoveryFile file = readRecoveryFile(bytes);
    if (file.result != RecoveryRead::read) return 0;
    const RecoveryContents& c = file.contents;
    if (c.width < 1 || c.width > 100 || c.height < 1 || c.height > 100) fuzzFailure("a size no picture has");
    if (c.cells.size() != static_cast<std::size_t>(c.width) * c.height) fuzzFailure("cells missing or left over");
    if (c.modifiedFlag != 'T' && c.modifiedFlag != 'F') fuzzFailure("a flag neither T nor F");
    std::vector<std::uint8_t> again = recoveryFileBytes(c);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
        fuzzFailure("the contents read do not write back to the file");
    return 0;
}
