// SPDX-License-Identifier: MIT
// The palette entries that stand out over the picture's colours, for what the editor draws over
// its cells: the grid's lines and the zoomed view's outline.
#pragma once

// The palette's darkest and lightest entries, by their brightness; the lowest index of a tie.
struct ContrastColours {
    int darkest;
    int lightest;
};
ContrastColours contrastColours();

// The darkest entry over a light colour, the lightest over a dark one; the palette's two found
// once for many colours, or anew.
int standOutColour(int colour, const ContrastColours& colours);
int standOutColour(int colour);
