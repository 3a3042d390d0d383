// SPDX-License-Identifier: MIT
// Memory-image files (a 7-byte header, then a run of saved bytes) and the icon sheet.
#include "files/memory_image.h"

#include "core/memory_image_format.h"
#include "platform/display.h"
#include "platform/file_access.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "state/editor_state.h"

void saveMemoryImage(std::string_view name, std::span<const std::uint8_t> bytes, std::uint32_t sourceAddress) {
    std::string failure = replaceFile(osFileName(name), memoryImageBytes(bytes, sourceAddress), false);
    if (!failure.empty()) fatalFailure(failure);
}

void loadMemoryImage(const std::string& path, std::span<std::uint8_t> destination) {
    FileBytes file = readFileStart(path, 7 + destination.size());
    if (!file.failure.empty()) fatalFailure(file.failure);
    // A length beyond the destination's room is refused rather than written past its end.
    if (!copyMemoryImage(file.bytes, destination)) fatalFailure(text(TextKey::badFileMode));
}

void loadIconSheet() { loadMemoryImage(dataFilePath("array.bar"), state.screen.icons.store); }
