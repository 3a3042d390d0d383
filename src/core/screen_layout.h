// SPDX-License-Identifier: MIT
// The screen's places by name: the origins and rectangles the editor screen, the menus, the
// dialogs and the file choosers draw in, in screen pixels, and the rectangles a press acts in,
// in the mouse driver's units. The drawing, the hit tests and the tests all use these names.
#pragma once

// A pixel of the 320 × 200 screen.
struct ScreenPoint {
    int x, y;
};

// A rectangle of the screen by its corner pixels, both inside it.
struct ScreenBox {
    int x1, y1, x2, y2;
};

// The box the given number of pixels inside another.
constexpr ScreenBox insetBox(const ScreenBox& box, int by) {
    return {box.x1 + by, box.y1 + by, box.x2 - by, box.y2 - by};
}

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

    bool operator==(const PointerBox&) const = default;
};

// A place of the pointer in driver units.
struct PointerPoint {
    int x, y;
};

// The whole screen as the pointer may cover it.
inline constexpr PointerBox wholeScreenPointer{0, 0, 638, 198};

// The range that keeps the pointer on a box of the screen.
constexpr PointerBox pointerRangeOver(const ScreenBox& box) { return {2 * box.x1, box.y1, 2 * box.x2, box.y2}; }

// --- The editor screen

// The menu bar: menu m's title, and the left edge of its drop-down box, start at this column.
inline constexpr int menuTitleSpacing = 65;
constexpr int menuLeft(int m) { return menuTitleSpacing * m + 10; }
// Where a press opens a menu: the bar left of the version text (readings are never below 0).
inline constexpr PressBox menuBarPress{-1, -1, 388, 11};

// Every canvas lies in this square of 150 × 150 pixels centred on (90, 98), inside the canvas
// frame's bevel.
inline constexpr ScreenBox canvasArea{15, 23, 164, 172};
// The zoomed view: a part of this many cells across and down of a larger picture, its top-left
// cell this many cells before the cell it is centred on.
inline constexpr int zoomedViewSide = 30;
inline constexpr int zoomedViewLead = 15;
// The grid's lines are drawn on cells of at least this many pixels.
inline constexpr int gridSmallestCell = 4;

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

// --- The drop-down menus

// What menu m saves under it and puts back: its title and room for 7 items.
constexpr ScreenBox menuSavedArea(int m) { return {menuLeft(m), 0, menuLeft(m) + 60, 85}; }
// Menu m's box with n items.
constexpr ScreenBox menuBox(int m, int n) { return {menuLeft(m), 12, menuLeft(m) + 60, 12 + 10 * n}; }
// Item i's text (its first glyph column one pixel to the right) and its highlight bar.
constexpr ScreenPoint menuItemText(int m, int i) { return {menuLeft(m), 10 * i + 14}; }
constexpr ScreenBox menuItemBar(int m, int i) { return {menuLeft(m) + 1, 10 * i + 13, menuLeft(m) + 59, 10 * i + 21}; }
// Where the pointer is put when menu m opens.
constexpr PointerPoint menuPointerStart(int m) { return {2 * (menuLeft(m) + 20), 14}; }
// The item under a pointer row inside a menu's box; division truncates toward zero, so row 12,
// the box's top, is item 0 too.
constexpr int menuItemAt(int mouseY) { return (mouseY - 13) / 10; }

// --- The dialogs

// The box of a yes/no question or of a text entry's prompt of that many characters, centred on
// column 160.
constexpr ScreenBox dialogBox(int length) {
    int x1 = (300 - 6 * length) / 2;
    return {x1, 50, x1 + 6 * length + 20, 100};
}
// A button of the yes/no dialog: its icon's top-left pixel, the top of its label, and where a
// press on it counts.
struct DialogButton {
    ScreenPoint icon;
    int labelY;
    PressBox press;
};
inline constexpr DialogButton yesButton{{130, 75}, 81, {260, 75, 298, 95}};
inline constexpr DialogButton noButton{{170, 75}, 81, {340, 75, 378, 95}};
// Where a label of that many characters starts on a button's 20 pixels: centred, a label of an
// odd count a pixel to the right ("Ja" at 4 pixels in, "Nej" at 2).
constexpr ScreenPoint buttonLabel(const DialogButton& button, int length) {
    return {button.icon.x + (20 - 6 * length) / 2 + length % 2, button.labelY};
}
// The text entry's field for a text of that many characters, centred on the screen.
constexpr ScreenBox textFieldBox(int length) {
    int w = 6 * length + 10, left = (320 - w) / 2;
    return {left, 80, left + w, 90};
}
// The message box for a longest line of that many characters, its shadow included.
constexpr ScreenBox messageBox(int longest) {
    int x1 = (320 - (6 * longest + 20)) / 2;
    return {x1, 70, x1 + 6 * longest + 20, 100};
}

// --- The file choosers

// A chooser's window and its list of five rows; row r lies 11 r pixels below row 0.
struct ChooserLayout {
    ScreenBox window;
    ScreenBox list;
    ScreenBox firstRow;
    ScreenPoint firstLabel;  // x -1: each label centred on the screen
};
inline constexpr int chooserRowHeight = 11;
constexpr ScreenBox chooserRow(const ChooserLayout& chooser, int r) {
    const ScreenBox& row = chooser.firstRow;
    return {row.x1, row.y1 + chooserRowHeight * r, row.x2, row.y2 + chooserRowHeight * r};
}
// The BSV chooser, with its preview beside the list, and the plain one for BIN and PAL files.
inline constexpr ChooserLayout pictureChooser{{60, 38, 259, 162}, {65, 53, 145, 109}, {66, 54, 144, 64}, {68, 55}};
inline constexpr ChooserLayout plainChooser{{100, 70, 219, 144}, {120, 85, 200, 141}, {121, 86, 199, 96}, {-1, 87}};
// The BSV chooser's title bar, its boxes for the height and the width (they share two rows), the
// box for its message, and the preview box with the centre of the picture shown in it.
inline constexpr ScreenBox chooserTitleBar{60, 38, 259, 49};
inline constexpr ScreenBox chooserHeightBox{110, 113, 145, 124};
inline constexpr ScreenBox chooserWidthBox{110, 123, 145, 134};
inline constexpr ScreenBox chooserMessageBox{65, 143, 145, 154};
inline constexpr ScreenBox chooserPreviewBox{150, 53, 251, 154};
inline constexpr ScreenPoint chooserPreviewCentre{201, 104};
