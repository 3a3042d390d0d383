// Changing the picture's size without scaling it.
#include "ops/resize.h"

#include <algorithm>
#include <string_view>

#include "core/codepage.h"
#include "core/numbers.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "ops/selection.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/text_entry.h"

void resizePicture(int newWidth, int newHeight) {
    state.workPicture = state.picture;
    int keepW = std::min(state.picture.width, newWidth);
    int keepH = std::min(state.picture.height, newHeight);
    allocatePicture(state.picture, newWidth, newHeight);
    for (int x = 0; x < keepW; ++x)
        for (int y = 0; y < keepH; ++y) state.picture.at(x, y) = state.workPicture.at(x, y);
    // A selection that reaches past the new edge would make crop and move work on missing cells.
    if (!selectionFitsPicture()) state.areaSelected = 'F';
    computeTileCounts();
    buildEditorScreen();
}

namespace {

// The side the user typed, to the nearest integer; 0 for Escape or a text without a number.
int askForSide(std::string_view prompt) { return roundToInt(readNumber(enterText(prompt, "TEKST", "10"))); }

}  // namespace

bool resizeToTypedSize() {
    // Below 0 is refused as silently as 0: there is no picture of that size to warn about.
    int width = askForSide(cp865("Hvad skal ny bredde være"));
    if (width <= 0) return false;
    if (width > 100) {
        showMessage(cp865("For bredt billede!"), cp865("Maximum bredde er 100 pixels"), 4, 3);
        return false;
    }
    int height = askForSide(cp865("Hvad skal ny højde være"));
    if (height <= 0) return false;
    if (height > 100) {
        showMessage(cp865("For højt billede!"), cp865("Maximum højde er 100 pixels"), 4, 3);
        return false;
    }
    resizePicture(width, height);
    return true;
}
