// SPDX-License-Identifier: MIT
// Reading the converter's inputs and writing its outputs all or nothing.
#include "convert/output_files.h"

#include <sys/stat.h>

#include <filesystem>

#include "core/codepage.h"
#include "core/file_verdicts.h"
#include "platform/language.h"

namespace fs = std::filesystem;

// Guards the converter's files on both sides of a run. Reading records the device and inode of an
// input in the run's RunFiles, so that an output can be recognised as an input even under another
// path. Writing hands the whole batch to saveFiles at once and turns its outcome into messages for
// the terminal.
std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

FileBytes readInput(const std::string& path, RunFiles& run, bool whole) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return {{}, std::string(text(TextKey::aFolderNotAFile))};
    // One byte past the largest input tells a file that is too large from one that just fits.
    FileBytes file = readFileStart(path, largestInput + (whole ? 1 : 0));
    if (!file.failure.empty()) return file;
    // Recorded before the size check, so a file refused as too large still counts as an input.
    if (std::optional<FileIdentity> identity = identityOf(path)) run.inputs.push_back(*identity);
    // A file of exactly 16777216 bytes passes; one byte more is refused.
    if (whole && file.length > largestInput)
        return {{}, text(TextKey::tooLarge, {{"bytes", bytesText(static_cast<std::size_t>(file.length))}})};
    return file;
}

std::string fileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string folderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

// The link itself is examined, so a dangling link counts as existing. An error while looking gives
// false.
bool pathExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

OutputsWritten writeOutputs(const std::vector<const PlannedOutput*>& outputs, bool replace) {
    std::vector<FileToSave> files;
    files.reserve(outputs.size());
    for (const PlannedOutput* output : outputs) files.push_back({output->path, output->bytes, false});
    SaveOutcome outcome = saveFiles(files, {.replaceExisting = replace, .allOrNothing = true});
    if (outcome.failure.empty()) return {};
    OutputsWritten written;
    // An existing file gets a message of its own that mentions forcing; other failures come in
    // code page 865 and are converted.
    if (outcome.failure == existsFailure)
        written.failures.push_back(outcome.failedPath + ": " + terminalText(TextKey::existsGiveForce));
    else
        written.failures.push_back(outcome.failedPath + ": " + cp865ToUtf8(outcome.failure));
    for (const FileNotPutBack& file : outcome.notPutBack) {
        written.leftChanged = true;
        // No kept name means there are no old contents to point to: a new file could not be
        // removed.
        if (file.keptAs.empty())
            written.failures.push_back(file.path + ": " + terminalText(TextKey::newFileNotRemoved));
        else
            written.failures.push_back(file.path + ": " +
                                       terminalText(TextKey::notPutBack, {{"kept", fileNameOf(file.keptAs)}}));
    }
    return written;
}
