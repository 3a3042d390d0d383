// SPDX-License-Identifier: MIT
// Changing one palette entry's red, green and blue.
#pragma once

// Asks for new red, green and blue values of palette entry i and sets them when all are valid.
void editPaletteEntry(int i);
