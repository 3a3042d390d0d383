// The one editor state every part of the program reads and writes, and the types it holds.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/mouse.h"

// A grid of W × H cells of colour indices, stored with one spare column and row: cell (x, y) is
// at y × (W + 1) + x of (W + 1) × (H + 1) cells.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::int16_t> cells;

    std::int16_t& at(int x, int y) { return cells[y * (width + 1) + x]; }
    std::int16_t at(int x, int y) const { return cells[y * (width + 1) + x]; }
};

// Re-allocates the grid for a new size; every cell, the spare ones included, becomes 0.
void allocatePicture(Picture& picture, int width, int height);

// 256 entries of red, green and blue, each byte 3i, 3i + 1, 3i + 2; the editor's copy of the
// colour registers.
using PaletteTable = std::array<std::uint8_t, 768>;

// Six column bytes for each of the codes 33..172, in code order.
using FontTable = std::array<std::uint8_t, 840>;

// The data bytes of the icon sheet: 17 blocks of 20 × 20 pixels in 404-byte slots.
struct IconSheet {
    static constexpr std::size_t slotSize = 404;
    std::array<std::uint8_t, 15302> store{};

    std::span<const std::uint8_t> icon(int k) const { return std::span(store).subspan(k * slotSize, slotSize); }
};

// The icons by slot number.
enum Icon : int {
    iconButton = 12,
    iconButtonPressed = 13,
    iconTilingOff = 14,
    iconTilingOn = 15,
    iconPaletteLoad = 16,
};

// Menu titles (row 0) and items (rows 1..7) of the three menus, each text exactly 10 characters.
using MenuTable = std::array<std::array<std::string, 8>, 3>;

// Names listed by the file chooser, each cut or padded to 12 characters.
struct FileList {
    std::array<std::string, 300> names;
};

// A switch of the state: 'T' set, 'F' clear.
using Flag = char;

// Everything an action can change that the user sees or a save writes, as undo puts it back.
struct UndoSnapshot {
    Picture picture;
    PaletteTable palette{};
    std::string fileName;
    Flag modifiedFlag = 'F';
    long version = 0;    // which state of the work this is
    long cleanThen = 0;  // the history's cleanVersion when the snapshot was taken
};

// The undo history (editor/undo.h): the work before each step that can be undone, oldest first,
// and the work each undo took away, latest last, for redo.
struct UndoHistory {
    std::deque<UndoSnapshot> undoSteps;
    std::vector<UndoSnapshot> redoSteps;
    UndoSnapshot before;  // the work as the open change found it
    bool changeOpen = false;
    bool strokeOpen = false;  // the open change is a pencil stroke, whole after each cell
    bool savedInChange = false;
    long version = 0;       // of the current work; each step gets a new one
    long lastVersion = 0;   // the latest handed out
    long cleanVersion = 0;  // the work a file holds: after New, an open or a save
    long edits = 0;         // counts every change of the work, strokes' cells included
};

struct EditorState {
    Picture picture;
    Picture workPicture;
    PaletteTable palette{};
    MouseState mouse;
    int currentTool = 0;
    int currentColour = 0;
    int previousColour = 0;
    int cellSize = 0;
    int canvasOriginX = 0;
    int canvasOriginY = 0;
    Flag modifiedFlag = 'F';
    Flag areaSelected = 'F';
    Flag dragActive = 'F';
    int selX1 = 0, selY1 = 0, selX2 = 0, selY2 = 0;
    int lastCellX = 0, lastCellY = 0;
    std::string fileName;  // exactly 8 characters
    Flag tilingOn = 'F';
    int tileCountX = 0;
    int tileCountY = 0;
    BlockImage previewBlock;
    IconSheet icons;
    FontTable font{};
    std::array<int, 8> bitMasks{};
    std::array<int, 8> gradientColours{};
    MenuTable menuTable;
    FileList fileList;
    std::string versionText;
    UndoHistory undoHistory;
};

extern EditorState state;

// A name cut or padded with blanks to 8 characters, as the state keeps the file name.
std::string fixedFileName(std::string_view name);
