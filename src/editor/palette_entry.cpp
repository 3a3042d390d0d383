// Changing one palette entry's red, green and blue.
#include "editor/palette_entry.h"

// FIXME: the palette entry dialogue is still to come.
void editPaletteEntry(int) {}
