// SPDX-License-Identifier: MIT
// The commands of the three drop-down menus, reached from the menus and the function keys.
#include "app/dispatch.h"

#include <string>

#include "app/frame_commands.h"
#include "app/move_command.h"
#include "app/picture_commands.h"
#include "app/quit.h"
#include "editor/preview_outline.h"
#include "editor/screen.h"
#include "editor/undo.h"
#include "files/bin.h"
#include "files/bsv.h"
#include "files/png.h"
#include "platform/keys.h"
#include "platform/language.h"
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
    if (state.work.modifiedFlag == 'T' && askYesNo(text(TextKey::newUnsavedQuestion)) == 0) return;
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
    if (state.work.modifiedFlag == 'T' && askYesNo(text(TextKey::openUnsavedQuestion)) != 1) return;
    open();
    finishCommand();
}

// The file name without its trailing blanks, offered as the default name of a save.
static std::string defaultSaveName() {
    std::string name = state.work.fileName;
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

static void savePicture(TextKey prompt, void (*save)(const std::string& name)) {
    std::string name = enterText(text(prompt), "TEKST", defaultSaveName());
    if (!name.empty()) save(name);
    finishCommand();
}

static void quit() {
    freePointer();
    if (askYesNo(text(TextKey::quitQuestion)) == 0) return;
    leaveToText();
}

// Crop and move act on the selected area only.
static void onSelection(void (*operation)()) {
    if (state.paint.areaSelected == 'T') {
        operation();
    } else {
        showMessage(text(TextKey::selectAreaFirst), "", 33, 2);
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
    {TextKey::newItem, newPicture, scanF2},
    {TextKey::openBsvItem, [] { openPicture(openBsv); }, scanF3},
    {TextKey::openBinItem, [] { openPicture(openBin); }, scanF4},
    {TextKey::saveBsvItem, [] { savePicture(TextKey::saveBsvPrompt, saveBsv); }, scanF5},
    {TextKey::saveBinItem, [] { savePicture(TextKey::saveBinPrompt, saveBin); }, scanF6},
    {TextKey::saveMaskItem, [] { savePicture(TextKey::saveMaskPrompt, saveMask); }, scanF7},
    {TextKey::quitItem, quit, scanF10},
};

static constexpr Command editItems[] = {
    {TextKey::cropItem, [] { onSelection(cropToSelection); }},
    {TextKey::mirrorItem, mirror},
    {TextKey::moveItem, [] { onSelection(moveSelection); }},
    {TextKey::softenItem, soften},
    {TextKey::flipItem, closedAfter<flipPicture>},
    {TextKey::turnItem, closedAfter<rotatePicture>},
    {TextKey::offsetItem, closedAfter<offsetPictureByHalf>},
};

static constexpr Command sizeItems[] = {
    {TextKey::size10Item, [] { resizeTo(10); }},   {TextKey::size20Item, [] { resizeTo(20); }},
    {TextKey::size50Item, [] { resizeTo(50); }},   {TextKey::size75Item, [] { resizeTo(75); }},
    {TextKey::size100Item, [] { resizeTo(100); }}, {TextKey::customSizeItem, resizeToTyped},
};

// Commands of keys alone, for which the file menu has no room: saving a PNG, and the frames of
// the picture's series.
struct KeyCommand {
    Procedure run;
    int functionKey;  // the key's scan code
};
static constexpr KeyCommand keyItems[] = {
    {[] { savePicture(TextKey::savePngPrompt, savePng); }, scanF9},
    {closedAfter<[] { openNeighbourFrame(1); }>, scanPageDown},
    {closedAfter<[] { openNeighbourFrame(-1); }>, scanPageUp},
};

// A drop-down menu saves the screen down to row 85 under it, room for 7 items.
static_assert(std::size(fileItems) <= 7 && std::size(editItems) <= 7 && std::size(sizeItems) <= 7);

const std::array<Menu, 3> menus = {{
    {TextKey::fileMenu, fileItems},
    {TextKey::editMenu, editItems},
    {TextKey::sizeMenu, sizeItems},
}};

// Every command is one action for undo: those that change the picture (New, the opens, the
// operations, the resizes) make a step, and the rest, a cancelled one included, leave the picture
// as it was and make none.
void runCommand(Procedure run) {
    beginPictureChange();
    // A command sees the 1:1 preview as the picture's own pixels, without the zoomed view's
    // outline over them or a selection's flickering one in them: a save takes the preview, and a
    // dialog keeps what lies under it. The selection's outline flickers again in the next pass.
    liftPreviewOutline();
    showStoredPreview();
    run();
    showViewOutline();
    endPictureChange();
}

void runCommand(const Command& command) { runCommand(command.run); }

void dispatchCommand(int menu, int item) { runCommand(menus[menu].items[item]); }

Procedure commandForKey(const KeyCode& key) {
    if (key.size() != 2 || key[0] != '\0') return nullptr;
    for (const Menu& menu : menus)
        for (const Command& command : menu.items)
            if (command.functionKey != 0 && key == extendedKey(command.functionKey)) return command.run;
    for (const KeyCommand& command : keyItems)
        if (key == extendedKey(command.functionKey)) return command.run;
    return nullptr;
}

void runMenu(int m) {
    std::span<const std::string> texts(state.screen.menuTable[m].data() + 1, menus[m].items.size());
    int item = openMenu(m, texts);
    if (item >= 0) dispatchCommand(m, item);
    finishCommand();
}
