// SPDX-License-Identifier: MIT
// Fuzzes the memory-image load: the first two input bytes give the destination's room, the rest is
// the file. The destination is a heap block of exactly that room, so a write past it is caught.
#include <cstring>
#include <memory>
#include <vector>

#include "core/memory_image_format.h"
#include "files/memory_image.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::size_t room = data[0] | data[1] << 8;
    std::span<const std::uint8_t> file(data + 2, size - 2);
    beginRun();
    writeInputFile("image.dat", file);

    auto destination = std::make_unique<std::uint8_t[]>(room);
    headless::Outcome outcome =
        headless::run([&] { loadMemoryImage("image.dat", std::span(destination.get(), room)); });
    if (outcome.ending != headless::Ending::returned &&
        !(outcome.ending == headless::Ending::failed && outcome.message == "Bad file mode"))
        fuzzFailure("the load ended otherwise than by returning or \"Bad file mode\": " + outcome.message);

    // The load from the file and the copy from its bytes take and refuse the same files.
    std::vector<std::uint8_t> copied(room);
    bool copiedWhole = copyMemoryImage(file, copied);
    if (copiedWhole != (outcome.ending == headless::Ending::returned))
        fuzzFailure("the load and the copy disagree on whether the file fits");
    if (!copiedWhole) return 0;

    long length = memoryImageLength(file);
    if (length < 0 || static_cast<std::size_t>(length) > room || 7 + static_cast<std::size_t>(length) > file.size())
        fuzzFailure("a file was taken whose length field does not fit it or the destination");
    if (length > 0 && (std::memcmp(destination.get(), file.data() + 7, length) != 0 ||
                       std::memcmp(copied.data(), file.data() + 7, length) != 0))
        fuzzFailure("the loaded bytes are not the file's data bytes");
    return 0;
}
