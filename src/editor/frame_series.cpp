// SPDX-License-Identifier: MIT
// The series of numbered frames the picture belongs to, and picture files read as the editor
// reads them.
#include "editor/frame_series.h"

#include <algorithm>

#include "core/codepage.h"
#include "core/frame_names.h"
#include "core/palette_table.h"
#include "platform/file_names.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "ui/frame.h"

namespace {

// The kind word the folder listing takes: "BIN" for ".bin".
std::string kindWord(FileKind kind) { return asciiUpperCase(std::string(kindRow(kind).extension.substr(1))); }

FrameName frameOfFile(const std::string& osName) { return frameNameOf(lowerCaseName(shownFileName(osName))); }

// The palette a file's cells are in: its own, the one beside a BSV picture, or none (the
// current one) for a BSV without one.
PaletteTable paletteOfFile(const std::string& path, const FileKindRow& row, const FileVerdict& verdict) {
    if (row.drawing != Drawing::inPaletteBeside) return verdict.palette;
    std::string beside = paletteBesidePath(path);
    if (beside.empty()) return state.work.palette;
    FileVerdict palette = readPictureFile(beside, FileKind::palette);
    return palette.editorTakes && palette.missingBytes == 0 ? palette.palette : state.work.palette;
}

}  // namespace

FrameSeries workSeries() {
    FrameSeries series;
    if (state.work.file.empty()) return series;
    FrameName work = frameOfFile(state.work.file);
    series.numbered = work.numbered;
    series.workNumber = work.number;
    series.kind = rowByName(state.work.file).kind;
    if (!work.numbered || kindRow(series.kind).extension.empty()) return series;
    FolderListing listing = listFolder(kindWord(series.kind));
    for (std::size_t i = 0; i < listing.names.size(); ++i) {
        FrameName frame = frameNameOf(listing.names[i]);
        if (sameSeries(frame, work))
            series.frames.push_back({listing.paths[i], frame.number, listing.paths[i] == state.work.file});
    }
    // By number, the work's own file first among those of its number, then in the listing's order.
    std::stable_sort(series.frames.begin(), series.frames.end(), [](const SeriesFrame& a, const SeriesFrame& b) {
        return a.number != b.number ? a.number < b.number : a.isWork && !b.isWork;
    });
    auto sameNumber = [](const SeriesFrame& a, const SeriesFrame& b) { return a.number == b.number; };
    series.frames.erase(std::unique(series.frames.begin(), series.frames.end(), sameNumber), series.frames.end());
    return series;
}

const SeriesFrame* frameBeside(const FrameSeries& series, int step) {
    const SeriesFrame* found = nullptr;
    for (const SeriesFrame& frame : series.frames) {
        if (step > 0 && frame.number > series.workNumber) return &frame;
        if (step < 0 && frame.number < series.workNumber) found = &frame;
    }
    return found;
}

std::size_t mostReadOf(FileKind kind) {
    std::size_t most = kindRow(kind).mostRead;
    return most > 0 ? most : largestPngRead;
}

FileVerdict readPictureFile(const std::string& path, FileKind kind, const ReadingChoices& choices) {
    FileBytes file = readFileStart(path, mostReadOf(kind));
    // A file that cannot be read is one the editor does not take.
    if (!file.failure.empty()) return {};
    return verdictOf(kindRow(kind), path, file.bytes, file.length, choices);
}

ReadingChoices choicesForLooking() {
    ReadingChoices choices;
    choices.opaqueZero = OpaqueZero::empty;
    choices.mapTo = &state.work.palette;
    return choices;
}

PictureCells inCurrentColours(const FileVerdict& verdict, const std::string& path, FileKind kind) {
    if (!verdict.editorTakes || verdict.picture.width == 0) return {};
    PictureCells cells = verdict.picture;
    auto shown = entriesShownIn(paletteOfFile(path, kindRow(kind), verdict), state.work.palette);
    for (std::uint8_t& cell : cells.cells) cell = shown[cell];
    return cells;
}

PictureCells cellsInCurrentColours(const std::string& path, FileKind kind) {
    return inCurrentColours(readPictureFile(path, kind, choicesForLooking()), path, kind);
}

void showNoSeries() {
    hidePointer();
    showMessage(text(TextKey::noFrameSeries), "", 33, 2);
    showPointer();
}

PictureCells workCells() {
    const Picture& picture = state.work.picture;
    PictureCells cells = blankPicture(picture.width, picture.height);
    for (int y = 0; y < cells.height; ++y)
        for (int x = 0; x < cells.width; ++x)
            cells.cells[static_cast<std::size_t>(y) * cells.width + x] = static_cast<std::uint8_t>(picture.at(x, y));
    return cells;
}
