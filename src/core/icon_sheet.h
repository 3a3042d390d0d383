// SPDX-License-Identifier: MIT
// The icon sheet: the tool icons and the buttons of the editor screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The data bytes of the icon sheet: 17 blocks of 20 × 20 pixels in 404-byte slots.
struct IconSheet {
    static constexpr std::size_t slotSize = 404;
    std::array<std::uint8_t, 15302> store{};

    std::span<const std::uint8_t> icon(int k) const { return std::span(store).subspan(k * slotSize, slotSize); }
};

// The icons by slot number.
enum Icon : int {
    iconButton = 12,
    iconButtonPressed = 13,
    iconTilingOff = 14,
    iconTilingOn = 15,
    iconPaletteLoad = 16,
};
