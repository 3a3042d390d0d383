// SPDX-License-Identifier: MIT
// The palette edits of the editor: marking a range on the strip, swapping an entry with the
// current colour, sorting and ramping the marked range, the shading ink and the used colours.
// Each edit is one undo step of the palette and the cells together.
#pragma once

// A left press on the palette strip: with Ctrl the entry swaps places with the current colour's,
// with Shift the range from the current colour to the entry is marked; a plain press clears the
// range and does what the tools do with it.
void pressOnPaletteStripWithKeys(int mouseX, int mouseY);
// S: sorts the marked range by lightness, the picture looking as before.
void sortPaletteRange();
// R: grades the marked range between its two ends.
void rampPaletteRange();
// I: the shading ink on or off.
void switchShadingInk();
// U: shows which entries the picture uses, and how many, until a key or a click.
void showUsedColours();
