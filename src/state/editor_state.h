// SPDX-License-Identifier: MIT
// The one editor state every part of the program reads and writes, and the types it holds.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "core/block_image.h"
#include "core/icon_sheet.h"
#include "core/palette_table.h"
#include "core/picture.h"
#include "core/picture_formats.h"
#include "platform/session.h"

// Menu titles (row 0) and items (rows 1..7) of the three menus, each text exactly 10 characters.
using MenuTable = std::array<std::array<std::string, 8>, 3>;

// Names listed by the file chooser, each cut or padded to 12 characters.
struct FileList {
    std::array<std::string, 300> names;  // as the chooser shows them
    std::array<std::string, 300> paths;  // the folder's own name of each listed file
};

// A switch of the state: 'T' set, 'F' clear.
using Flag = char;

// The work: what a save writes and undo puts back. The painting tools, the picture operations,
// New and the open commands write it; undo (editor/undo.h) keeps copies of it.
struct WorkState {
    Picture picture;          // the picture being edited, W x H cells
    PaletteTable palette{};   // the editor's copy of the colour registers
    std::string fileName;     // the picture's name, exactly 8 characters
    Flag modifiedFlag = 'F';  // 'T' once the work differs from what a file holds
    // The file of the current folder the work was last opened from or saved to, as the folder
    // names it; its extension tells its kind, and the frames of its series are found by it
    // (editor/frame_series.h). Empty for a picture of no file.
    std::string file;
};

// The work as undo keeps it, with the versions that tell whether a file holds it.
struct UndoSnapshot {
    WorkState work;
    long version = 0;    // which state of the work this is
    long cleanThen = 0;  // the history's cleanVersion when the snapshot was taken
};

// The undo history (editor/undo.h): the work before each step that can be undone, oldest first,
// and the work each undo took away, latest last, for redo.
struct UndoHistory {
    std::deque<UndoSnapshot> undoSteps;   // at most 100; the oldest goes first
    std::vector<UndoSnapshot> redoSteps;  // dropped by the next new step
    UndoSnapshot before;                  // the work as the open change found it
    bool changeOpen = false;              // an action is changing the work
    bool strokeOpen = false;              // the open change is a pencil stroke, whole after each cell
    bool savedInChange = false;           // a file took or gave the work during the open change
    long version = 0;                     // of the current work; each step gets a new one
    long lastVersion = 0;                 // the latest handed out
    long cleanVersion = 0;                // the work a file holds: after New, an open or a save
    long edits = 0;                       // counts every change of the work, strokes' cells included
};

// What the screen still has to tell of the recovery file: that it cannot be written, or that it
// is written again after that was told.
enum class RecoveryNotice { none, notWritten, writtenAgain };

// The recovery file's bookkeeping (app/recovery.h).
struct RecoveryRecord {
    std::string folder;       // the working folder's absolute path, whose key names the file
    std::string key;          // the folder's part of the file names
    std::string stateFolder;  // where the recovery files are; empty while there is none
    std::string path;         // this editor's recovery file; empty while there is no state folder
    std::vector<std::string>
        formerPaths;             // to go once it is on disk: its files under earlier working folders, a restored one
    ProcessIdentity writer;      // this process, as the file names its writer
    bool written = false;        // a file was handed to be written: it is, or soon will be, on disk
    long writtenEdits = -1;      // the history's edits the file holds
    double lastWrite = -1e9;     // the clock's seconds at the last write
    double now = 0;              // the clock's seconds at the last poll
    double folderLooked = -1e9;  // the clock's seconds when the working folder was last looked at
    std::string failure;         // why the file cannot be written, as the screen says it; empty while it can
    RecoveryNotice notice = RecoveryNotice::none;
};

// The pencil's stroke while the left button stays down on the canvas or on the tiled copies: the
// cell of its last pass, and for the pixel-perfect pencil (editor/pixel_perfect.cpp) the cells it
// went through last and the picture as it found them.
struct PencilStroke {
    bool held = false;                    // the button is down and the stroke has painted a cell
    bool onTiles = false;                 // on the tiled copies, where the cell is counted across all of them
    int x = 0, y = 0;                     // that cell
    std::vector<CellPosition> lastCells;  // the stroke's latest cells in order, at most three
    Picture before;                       // the picture when the stroke began
};

// A line of the pencil or an ellipse of the rectangle tools while the button drags it
// (editor/shape_tools.cpp): shown on the canvas only, painted at the release.
struct ShapeDrag {
    bool line = false;                // the pencil drags a line from `from` (Shift at the press)
    bool ellipse = false;             // the rectangle tools' drag is an ellipse (Shift at the press)
    CellPosition from;                // the line's first end, the cell of the press
    CellPosition to;                  // the cell the shape was last shown to
    std::vector<CellPosition> shown;  // the cells the canvas shows the shape on
};

// A range of palette entries marked on the strip, both ends included, for the palette edits and
// the shading ink (editor/palette_range.cpp).
struct PaletteRange {
    bool marked = false;
    int low = 0, high = 0;  // low <= high
};

// The shading ink's stroke: which way it moves the cells, and the cells it has moved already,
// x + 100 y, each once a stroke.
struct ShadingStroke {
    bool towardsLow = false;  // Ctrl was held at the stroke's press
    std::bitset<10000> moved;
};

// What the canvas tools paint with and the rectangle they drag: the tool and colour chosen on the
// editor screen (editor/screen.cpp), the rest the tools' own (editor/mouse_tools.cpp).
struct PaintState {
    int currentTool = 0;       // the chosen row of the tool table (editor/tool_table.h)
    int currentColour = 0;     // the colour the tools paint with
    int previousColour = 0;    // the colour before the last change of the current one
    Flag dragActive = 'F';     // a rectangle is being dragged from (selX1, selY1)
    Flag areaSelected = 'F';   // the rectangle (selX1, selY1)-(selX2, selY2) selects its inside
    int selX1 = 0, selY1 = 0;  // the first corner of the rectangle
    int selX2 = 0, selY2 = 0;  // the second corner, where the drag was released
    int lastCellX = 0;         // the cell the pointer was last shown over
    int lastCellY = 0;
    PencilStroke pencilStroke;  // the stroke the pencil is drawing
    ShapeDrag shape;            // the line or ellipse being dragged
    PaletteRange paletteRange;  // the entries marked on the palette strip
    ShadingStroke shadingStroke;  // the shading ink's stroke, while the pencil draws with it
};

// The editing modes the letter keys of the main loop switch (app/main_loop.cpp); each is shown
// by its mark beside the tiling button while it is on (editor/mode_marks.cpp).
struct ModeState {
    bool pixelPerfect = false;  // P: the pencil takes back the corner cell of an L
    bool mirrorAcross = false;  // H: painting also paints the cell mirrored across the vertical middle
    bool mirrorDown = false;    // V: and across the horizontal middle
    bool shadingInk = false;    // I: the pencil moves cells along the marked palette range
    bool onionSkin = false;     // O: the previous frame shows through the empty cells
    bool gridOn = false;        // G: lines between the cells when they are large enough
    bool zoomOn = false;        // Z: the canvas shows a part of a large picture, enlarged
};

// The numbered frames of the picture's series (editor/frame_series.h): the previous frame, which
// the onion skin shows through the empty cells (editor/onion_skin.cpp), and the rate at which A
// plays them (editor/playback.cpp), from the command line or the settings file.
struct FrameState {
    PictureCells onionFrame;      // the previous frame's cells; none while the onion is off or it has none
    PaletteTable onionPalette{};  // the palette those cells are in
    // The entries of the palette that show the frame's, and the palette they were found for: a
    // cell drawn while the palette stays as it is needs no search of the palette.
    std::array<std::uint8_t, 256> onionEntries{};
    PaletteTable onionEntriesFor{};
    int framesPerSecond = 8;  // playback's rate, 1..50
};

// The outline of the zoomed view over the 1:1 preview (editor/preview_outline.cpp). It is drawn
// over the preview's pixels, which it keeps beneath it, so that whatever takes the preview (the
// tiled copies, a save) can put them back first.
struct PreviewOutline {
    bool shown = false;  // on the screen now
    int x1 = 0, y1 = 0;  // its corner pixels, both on it
    int x2 = 0, y2 = 0;
    std::vector<std::uint8_t> under;  // the pixels beneath it: the top row, the bottom row, then
                                      // the left and the right column between them
};

// The editor screen's layout, set by each build of it (editor/screen.cpp, editor/tiling.cpp),
// and the images and texts it shows, filled once at start-up (app/start_up.cpp).
struct ScreenState {
    int cellSize = 0;       // pixels of a cell's side on the canvas
    int canvasOriginX = 0;  // the canvas's top-left pixel
    int canvasOriginY = 0;
    Flag tilingOn = 'F';      // the tiled copies beside the 1:1 preview are shown
    int tileCountX = 0;       // whole copies of the picture across the tiled preview
    int tileCountY = 0;       // and down it
    IconSheet icons;          // the tool icons and buttons, loaded once at start-up
    MenuTable menuTable;      // the menus' texts, filled from the command table at start-up
    std::string versionText;  // the version shown on the menu bar and at the exit

    // The part of the picture the canvas shows: the whole picture, or while zoomed (Z) at most
    // 30 × 30 cells of it from the cell (viewX, viewY), which the arrow keys move
    // (editor/zoom.cpp).
    int viewX = 0, viewY = 0;           // the picture's cell at the canvas's top-left
    int viewWidth = 0, viewHeight = 0;  // the cells the canvas shows across and down
    PreviewOutline previewOutline;      // the zoomed view's place, outlined over the 1:1 preview
    int coordinatesX = 0;               // the numbers the coordinate display shows
    int coordinatesY = 0;
};

// Buffers filled and used up within one command or one redraw: the picture operations', the
// tiled preview's, the BSV loader's and the file chooser's.
struct ScratchState {
    Picture workPicture;      // the picture operations' copy (the lifted block of move)
    BlockImage previewBlock;  // up to 100 x 100 pixels: the tiled preview, the BSV loader, the chooser
    FileList fileList;        // the chooser's listing (files/chooser.cpp)
};

// The one state, nested by concern (state.work.picture, state.paint.currentTool); each record
// says above which part of the program writes it.
struct EditorState {
    WorkState work;           // the picture, its palette and name
    UndoHistory undoHistory;  // undo and redo (editor/undo.h)
    RecoveryRecord recovery;  // the recovery file's bookkeeping (app/recovery.h)
    PaintState paint;         // the tool, the colour, the rectangle
    ModeState modes;          // the editing modes switched by letter keys
    FrameState frames;        // the onion skin's frame and playback's rate
    ScreenState screen;       // the editor screen's layout, icons and texts
    ScratchState scratch;     // the commands' buffers
};

extern EditorState state;

// A name cut or padded with blanks to 8 characters, as the state keeps the file name.
std::string fixedFileName(std::string_view name);
