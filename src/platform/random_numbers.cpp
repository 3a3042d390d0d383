// SPDX-License-Identifier: MIT
// Random numbers from a generator that is never seeded, so every run draws the same ones.
#include <cstdint>
#include <random>

#include "platform/backend.h"
#include "platform/display.h"

namespace {
std::minstd_rand randomSource;  // never seeded, as on the machine the program was made for
}

void resetRandomNumbers() { randomSource = std::minstd_rand{}; }

float randomUnit() {
    // 24 random bits make every float in [0, 1) with 2^-24 steps, and never 1.
    std::uint32_t bits = (randomSource() - randomSource.min()) & 0xFFFFFF;
    return static_cast<float>(bits) / 16777216.0f;
}
