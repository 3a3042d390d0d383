// Start-up: filling the editor state, the checks, the splash and the first editor screen.
#include "app/start_up.h"

#include "app/main_loop.h"
#include "app/splash.h"
#include "core/codepage.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "files/memory_image.h"
#include "files/palette.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"

static void fillMenuTable() {
    const std::string texts[3][8] = {
        {cp865("Filer"), cp865(" Ny"), cp865(" Åbn BSV"), cp865(" Åbn BIN"), cp865(" Gem BSV"), cp865(" Gem BIN"),
         cp865(" Gem maske"), cp865(" Afslut")},
        {cp865("Rediger"), cp865(" Klip til"), cp865(" Spejlvend"), cp865(" Flyt"), cp865(" Blødgør")},
        {cp865("Størrelse"), cp865(" 10 x 10"), cp865(" 20 x 20"), cp865(" 50 x 50"), cp865(" 75 x 75"),
         cp865(" 100 x 100"), cp865(" Selvvalgt")},
    };
    for (int m = 0; m < 3; ++m)
        for (int row = 0; row < 8; ++row) {
            std::string text = texts[m][row];
            text.resize(10, ' ');
            state.menuTable[m][row] = text;
        }
}

void initialiseState() {
    state.versionText = "0.993";
    allocatePicture(state.picture, 20, 20);
    state.currentTool = 0;
    loadIconSheet();
    state.modifiedFlag = 'F';
    state.dragActive = 'F';
    state.fileName = fixedFileName(cp865("Navnløs"));
    state.tilingOn = 'F';
    fillMenuTable();
    state.areaSelected = 'F';
}

void prepareStartUp() {
    allocatePicture(state.picture, 19, 19);
    allocatePicture(state.workPicture, 19, 19);
    initialiseState();
    computeTileCounts();
    checkMouseDriver();
    setGraphicsMode();
}

void openEditorScreen() {
    clearScreen();
    loadPalette("");
    loadFont();
    buildEditorScreen();
    showPointer();
    setPointerRange(0, 0, 638, 198);
    setPointerPosition(100, 100);
}

void startUp() {
    prepareStartUp();
    showSplash("vorpel.bsv");
    openEditorScreen();
    mainLoop();
}
