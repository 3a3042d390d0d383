// SPDX-License-Identifier: MIT
// The range of palette entries marked on the strip: Shift and a click mark it from the current
// colour to the clicked entry; a plain click on the strip, a palette load and Escape clear it.
#pragma once

// Marks the entries from the current colour to an entry, both included, in either order.
void markPaletteRange(int entry);
// Takes the range's marks off the strip; nothing when no range is marked.
void clearPaletteRange();
// Says that a palette range must be marked first, for the edits and the ink that need one.
void sayNoPaletteRange();
