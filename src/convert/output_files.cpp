// SPDX-License-Identifier: MIT
// Reading the converter's inputs and writing its outputs all or nothing.
#include "convert/output_files.h"

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

FileBytes readInput(const std::string& path, RunFiles& run, bool whole) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return {{}, "a folder, not a file"};
    // One byte past the largest input tells a file that is too large from one that just fits.
    FileBytes file = readFileStart(path, largestInput + (whole ? 1 : 0));
    if (!file.failure.empty()) return file;
    if (std::optional<FileIdentity> identity = identityOf(path)) run.inputs.push_back(*identity);
    if (whole && file.length > largestInput) return {{}, "too large: " + std::to_string(file.length) + " bytes"};
    return file;
}

std::string fileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string folderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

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
    if (outcome.failure == existsFailure)
        written.failures.push_back(outcome.failedPath + ": it exists (give --force to replace it)");
    else
        written.failures.push_back(outcome.failedPath + ": " + outcome.failure);
    for (const FileNotPutBack& file : outcome.notPutBack) {
        written.leftChanged = true;
        if (file.keptAs.empty())
            written.failures.push_back(file.path + ": the new file could not be removed again");
        else
            written.failures.push_back(file.path + ": could not be put back as it was; its old contents are kept as " +
                                       fileNameOf(file.keptAs) +
                                       ", which the editor puts back when it next starts in that folder");
    }
    return written;
}
