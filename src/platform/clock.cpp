// SPDX-License-Identifier: MIT
// The clock as the program reads it: seconds since midnight, in single precision.
#include "platform/backend.h"
#include "platform/display.h"

float clockSeconds() {
    pollPlatform();
    backendClockWatched();
    return static_cast<float>(backendSeconds());
}

float secondsSince(float start) {
    float elapsed = clockSeconds() - start;
    // The clock falls back to 0 at midnight; without this a wait begun before it would never end.
    return elapsed < 0 ? elapsed + 86400.0f : elapsed;
}
