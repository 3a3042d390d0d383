// The commands of the three drop-down menus, reached from the menus and the function keys.
#include "app/dispatch.h"

#include <string>

#include "app/quit.h"
#include "core/codepage.h"
#include "editor/screen.h"
#include "editor/undo.h"
#include "files/bin.h"
#include "files/bsv.h"
#include "ops/crop.h"
#include "ops/mirror.h"
#include "ops/move.h"
#include "ops/resize.h"
#include "ops/soften.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/menu.h"
#include "ui/text_entry.h"
#include "ui/yes_no.h"

void finishCommand() {
    showPointer();
    setPointerRange(0, 0, 638, 198);
    waitButtonsReleased();
}

// Shows the pointer on the whole screen before a question is asked.
static void freePointer() {
    showPointer();
    setPointerRange(0, 0, 638, 198);
}

static void newPicture() {
    freePointer();
    if (state.modifiedFlag == 'T' && askYesNo(cp865("Ny tegning uden at gemme?")) == 0) return;
    hidePointer();
    for (int x = 0; x < state.picture.width; ++x)
        for (int y = 0; y < state.picture.height; ++y) state.picture.at(x, y) = 0;
    drawAllCells();
    state.modifiedFlag = 'F';
    noteWorkSaved();
    finishCommand();
}

static void openPicture(void (*open)()) {
    freePointer();
    if (state.modifiedFlag == 'T' && askYesNo(cp865("Åben uden at gemme nuværende?")) != 1) return;
    open();
    finishCommand();
}

// The file name without its trailing blanks, offered as the default name of a save.
static std::string defaultSaveName() {
    std::string name = state.fileName;
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

static void savePicture(std::string_view prompt, void (*save)(const std::string& name)) {
    std::string name = enterText(prompt, "TEKST", defaultSaveName());
    if (!name.empty()) save(name);
    finishCommand();
}

static void quit() {
    freePointer();
    if (askYesNo(cp865("Vil du slutte?")) == 0) return;
    leaveToText();
}

// Crop and move act on the selected area only.
static void onSelection(void (*operation)()) {
    if (state.areaSelected == 'T') {
        operation();
    } else {
        showMessage(cp865("Vælg et område først!"), "", 33, 2);
    }
    finishCommand();
}

static void fileCommand(int item) {
    switch (item) {
        case 0: newPicture(); return;
        case 1: openPicture(openBsv); return;
        case 2: openPicture(openBin); return;
        case 3: savePicture(cp865("Hvad skal BSV-filen hedde?"), saveBsv); return;
        case 4: savePicture(cp865("Hvad skal BIN-filen hedde?"), saveBin); return;
        case 5: savePicture(cp865("Hvad skal MSK-filen hedde?"), saveMask); return;
        case 6: quit(); return;
    }
}

static void editCommand(int item) {
    switch (item) {
        case 0: onSelection(cropToSelection); return;
        case 1: mirrorPicture(); break;
        case 2: onSelection(moveSelection); return;
        case 3: softenPicture(); break;
    }
    finishCommand();
}

static void sizeCommand(int item) {
    static constexpr int sides[] = {10, 20, 50, 75, 100};
    if (item < 5) {
        resizePicture(sides[item], sides[item]);
    } else if (!resizeToTypedSize()) {
        freePointer();  // giving up leaves the buttons as they are
        return;
    }
    finishCommand();
}

// Every command is one action for undo: those that change the picture (New, the opens, the
// operations, the resizes) make a step, and the rest, a cancelled one included, leave the picture
// as it was and make none.
void dispatchCommand(int menu, int item) {
    beginPictureChange();
    switch (menu) {
        case 0: fileCommand(item); break;
        case 1: editCommand(item); break;
        case 2: sizeCommand(item); break;
    }
    endPictureChange();
}

void runMenu(int m) {
    static constexpr int itemCounts[3] = {7, 4, 6};
    std::span<const std::string> items(state.menuTable[m].data() + 1, itemCounts[m]);
    int item = openMenu(m, items);
    if (item >= 0) dispatchCommand(m, item);
    finishCommand();
}
