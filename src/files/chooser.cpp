// SPDX-License-Identifier: MIT
// The file choosers: a list of the current folder's files of one kind, picked with the keys.
#include "files/chooser.h"

#include <algorithm>

#include "core/codepage.h"
#include "core/file_kinds.h"
#include "core/memory_image_format.h"
#include "core/numbers.h"
#include "core/picture_formats.h"
#include "core/screen_layout.h"
#include "editor/frame_series.h"
#include "platform/display.h"
#include "platform/folder.h"
#include "platform/keys.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/yes_no.h"

namespace {

constexpr int visibleRows = 5;

struct Chooser {
    std::string kind;
    bool extensionsShown = false;  // the rows name files of several kinds
    int fileCount = 0;
    int selectedIndex = 0;
    int topIndex = 0;
    bool previewValid = false;
    // What the preview read of the highlighted file; the tiled view and the open go by it, not
    // by a second look at a file that may have changed since.
    BsvHeader shown;
};

void drawBoxOf(const ScreenBox& box, int fill, int outline) {
    fillBox(box, fill);
    drawBox(box, outline);
}

void drawRows(const Chooser& chooser, const ChooserLayout& layout) {
    for (int r = 0; r < visibleRows; ++r) {
        int i = chooser.topIndex + r;
        ScreenBox row = chooserRow(layout, r);
        fillBox(row, 30);
        if (i >= chooser.fileCount) continue;
        const std::string& name = state.scratch.fileList.names[i];
        std::string label = rowLabel(name);
        if (chooser.extensionsShown) label += name.substr(name.size() - std::min<std::size_t>(name.size(), 4));
        int labelY = layout.firstLabel.y + chooserRowHeight * r;
        if (i == chooser.selectedIndex) {
            drawBoxOf(row, 108, 100);
            drawText(label, layout.firstLabel.x, labelY, 255, 1, 1, 0);
        } else {
            drawText(label, layout.firstLabel.x, labelY, 25, 1, 1, 0);
        }
    }
}

// Keeps the selection and the first visible row inside the list.
void keepInRange(Chooser& chooser) {
    if (chooser.selectedIndex < 0) chooser.selectedIndex = 0;
    if (chooser.topIndex > chooser.selectedIndex) chooser.topIndex = chooser.selectedIndex;
    if (chooser.selectedIndex > chooser.fileCount - 1) chooser.selectedIndex = chooser.fileCount - 1;
    if (chooser.topIndex + 4 < chooser.selectedIndex) chooser.topIndex = chooser.selectedIndex - 4;
}

KeyCode nextKey() {
    KeyCode key;
    while ((key = pollKey()).empty()) {
    }
    return asciiUpperCase(key);
}

// The keys both choosers share for moving the highlight through the list; false for a key that is
// none of them.
bool moveHighlight(Chooser& chooser, const KeyCode& key) {
    if (key == extendedKey(scanPageDown))
        chooser.selectedIndex += 5;
    else if (key == extendedKey(scanPageUp))
        chooser.selectedIndex -= 5;
    else if (key == extendedKey(scanEnd))
        chooser.selectedIndex = chooser.fileCount - 1;
    else if (key == extendedKey(scanHome))
        chooser.selectedIndex = 0;
    else if (key == extendedKey(scanUp))
        chooser.selectedIndex -= 1;
    else if (key == extendedKey(scanDown))
        chooser.selectedIndex += 1;
    else
        return false;
    return true;
}

// Selects the first name whose first letter is the key; a key of two bytes never matches.
void searchByFirstLetter(Chooser& chooser, const KeyCode& key) {
    if (key.size() != 1) return;
    for (int i = 0; i < chooser.fileCount; ++i) {
        const std::string& name = state.scratch.fileList.names[i];
        if (!name.empty() && asciiUpperCase(name.substr(0, 1)) == key) {
            chooser.selectedIndex = i;
            return;
        }
    }
}

void showNoFiles(std::string_view kind) {
    showMessage(text(TextKey::noFilesOfKind, {{"kind", std::string(kind)}}), "", 33, 2);
}

// Reads the highlighted picture's size and, when it passes, its block into the preview block,
// all from one read of at most what a BSV picture can hold.
BsvHeader readPreview(const std::string& path, bool& passes) {
    FileBytes file = readFileStart(path, bsvLargestFile);
    BsvHeader header = readBsvHeader(file.bytes, file.length);
    state.scratch.previewBlock.assign(4 + 100 * 100, 0);
    passes = file.failure.empty() && bsvPreviewShows(header) && copyMemoryImage(file.bytes, state.scratch.previewBlock);
    return header;
}

// The column or row at which a picture's side starts, centred on the preview's centre.
int previewX(int width) { return roundToInt(chooserPreviewCentre.x - width / 2.0); }
int previewY(int height) { return roundToInt(chooserPreviewCentre.y - height / 2.0); }

// The boxes the preview fills, cleared: the picture's, its height's and width's (the width's
// drawn last, over the two rows they share) and the message's.
void clearPreviewBoxes() {
    drawBoxOf(chooserPreviewBox, 0, 28);
    drawBoxOf(chooserHeightBox, 0, 28);
    drawBoxOf(chooserWidthBox, 0, 28);
    drawBoxOf(chooserMessageBox, 0, 28);
}

void drawPreview(Chooser& chooser) {
    bool passes = false;
    chooser.shown = readPreview(state.scratch.fileList.paths[chooser.selectedIndex], passes);
    clearPreviewBoxes();
    int w = chooser.shown.width, h = chooser.shown.height;
    if (passes) {
        placeBlock(previewX(w), previewY(h), state.scratch.previewBlock);
        drawText(numberText(h), chooserHeightBox.x1 + 2, chooserHeightBox.y1 + 2, 26, 1, 1, 0);
        drawText(numberText(w), chooserWidthBox.x1 + 2, chooserWidthBox.y1 + 2, 26, 1, 1, 0);
    } else {
        drawText(text(bsvPreviewMessage(chooser.shown)), chooserMessageBox.x1 + 5, chooserMessageBox.y1 + 2, 34, 1, 1,
                 0);
    }
    chooser.previewValid = passes;
}

// The preview of a BIN or PNG file, as it would open, in the colours of the current palette.
void drawFilePreview(const Chooser& chooser) {
    const std::string& path = state.scratch.fileList.paths[chooser.selectedIndex];
    FileKind kind = rowByName(path).kind;
    FileVerdict verdict = readPictureFile(path, kind, choicesForLooking());
    PictureCells cells = inCurrentColours(verdict, path, kind);
    clearPreviewBoxes();
    if (cells.width == 0) {
        drawText(text(verdict.tooLarge ? TextKey::previewTooLarge : TextKey::previewInvalid), chooserMessageBox.x1 + 5,
                 chooserMessageBox.y1 + 2, 34, 1, 1, 0);
        return;
    }
    placeBlock(previewX(cells.width), previewY(cells.height), blockOf(cells));
    drawText(numberText(cells.height), chooserHeightBox.x1 + 2, chooserHeightBox.y1 + 2, 26, 1, 1, 0);
    drawText(numberText(cells.width), chooserWidthBox.x1 + 2, chooserWidthBox.y1 + 2, 26, 1, 1, 0);
}

// Tiles the picture the preview showed, from the block it read.
void showTiledView(const Chooser& chooser) {
    int w = chooser.shown.width, h = chooser.shown.height;
    int nx = 100 / w, ny = 100 / h;
    int tw = w * nx, th = h * ny;
    for (int a = 0; a < nx; ++a)
        for (int b = 0; b < ny; ++b)
            placeBlock(roundToInt(chooserPreviewCentre.x - tw / 2.0 + w * a),
                       roundToInt(chooserPreviewCentre.y - th / 2.0 + h * b), state.scratch.previewBlock);
    waitForKey();
}

// "Hvilken BSV-fil?": the title over the list, of the kind listed or of the BIN and PNG files.
std::string titleOf(const Chooser& chooser) {
    if (chooser.extensionsShown) return std::string(text(TextKey::binOrPngChooserTitle));
    return text(TextKey::chooserTitle, {{"kind", chooser.kind}});
}

void drawPictureWindow(const Chooser& chooser) {
    drawBoxOf(pictureChooser.window, 30, 0);
    drawBoxOf(chooserTitleBar, 28, 0);
    drawText(titleOf(chooser), -1, chooserTitleBar.y1 + 3, -1, 1, 1, 0);
    drawBoxOf(pictureChooser.list, 0, 28);
    drawText(text(TextKey::chooserHeight), pictureChooser.list.x1, chooserHeightBox.y1 + 2, 28, 1, 1, 0);
    drawText(text(TextKey::chooserWidth), pictureChooser.list.x1, chooserWidthBox.y1 + 2, 28, 1, 1, 0);
    clearPreviewBoxes();
}

// Asks before deleting the highlighted file and deletes it on yes; whether it asked yes.
bool offerDeletion(const Chooser& chooser) {
    std::string name = state.scratch.fileList.names[chooser.selectedIndex];
    name.erase(name.find_last_not_of(' ') + 1);
    // The list keeps whole names, but the question shows at most the 12 characters a list entry
    // holds, so its box stays on the screen however long the name is.
    std::string shown = name.substr(0, 12);
    shown.erase(shown.find_last_not_of(' ') + 1);
    if (askYesNo(text(TextKey::deleteQuestion, {{"name", shown}})) == 0) return false;
    showMessage(text(TextKey::deletingFile, {{"name", shown}}), "", 32, 2);
    std::string failure = deleteFile(state.scratch.fileList.paths[chooser.selectedIndex]);
    if (!failure.empty()) showMessage(failure, "", 4, 3);
    return true;
}

// What a key did to a chooser.
enum class KeyOutcome { choosing, chosen, leftWithEscape, listAgain };

KeyOutcome pictureKey(Chooser& chooser, const KeyCode& key) {
    if (key == extendedKey(scanDelete)) return offerDeletion(chooser) ? KeyOutcome::listAgain : KeyOutcome::choosing;
    if (moveHighlight(chooser, key)) return KeyOutcome::choosing;
    if (key == escapeKey) return KeyOutcome::leftWithEscape;
    if (key == enterKey) {
        if (chooser.previewValid) return KeyOutcome::chosen;
        playTone(250, 1);
    } else if (key == ctrlEnterKey) {
        if (chooser.previewValid) showTiledView(chooser);
    } else {
        searchByFirstLetter(chooser, key);
    }
    return KeyOutcome::choosing;
}

KeyOutcome plainKey(Chooser& chooser, const KeyCode& key) {
    if (moveHighlight(chooser, key)) return KeyOutcome::choosing;
    if (key == escapeKey) return KeyOutcome::leftWithEscape;
    if (key == enterKey) return KeyOutcome::chosen;
    searchByFirstLetter(chooser, key);
    return KeyOutcome::choosing;
}

ChosenFile selectedFile(const Chooser& chooser) {
    return {state.scratch.fileList.names[chooser.selectedIndex], state.scratch.fileList.paths[chooser.selectedIndex]};
}

// Ends a chooser: a chosen name becomes the file name, and the screen under the window comes back.
ChosenFile leaveChooser(const ChooserLayout& layout, const BlockImage& under, const ChosenFile& chosen) {
    if (!chosen.name.empty()) state.work.fileName = fixedFileName(rowLabel(chosen.name));
    placeBlock(layout.window.x1, layout.window.y1, under);
    showPointer();
    return chosen;
}

}  // namespace

std::string rowLabel(const std::string& name) {
    std::string label = name;
    label.erase(label.find_last_not_of(' ') + 1);
    label.resize(label.size() < 4 ? 0 : label.size() - 4);
    return label.substr(0, 8);
}

int listFiles(std::string_view kind) { return listFilesOf(std::span<const std::string_view>(&kind, 1)); }

int listFilesOf(std::span<const std::string_view> kinds) {
    FolderListing listing = listFolder(kinds);
    if (!listing.failure.empty()) {
        showMessage(listing.failure, "", 4, 3);
        return -1;
    }
    int count = static_cast<int>(std::min<std::size_t>(listing.names.size(), 299));
    for (int i = 0; i < count; ++i) {
        state.scratch.fileList.names[i] = listing.names[i];
        state.scratch.fileList.paths[i] = listing.paths[i];
    }
    return count;
}

ChosenFile choosePictureFile(std::string_view kind) {
    hidePointer();
    BlockImage under;
    captureBlock(pictureChooser.window, under);
    Chooser chooser;
    chooser.kind = kind;
    bool windowShown = false;
    for (;;) {  // each pass lists the folder anew; a deletion starts the next
        chooser.fileCount = listFiles(kind);
        if (chooser.fileCount <= 0) {
            if (windowShown) placeBlock(pictureChooser.window.x1, pictureChooser.window.y1, under);
            if (chooser.fileCount == 0) showNoFiles(kind);
            showPointer();
            return {};
        }
        if (chooser.fileCount >= 100) showMessage(text(TextKey::tooManyBsvFiles), text(TextKey::sortsAtMost), -1, 32);
        chooser.selectedIndex = chooser.topIndex = 0;
        drawPictureWindow(chooser);
        windowShown = true;
        drawRows(chooser, pictureChooser);
        drawPreview(chooser);

        KeyOutcome outcome;
        while ((outcome = pictureKey(chooser, nextKey())) == KeyOutcome::choosing) {
            keepInRange(chooser);
            drawRows(chooser, pictureChooser);
            drawPreview(chooser);
        }
        if (outcome != KeyOutcome::listAgain)
            return leaveChooser(pictureChooser, under,
                                outcome == KeyOutcome::chosen ? selectedFile(chooser) : ChosenFile{});
    }
}

// The plain chooser's window and keys over a listing already made.
static ChosenFile runPlainChooser(Chooser& chooser, const BlockImage& under) {
    drawBoxOf(plainChooser.window, 30, 0);
    drawText(titleOf(chooser), -1, plainChooser.window.y1 + 5, -1, 1, 1, 0);
    drawBoxOf(plainChooser.list, 0, 28);
    drawRows(chooser, plainChooser);
    KeyOutcome outcome;
    while ((outcome = plainKey(chooser, nextKey())) == KeyOutcome::choosing) {
        keepInRange(chooser);
        drawRows(chooser, plainChooser);
    }
    return leaveChooser(plainChooser, under, outcome == KeyOutcome::chosen ? selectedFile(chooser) : ChosenFile{});
}

ChosenFile chooseFile(std::string_view kind) {
    hidePointer();
    BlockImage under;
    captureBlock(plainChooser.window, under);
    Chooser chooser;
    chooser.kind = kind;
    chooser.fileCount = listFiles(kind);
    if (chooser.fileCount <= 0) {
        if (chooser.fileCount == 0) showNoFiles(kind);
        showPointer();
        return {};
    }
    return runPlainChooser(chooser, under);
}

ChosenFile chooseBinOrPng() {
    hidePointer();
    constexpr std::string_view kinds[] = {"BIN", "PNG"};
    Chooser chooser;
    chooser.kind = "BIN";
    chooser.fileCount = listFilesOf(kinds);
    if (chooser.fileCount <= 0) {
        if (chooser.fileCount == 0) showNoFiles(chooser.kind);
        showPointer();
        return {};
    }
    const auto& names = state.scratch.fileList.names;
    bool anyPng = std::any_of(names.begin(), names.begin() + chooser.fileCount,
                              [](const std::string& name) { return name.ends_with(".png"); });
    BlockImage under;
    if (!anyPng) {
        captureBlock(plainChooser.window, under);
        return runPlainChooser(chooser, under);
    }
    captureBlock(pictureChooser.window, under);
    chooser.extensionsShown = true;
    drawPictureWindow(chooser);
    drawRows(chooser, pictureChooser);
    drawFilePreview(chooser);
    KeyOutcome outcome;
    while ((outcome = plainKey(chooser, nextKey())) == KeyOutcome::choosing) {
        keepInRange(chooser);
        drawRows(chooser, pictureChooser);
        drawFilePreview(chooser);
    }
    return leaveChooser(pictureChooser, under, outcome == KeyOutcome::chosen ? selectedFile(chooser) : ChosenFile{});
}
