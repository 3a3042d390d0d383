// Memory-image files (a 7-byte header, then a run of saved bytes) and the icon sheet.
#include "files/memory_image.h"

#include <array>

#include "app/editor_state.h"
#include "files/file_access.h"
#include "platform/display.h"

void saveMemoryImage(std::string_view name, std::span<const std::uint8_t> bytes, std::uint32_t sourceAddress) {
    auto count = static_cast<std::uint16_t>(bytes.size());
    auto segment = static_cast<std::uint16_t>(sourceAddress >> 16);
    auto offset = static_cast<std::uint16_t>(sourceAddress);
    std::array<std::uint8_t, 7> header = {
        0xFD,
        static_cast<std::uint8_t>(segment),
        static_cast<std::uint8_t>(segment >> 8),
        static_cast<std::uint8_t>(offset),
        static_cast<std::uint8_t>(offset >> 8),
        static_cast<std::uint8_t>(count),
        static_cast<std::uint8_t>(count >> 8),
    };
    OpenFile file = openForWriting(osFileName(name));
    writeBytes(file.get(), header.data(), header.size());
    writeBytes(file.get(), bytes.data(), count);
    closeFile(std::move(file));
}

void loadMemoryImageFrom(const std::string& path, std::span<std::uint8_t> destination) {
    OpenFile file = openForReading(path);
    std::array<std::uint8_t, 7> header{};
    std::size_t got = readBytes(file.get(), header.data(), header.size());
    std::size_t length = header[5] | header[6] << 8;
    // A length beyond the destination's room is refused rather than written past its end.
    if (got < header.size() || length > destination.size()) {
        file.reset();
        fatalFailure("Bad file mode");
    }
    got = readBytes(file.get(), destination.data(), length);
    file.reset();
    if (got < length) fatalFailure("Bad file mode");
}

void loadMemoryImage(std::string_view name, std::span<std::uint8_t> destination) {
    loadMemoryImageFrom(osFileName(name), destination);
}

void loadIconSheet() { loadMemoryImageFrom(dataFilePath("array.bar"), state.icons.store); }
