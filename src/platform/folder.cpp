// SPDX-License-Identifier: MIT
// The current folder as the file commands see it: names compared without regard to case, reads
// capped at what a format can hold, deletion, and the listing of a kind. The saves are beside it.
#include "platform/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <tuple>

#include "core/codepage.h"
#include "core/file_kinds.h"
#include "platform/file_access.h"
#include "platform/file_names.h"
#include "platform/language.h"
#include "platform/regular_files.h"

namespace fs = std::filesystem;

namespace {

// Whether an entry is a regular file or a link to one.
bool isRegularEntry(const FolderEntry& entry) {
    if (entry.type == DT_REG) return true;
    if (entry.type != DT_LNK && entry.type != DT_UNKNOWN) return false;
    struct stat info {};
    return ::stat(entry.name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The lower-case shown name by which names are compared, empty for a name the code page cannot
// show.
std::string comparedName(std::string_view osName) { return lowerCaseName(shownFileName(osName)); }

using NamesByShown = std::map<std::string, std::vector<std::string>>;

NamesByShown readNames(const std::string& folder) {
    std::string failure;
    NamesByShown names;
    for (std::string& entry : entriesOf(folder.empty() ? "." : folder, failure)) {
        std::string compared = comparedName(entry);
        if (!compared.empty()) names[compared].push_back(std::move(entry));
    }
    for (auto& [compared, entries] : names) std::sort(entries.begin(), entries.end());
    return names;
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : (fs::path(folder) / name).string();
}

// Whether an operating-system name can show as a name ending in an ASCII extension. Only ASCII
// shows as ASCII, and joining a letter with a mark never makes it, so the name's own last bytes
// must be the extension in some case; the listing converts only the names that pass.
bool mayEndWith(std::string_view osName, std::string_view lowerExtension) {
    if (osName.size() < lowerExtension.size()) return false;
    std::string_view tail = osName.substr(osName.size() - lowerExtension.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
        if (c != lowerExtension[i]) return false;
    }
    return true;
}

// The first eight bytes of a text as a number that orders as they do, zeros after a shorter text:
// where two of these differ, the texts order as they do.
std::uint64_t leadingBytes(std::string_view text) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value = value << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
    return value;
}

}  // namespace

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string folderPath(std::string_view name) { return pathInFolder("", osFileName(name)); }

std::vector<std::string> caseVariants(const std::string& folder, std::string_view osName, FolderLookup* lookup) {
    std::string compared = comparedName(osName);
    if (compared.empty()) return {};
    NamesByShown read;
    const NamesByShown* names = &read;
    if (lookup) {
        auto found = lookup->folders.find(folder);
        if (found == lookup->folders.end()) found = lookup->folders.emplace(folder, readNames(folder)).first;
        names = &found->second;
    } else {
        read = readNames(folder);
    }
    auto variants = names->find(compared);
    return variants == names->end() ? std::vector<std::string>{} : variants->second;
}

std::string pathInFolder(const std::string& folder, std::string_view osName, FolderLookup* lookup) {
    std::string exact = joined(folder, std::string(osName));
    if (entryExists(exact)) return exact;
    std::vector<std::string> found = caseVariants(folder, osName, lookup);
    return found.empty() ? exact : joined(folder, found.front());
}

void addPlannedName(FolderLookup& lookup, const std::string& folder, const std::string& osName) {
    auto names = lookup.folders.find(folder);
    std::string compared = comparedName(osName);
    if (names == lookup.folders.end() || compared.empty()) return;
    std::vector<std::string>& entries = names->second[compared];
    if (std::find(entries.begin(), entries.end(), osName) != entries.end()) return;
    entries.push_back(osName);
    std::sort(entries.begin(), entries.end());
}

std::string paletteBesidePath(const std::string& picturePath, FolderLookup* lookup) {
    fs::path picture(picturePath);
    std::string path =
        pathInFolder(picture.parent_path().string(), paletteNameBeside(picture.filename().string()), lookup);
    std::error_code error;
    return fs::is_regular_file(path, error) ? path : std::string();
}

// The regular file in a folder named so, exactly or else without regard to case; empty when none.
static std::string regularFileIn(const std::string& folder, std::string_view name) {
    std::error_code error;
    std::string exact = joined(folder, osFileName(name));
    if (fs::is_regular_file(exact, error)) return exact;
    for (const std::string& entry : caseVariants(folder, osFileName(name)))
        if (fs::is_regular_file(joined(folder, entry), error)) return joined(folder, entry);
    return {};
}

std::string dataFilePathIn(std::string_view name, const std::string& dataFolder) {
    if (std::string local = regularFileIn(".", name); !local.empty()) return fs::path(local).filename().string();
    if (!dataFolder.empty())
        if (std::string installed = regularFileIn(dataFolder, name); !installed.empty()) return installed;
    return osFileName(name);
}

SaveTarget saveTarget(std::string_view name) {
    std::string exact = osFileName(name);
    if (entryExists(exact)) return {exact, {}};
    std::vector<std::string> found = caseVariants("", exact);
    if (found.size() == 1) return {found.front(), {}};
    if (found.empty()) return {exact, {}};
    return {exact, std::string(name)};
}

FileBytes readFileStart(const std::string& path, std::size_t most) {
    OpenedFile file = openRegular(path, O_RDONLY);
    if (!file.failure.empty()) return {{}, file.failure};
    FileBytes result;
    result.length = file.length;
    result.bytes.resize(std::min(most, static_cast<std::size_t>(file.length)));
    std::size_t got = 0;
    while (got < result.bytes.size()) {
        ssize_t n = ::read(file.fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.failure = failureMessage(errno);
            break;
        }
        if (n == 0) break;  // the file was shortened since it was opened
        got += static_cast<std::size_t>(n);
    }
    ::close(file.fd);
    result.bytes.resize(result.failure.empty() ? got : 0);
    return result;
}

FileBytes readWholeFile(const std::string& path) { return readFileStart(path, LONG_MAX); }

std::string deleteFile(const std::string& path) {
    // A file's own permissions do not keep it from being deleted here, so nothing is changed
    // on it first, and a link is never followed.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return failureMessage(errno);
    if (S_ISDIR(info.st_mode)) return std::string(text(TextKey::accessError));
    if (::unlink(path.c_str()) != 0) return failureMessage(errno);
    return {};
}

FolderListing listFolder(std::string_view kind) { return listFolder(std::span<const std::string_view>(&kind, 1)); }

FolderListing listFolder(std::span<const std::string_view> kinds) {
    FolderListing listing;
    struct Wanted {
        std::string extension;
        bool ascii;
    };
    std::vector<Wanted> wanted;
    for (std::string_view kind : kinds) {
        std::string extension = "." + lowerCaseName(kind);
        wanted.push_back({extension, std::all_of(extension.begin(), extension.end(),
                                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; })});
    }
    // Whether a name ends in one of the extensions: first by its own bytes, before any conversion.
    auto mayBeWanted = [&](std::string_view osName) {
        return std::any_of(wanted.begin(), wanted.end(),
                           [&](const Wanted& w) { return !w.ascii || mayEndWith(osName, w.extension); });
    };
    auto isWanted = [&](const std::string& lower) {
        return std::any_of(wanted.begin(), wanted.end(), [&](const Wanted& w) {
            return lower.size() > w.extension.size() && lower.ends_with(w.extension);
        });
    };
    std::vector<FolderEntry> entries = folderEntries(".", listing.failure);
    if (!listing.failure.empty()) return listing;
    struct Listed {
        std::string key, name, path;
        std::uint64_t keyStart;  // the key's first eight bytes as one number, for a quick first look
    };
    std::vector<Listed> listed;
    listed.reserve(entries.size());
    for (FolderEntry& entry : entries) {
        if (removeIfStaleTemporary(".", entry.name) || isTemporaryName(entry.name)) continue;
        if (!mayBeWanted(entry.name)) continue;
        std::string lower = lowerCaseName(shownFileName(entry.name));
        if (!isWanted(lower)) continue;
        if (!isRegularEntry(entry)) continue;
        std::string key = danishSortKey(lower);
        std::uint64_t keyStart = leadingBytes(key);
        listed.push_back({std::move(key), std::move(lower), std::move(entry.name), keyStart});
    }
    // Danish order; names of the same letters in a fixed order of their bytes, and case variants
    // of one name by their paths. Most keys differ in their first bytes, so few comparisons need
    // the whole texts.
    auto before = [&](std::size_t a, std::size_t b) {
        if (listed[a].keyStart != listed[b].keyStart) return listed[a].keyStart < listed[b].keyStart;
        return std::tie(listed[a].key, listed[a].name, listed[a].path) <
               std::tie(listed[b].key, listed[b].name, listed[b].path);
    };
    std::vector<std::size_t> order(listed.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), before);
    listing.names.reserve(listed.size());
    listing.paths.reserve(listed.size());
    for (std::size_t i : order) {
        listing.names.push_back(std::move(listed[i].name));
        listing.paths.push_back(std::move(listed[i].path));
    }
    return listing;
}
