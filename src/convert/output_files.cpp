// SPDX-License-Identifier: MIT
// Reading the converter's inputs and writing its outputs all or nothing.
#include "convert/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "core/codepage.h"
#include "platform/file_access.h"

namespace fs = std::filesystem;

namespace {

// A name as the editor compares names: in its code page, without regard to case.
std::string comparableName(const std::string& utf8) {
    std::string name = utf8ToCp865(utf8);
    for (char& c : name) c = static_cast<char>(cp865Lower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

FileBytes readInput(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return {{}, "a folder, not a file"};
    // One byte past the largest input tells a file that is too large from one that just fits.
    FileBytes file = readFileStart(path, largestInput + 1);
    if (file.failure.empty() && file.length > largestInput)
        return {{}, "too large: " + std::to_string(file.length) + " bytes"};
    return file;
}

std::string fileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string folderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

std::string pathInFolder(const std::string& folder, const std::string& name) {
    fs::path exact = folder.empty() ? fs::path(name) : fs::path(folder) / name;
    if (pathExists(exact.string())) return exact.string();
    std::string wanted = comparableName(name);
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string found = it->path().filename().string();
        // Names the code page cannot show are not the editor's to find.
        if (cp865ToUtf8(utf8ToCp865(found)) == found && comparableName(found) == wanted)
            return (folder.empty() ? fs::path(found) : fs::path(folder) / found).string();
    }
    return exact.string();
}

bool pathExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

OutputsWritten writeOutputs(const std::vector<PlannedOutput>& outputs, bool replace) {
    std::vector<FileToSave> files;
    files.reserve(outputs.size());
    for (const PlannedOutput& output : outputs) files.push_back({output.path, output.bytes, false});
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
