// SPDX-License-Identifier: MIT
// The commands of the three drop-down menus, reached from the menus and the function keys.
#include "app/dispatch.h"

#include <string>

#include "app/move_command.h"
#include "app/picture_commands.h"
#include "app/quit.h"
#include "core/codepage.h"
#include "editor/preview_outline.h"
#include "editor/screen.h"
#include "editor/undo.h"
#include "files/bin.h"
#include "files/bsv.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/menu.h"
#include "ui/text_entry.h"
#include "ui/yes_no.h"

void finishCommand() {
    freePointer();
    waitButtonsReleased();
}

static void newPicture() {
    freePointer();
    if (state.work.modifiedFlag == 'T' && askYesNo(cp865("Ny tegning uden at gemme?")) == 0) return;
    hidePointer();
    for (int x = 0; x < state.work.picture.width; ++x)
        for (int y = 0; y < state.work.picture.height; ++y) state.work.picture.at(x, y) = 0;
    drawAllCells();
    state.work.modifiedFlag = 'F';
    noteWorkSaved();
    finishCommand();
}

static void openPicture(void (*open)()) {
    freePointer();
    if (state.work.modifiedFlag == 'T' && askYesNo(cp865("Åben uden at gemme nuværende?")) != 1) return;
    open();
    finishCommand();
}

// The file name without its trailing blanks, offered as the default name of a save.
static std::string defaultSaveName() {
    std::string name = state.work.fileName;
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
    if (state.paint.areaSelected == 'T') {
        operation();
    } else {
        showMessage(cp865("Vælg et område først!"), "", 33, 2);
    }
    finishCommand();
}

// The picture at a new size, or at a typed one.
static void resizeTo(int side) {
    resizePicture(side, side);
    finishCommand();
}

static void resizeToTyped() {
    if (!resizeToTypedSize()) {
        freePointer();  // giving up leaves the buttons as they are
        return;
    }
    finishCommand();
}

// The commands after an operation that asks nothing more.
static void mirror() {
    mirrorPicture();
    finishCommand();
}

static void soften() {
    softenPicture();
    finishCommand();
}

template <void (*operation)()>
static void closedAfter() {
    operation();
    finishCommand();
}

// The menus, row by row. Each procedure ends with its own closing sequence.
static constexpr Command fileItems[] = {
    {menuText(" Ny"), newPicture, scanF2},
    {menuText(" Åbn BSV"), [] { openPicture(openBsv); }, scanF3},
    {menuText(" Åbn BIN"), [] { openPicture(openBin); }, scanF4},
    {menuText(" Gem BSV"), [] { savePicture(cp865("Hvad skal BSV-filen hedde?"), saveBsv); }, scanF5},
    {menuText(" Gem BIN"), [] { savePicture(cp865("Hvad skal BIN-filen hedde?"), saveBin); }, scanF6},
    {menuText(" Gem maske"), [] { savePicture(cp865("Hvad skal MSK-filen hedde?"), saveMask); }, scanF7},
    {menuText(" Afslut"), quit, scanF10},
};

static constexpr Command editItems[] = {
    {menuText(" Klip til"), [] { onSelection(cropToSelection); }},
    {menuText(" Spejlvend"), mirror},
    {menuText(" Flyt"), [] { onSelection(moveSelection); }},
    {menuText(" Blødgør"), soften},
    {menuText(" Vend"), closedAfter<flipPicture>},
    {menuText(" Drej"), closedAfter<rotatePicture>},
    {menuText(" Forskyd"), closedAfter<offsetPictureByHalf>},
};

static constexpr Command sizeItems[] = {
    {menuText(" 10 x 10"), [] { resizeTo(10); }},    {menuText(" 20 x 20"), [] { resizeTo(20); }},
    {menuText(" 50 x 50"), [] { resizeTo(50); }},    {menuText(" 75 x 75"), [] { resizeTo(75); }},
    {menuText(" 100 x 100"), [] { resizeTo(100); }}, {menuText(" Selvvalgt"), resizeToTyped},
};

// A drop-down menu saves the screen down to row 85 under it, room for 7 items.
static_assert(std::size(fileItems) <= 7 && std::size(editItems) <= 7 && std::size(sizeItems) <= 7);

const std::array<Menu, 3> menus = {{
    {menuText("Filer"), fileItems},
    {menuText("Rediger"), editItems},
    {menuText("Størrelse"), sizeItems},
}};

// Every command is one action for undo: those that change the picture (New, the opens, the
// operations, the resizes) make a step, and the rest, a cancelled one included, leave the picture
// as it was and make none.
void runCommand(const Command& command) {
    beginPictureChange();
    // A command sees the 1:1 preview as the picture's own pixels, without the zoomed view's
    // outline over them or a selection's flickering one in them: a save takes the preview, and a
    // dialog keeps what lies under it. The selection's outline flickers again in the next pass.
    liftPreviewOutline();
    showStoredPreview();
    command.run();
    showViewOutline();
    endPictureChange();
}

void dispatchCommand(int menu, int item) { runCommand(menus[menu].items[item]); }

const Command* commandForKey(const KeyCode& key) {
    if (key.size() != 2 || key[0] != '\0') return nullptr;
    for (const Menu& menu : menus)
        for (const Command& command : menu.items)
            if (command.functionKey != 0 && key == extendedKey(command.functionKey)) return &command;
    return nullptr;
}

void runMenu(int m) {
    std::span<const std::string> texts(state.screen.menuTable[m].data() + 1, menus[m].items.size());
    int item = openMenu(m, texts);
    if (item >= 0) dispatchCommand(m, item);
    finishCommand();
}
