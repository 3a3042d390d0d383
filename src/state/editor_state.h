// The one editor state every part of the program reads and writes, and the types it holds.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "core/block_image.h"
#include "core/icon_sheet.h"
#include "core/palette_table.h"
#include "core/picture.h"

// Menu titles (row 0) and items (rows 1..7) of the three menus, each text exactly 10 characters.
using MenuTable = std::array<std::array<std::string, 8>, 3>;

// Names listed by the file chooser, each cut or padded to 12 characters.
struct FileList {
    std::array<std::string, 300> names;
    std::array<std::string, 300> paths;  // the folder's own name of each listed file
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

// The recovery file's bookkeeping (app/recovery.h).
struct RecoveryRecord {
    std::string folder;       // the working folder's absolute path
    std::string key;          // the folder's part of the file names
    std::string path;         // this editor's recovery file; empty while there is no state folder
    bool written = false;     // the file is on disk
    long writtenEdits = -1;   // the history's edits the file holds
    double lastWrite = -1e9;  // the clock's seconds at the last write
    double now = 0;           // the clock's seconds at the last poll
};

// The pencil's stroke while the left button stays down on the canvas: the cell of its last pass.
struct PencilStroke {
    bool held = false;
    int x = 0, y = 0;
};

struct EditorState {
    Picture picture;
    Picture workPicture;
    PaletteTable palette{};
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
    PencilStroke pencilStroke;
    std::string fileName;  // exactly 8 characters
    Flag tilingOn = 'F';
    int tileCountX = 0;
    int tileCountY = 0;
    BlockImage previewBlock;
    IconSheet icons;
    MenuTable menuTable;
    FileList fileList;
    std::string versionText;
    UndoHistory undoHistory;
    RecoveryRecord recovery;
};

extern EditorState state;

// A name cut or padded with blanks to 8 characters, as the state keeps the file name.
std::string fixedFileName(std::string_view name);
