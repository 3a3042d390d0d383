// SPDX-License-Identifier: MIT
// The editor screen's places by name: the origins and rectangles the drawing uses, in screen
// pixels, and the rectangles a press acts in, in the mouse driver's units.
#pragma once

// A pixel of the 320 × 200 screen.
struct ScreenPoint {
    int x, y;
};

// A rectangle of the screen by its corner pixels, both inside it.
struct ScreenBox {
    int x1, y1, x2, y2;
};

// A rectangle in driver units (x twice the screen column) whose bounds lie outside it, as the
// press tests compare a reading.
struct PressBox {
    int xAbove, yAbove, xBelow, yBelow;

    constexpr bool contains(int mouseX, int mouseY) const {
        return xAbove < mouseX && mouseX < xBelow && yAbove < mouseY && mouseY < yBelow;
    }
};

// A range the mouse driver keeps the pointer in, in driver units, bounds included.
struct PointerBox {
    int xMin, yMin, xMax, yMax;
};

// The whole screen as the pointer may cover it.
inline constexpr PointerBox wholeScreenPointer{0, 0, 638, 198};

// --- The editor screen

// The menu bar: menu m's title, and the left edge of its drop-down box, start at this column.
inline constexpr int menuTitleSpacing = 65;
constexpr int menuLeft(int m) { return menuTitleSpacing * m + 10; }

// The 1:1 preview's top-left pixel; the tiled copies follow it to the right and down.
inline constexpr ScreenPoint previewOrigin{205, 25};
// The preview's frame without its outer bevel, cleared when tiling is switched off.
inline constexpr ScreenBox previewArea{200, 20, 310, 130};
// Inside the canvas's frame, around the canvas: what no cell covers there is background.
inline constexpr ScreenBox canvasFrameInside{12, 22, 168, 173};
// The palette strip: entry 0's box, the boxes' side and how many boxes a row holds.
inline constexpr ScreenPoint paletteStripOrigin{32, 180};
inline constexpr int paletteBoxSide = 4;
inline constexpr int paletteBoxesPerRow = 64;
// The tool column: the first tool's icon, and the rows between the icons.
inline constexpr ScreenPoint toolColumnOrigin{175, 20};
inline constexpr int toolRowHeight = 20;
// The two buttons' icons.
inline constexpr ScreenPoint paletteLoadButtonOrigin{293, 180};
inline constexpr ScreenPoint tilingButtonOrigin{200, 155};
// The marks of the editing modes, in a row right of the tiling button: the first mark's box,
// and the columns from one box to the next. A mark's box is 11 × 11 pixels.
inline constexpr ScreenPoint modeMarksOrigin{224, 158};
inline constexpr int modeMarkSpacing = 12;
// The window the tiled view shows over the canvas (Ctrl+Enter).
inline constexpr ScreenBox tiledWindow{109, 49, 210, 150};

// Where presses act.
inline constexpr PressBox paletteStripPress{62, 180, 576, 196};
inline constexpr PressBox paletteLoadButtonPress{585, 179, 617, 197};
inline constexpr PressBox tilingButtonPress{397, 154, 441, 175};
// The tool column's press area: its x bounds, and the row above the first tool.
inline constexpr int toolColumnPressLeft = 350, toolColumnPressRight = 390, toolColumnPressTop = 20;
