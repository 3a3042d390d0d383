// SPDX-License-Identifier: MIT
// The current folder as the file commands see it: names compared without regard to case, reads
// capped at what a format can hold, saves that never leave a half-written file and are on the
// disk before they are confirmed, and the listing of a kind. The editor and the converter both
// reach the file system through these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What reading a file gave: its first bytes, the file's whole length, or the failure's message.
struct FileBytes {
    std::vector<std::uint8_t> bytes;
    std::string failure;  // empty on success
    long length = 0;      // the whole file's length, also when only its start was read
};

// The names of one kind of file in the current folder, or the failure's message.
struct FolderListing {
    std::vector<std::string> names;  // code page 865, lower case, in Danish alphabetical order
    std::vector<std::string> paths;  // the folder's own name of each, which opens that very file
    std::string failure;
};

// Whether a typed name names a file in the current folder: no "/" or "\", not "." or "..".
bool isPlainFileName(std::string_view name);

// The operating-system path of a name in the current folder, found as pathInFolder finds it.
std::string folderPath(std::string_view name);

// Folders whose names have been read, each once, for a command that finds many names in them;
// names it is about to write are added, so that they are found too.
struct FolderLookup {
    // By folder: the lower-case shown name (code page 865) of each entry, and the entries that
    // show so, in byte order.
    std::map<std::string, std::map<std::string, std::vector<std::string>>> folders;
};

// The entries of a folder (empty: the current one) whose names show as an operating-system name
// does without regard to case, letters written composed or decomposed alike, in byte order; none
// for a name the code page cannot show. With a lookup, the folder is read at most once.
std::vector<std::string> caseVariants(const std::string& folder, std::string_view osName,
                                      FolderLookup* lookup = nullptr);

// The path of an operating-system name in a folder (empty: the current one, and the path is the
// bare name) as the editor finds names: the entry of exactly that name when there is one, else
// the first of its case variants, else the name itself.
std::string pathInFolder(const std::string& folder, std::string_view osName, FolderLookup* lookup = nullptr);

// Records a name about to be written in a folder the lookup has read, so that a name differing
// from it only in case finds it.
void addPlannedName(FolderLookup& lookup, const std::string& folder, const std::string& osName);

// The palette file beside a picture (an operating-system path): the name the editor forms
// (paletteNameBeside) found in the picture's folder; empty when no regular file has it.
std::string paletteBesidePath(const std::string& picturePath, FolderLookup* lookup = nullptr);

// Where one of the program's own data files is, its name found without regard to case: the
// current folder when it holds the file, otherwise the installed data folder. The result is an
// operating-system path.
std::string dataFilePath(std::string_view name);
// The same with the installed data folder given: the file layer asks no back end, so the
// converter links it without one.
std::string dataFilePathIn(std::string_view name, const std::string& dataFolder);

// What a save's name finds in the current folder: the path to write, or the message of a
// conflict (several files that differ from the name only in case, none of them exactly it).
struct SaveTarget {
    std::string path;
    std::string conflict;  // code page 865; empty when the path can be written
};
SaveTarget saveTarget(std::string_view name);

// Reads at most `most` bytes from the start of a regular file, without waiting on a FIFO or a
// device: anything but a regular file is refused with "Path/File access error". Links are
// followed.
FileBytes readFileStart(const std::string& path, std::size_t most);
// The whole of a regular file, for callers that have bounded its length themselves.
FileBytes readWholeFile(const std::string& path);

// One file of a save: where, what, and whether a longer old file keeps its bytes after the new
// ones.
struct FileToSave {
    std::string path;
    std::span<const std::uint8_t> bytes;
    bool keepTail = false;
};

// How a save of several files may treat the files already there.
struct SaveRules {
    bool replaceExisting = true;  // false: a file already at a path fails the save
    // true: a failure after the first file took its name puts every file back as it was; the
    // files are then never written in place.
    bool allOrNothing = false;
    // false: the files' folders are not synced after the renames; the caller syncs them itself
    // (syncFolder), later, for a file it replaces again and again and must not wait for.
    bool syncFolders = true;
    // true: a file the program writes anew again and again behind the user's back (the recovery
    // file). A forced end of the program does not wait for it: cut short, it leaves the copy
    // before it whole.
    bool background = false;
};

// A file that a failed save of all or nothing could not put back as it was: it holds its new
// contents, or nothing, and its old contents are kept under a name of the program's beside it,
// which the next start in that folder puts back (none for a file that was not there before and
// could not be removed again).
struct FileNotPutBack {
    std::string path;
    std::string keptAs;
};

// How a save went: the failure's message (empty on success) and how many of the files, in
// order, hold their new contents.
struct SaveOutcome {
    std::string failure;
    std::size_t filesWritten = 0;
    std::string failedPath;  // the file the failure concerns
    std::vector<FileNotPutBack> notPutBack;
};

// The failure of a save that may not replace a file that is there.
inline constexpr std::string_view existsFailure = "it exists";

// Saves files in order. Every target is checked first: one that is not a regular file, or that
// the user may not write, fails the save before anything is written. Each file is then written
// in full and synced under a temporary name beside it; the files take their names in order and
// the folder is synced. Where no temporary file can take the place of an existing file (a
// folder the user may not write, another user's file in a sticky folder) that file is written
// in place instead, unless the rules ask for all or nothing. A new file gets the mode 0666
// less the umask; a replacing file the old one's owner, group and mode, and a mode that cannot
// be given fails the save.
SaveOutcome saveFiles(std::span<const FileToSave> files, SaveRules rules = {});

// Syncs a folder's entries (the names a save gave) to the disk; a file system that cannot sync
// a folder counts as done. Whether it was done.
bool syncFolder(const std::string& folder);

// Whether a save is under way that is not in the background; for the watchdog of a signal,
// which lets one finish before it ends the process.
bool saveUnderWay();

// Saves one file as saveFiles does. Returns the failure's message, empty on success.
std::string replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, bool keepTail,
                        SaveRules rules = {});

// Deletes a file; a link is removed itself, and nothing it points to is touched. Returns the
// failure's message, empty on success.
std::string deleteFile(const std::string& path);

// The files of the current folder whose extension is the kind word, without regard to case.
// Names the code page cannot show are left out. Stale temporary files of the program are
// removed on the way and not listed.
FolderListing listFolder(std::string_view kind);
// The same for the files of any of several kinds, in one list in the same order.
FolderListing listFolder(std::span<const std::string_view> kinds);

// Clears, from a folder, what saves that died left of the program's own: temporary files older
// than a minute and made by a process that is gone are removed, and an old file moved aside is
// given its name back where no file has it, or removed like them where the new one has it. An
// old file whose put-back failed goes back over the new one, unless that name was saved again
// since. Nothing else is touched.
void removeStaleTemporaries(const std::string& folder = ".");
// The same for one entry of a folder, for a caller that reads the folder's entries anyway;
// whether the entry is gone (removed or given its name back).
bool removeIfStaleTemporary(const std::string& folder, std::string_view name);

// Whether a name is one the program gives its temporary files or the old files it moves aside.
bool isTemporaryName(std::string_view name);
