// SPDX-License-Identifier: MIT
// The tone, which the back end sounds.
#include "platform/backend.h"
#include "platform/display.h"

void playTone(int frequency, int ticks) { backendPlayTone(frequency, ticks); }
