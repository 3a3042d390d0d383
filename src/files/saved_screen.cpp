// SPDX-License-Identifier: MIT
// The confirmation screen every save shows around its own picture and texts, and the save of a
// picture in one file around it.
#include "files/saved_screen.h"

#include "core/numbers.h"
#include "core/screen_layout.h"
#include "editor/screen.h"
#include "editor/undo.h"
#include "platform/display.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"
#include "ui/frame.h"

// Runs the save of a picture in one file and shows how saves and opens went. savePictureFile
// checks the name, finds the target and writes the bytes, and the first failure ends it with a
// message. Only after a full write does it mark the work as saved and show the confirmation, which
// is drawn between openSavedScreen and closeSavedScreen.
void openSavedScreen() {
    clearScreen();
    fillArea(1, 1, 30);
    drawFrame(50, 30, 220, 140, 30);
}

void closeSavedScreen() {
    waitForKey();
    buildEditorScreen();
}

void showSavedPicture(const std::string& text) {
    int w = state.work.picture.width, h = state.work.picture.height;
    BlockImage block;
    // Must come before openSavedScreen, which clears the preview this copies.
    captureBlock(previewOrigin.x, previewOrigin.y, previewOrigin.x + w - 1, previewOrigin.y + h - 1, block);
    openSavedScreen();
    // Half the size is taken off the centre: a picture 32 wide starts at column 144.
    placeBlock(roundToInt(160 - w / 2.0), roundToInt(100 - h / 2.0), block);
    drawText(text, -1, 50, -1, 1, 1, 0);
    closeSavedScreen();
    flushKeys();
}

void savePictureFile(const std::string& name, std::string_view extension, std::span<const std::uint8_t> bytes,
                     bool keepTail) {
    if (!isPlainFileName(name)) return showFileFailure(std::string(text(TextKey::badFileName)));
    // The work takes the new name even if the save fails below; its path and modified flag change
    // only after the write.
    state.work.fileName = fixedFileName(name);
    std::string fileName = name + std::string(extension);
    SaveTarget target = saveTarget(fileName);
    // Returns before anything is written, so none of the files with a similar name is touched.
    if (!target.conflict.empty()) return showNameConflict(fileName);
    std::string failure = replaceFile(target.path, bytes, keepTail);
    if (!failure.empty()) return showFileFailure(failure);
    state.work.file = target.path;
    // Saved from here on, while the confirmation still shows.
    state.work.modifiedFlag = 'F';
    noteWorkSaved();
    showSavedPicture(text(TextKey::fileSaved, {{"name", fileName}}));
}

void showFileFailure(const std::string& message) {
    hidePointer();
    showMessage(message, "", 4, 3);
    showPointer();
}

// The message must be set, as it is dereferenced unchecked; without a detail the second line is
// empty.
void showRefusal(const Refusal& refusal, int colour, float seconds) {
    showMessage(text(*refusal.message), refusal.detail ? text(*refusal.detail) : std::string(), colour, seconds);
}

// A name as a message shows it: at most 12 characters, so its box stays on the screen.
static std::string shownName(const std::string& name) { return name.substr(0, 12); }

void showNameConflict(const std::string& name) {
    hidePointer();
    showMessage(text(TextKey::nameConflict, {{"name", shownName(name)}}), text(TextKey::nameConflictCase), 4, 3);
    showPointer();
}

void showPartlySaved(const std::string& written, const std::string& notWritten, const std::string& failure) {
    hidePointer();
    // Both names are shortened, but the failure is passed whole as the second line.
    showMessage(text(TextKey::partlySaved, {{"written", shownName(written)}, {"missing", shownName(notWritten)}}),
                failure, 4, 3);
    showPointer();
}
