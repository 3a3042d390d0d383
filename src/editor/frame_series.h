// SPDX-License-Identifier: MIT
// The series of numbered frames the picture belongs to: the files of the current folder of its
// kind whose names differ from its file's only in their number ("walk1.BIN", "walk2.BIN", ...),
// and the picture files of the folder read as the editor reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/file_kinds.h"
#include "core/file_verdicts.h"
#include "core/picture_formats.h"

// The most of a PNG file the editor reads; the pictures it opens are far smaller, and a larger
// file is refused as it is for the converter's largest reads.
inline constexpr std::size_t largestPngRead = 64 << 20;

// One frame of a series.
struct SeriesFrame {
    std::string path;  // the folder's own name of its file
    std::uint64_t number = 0;
    bool isWork = false;  // the file the work was opened from or saved to
};

// The series of the work's file.
struct FrameSeries {
    bool numbered = false;         // the work has a file whose name ends in digits
    std::uint64_t workNumber = 0;  // that number
    FileKind kind = FileKind::unknown;
    std::vector<SeriesFrame> frames;  // the series' files in the folder by number, one a number
};

// The series as the folder holds it now. Names are compared without regard to case; of files
// with one number ("walk1", "walk01") the work's own comes first, else the first listed.
FrameSeries workSeries();

// The frame of the series next to the work's number: the nearest higher number for a step of 1,
// the nearest lower for -1; none at that end of the series.
const SeriesFrame* frameBeside(const FrameSeries& series, int step);

// The most of a file of a kind the editor reads.
std::size_t mostReadOf(FileKind kind);

// A picture file read through its kind's verdict, with no more of it than the editor reads; a
// file that cannot be read gets an empty verdict, which takes nothing.
FileVerdict readPictureFile(const std::string& path, FileKind kind, const ReadingChoices& choices = {});

// How a picture file is read to be looked at rather than opened: a true-colour PNG mapped to the
// current palette, and an opaque index 0 drawn as the indices say, without a question.
ReadingChoices choicesForLooking();

// The cells a verdict of a picture file gives, in the entries of the current palette that show
// its colours best: a file's own palette (a BIN's, a PNG's, the PAL beside a BSV) is matched to
// the current one. None (width 0) for a file the editor cannot open.
PictureCells inCurrentColours(const FileVerdict& verdict, const std::string& path, FileKind kind);
// The same of a file, read with choicesForLooking.
PictureCells cellsInCurrentColours(const std::string& path, FileKind kind);

// Tells that the picture belongs to no series: it has no file, or its file's name ends in no
// number. For the keys that step through the series and play it.
void showNoSeries();

// The picture's cells as the file formats take them.
PictureCells workCells();
