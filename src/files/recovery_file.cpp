// SPDX-License-Identifier: MIT
// The recovery file: its bytes, its names in the state folder, and the strays of writes that
// died. All numbers of its bytes are little-endian:
//   "VORPELRC", format word 1,
//   the writer's pid (32 bits), start time (64 bits) and boot id (word length, bytes),
//   the working folder (word length, bytes), the file name (8 bytes), the modified flag (1 byte),
//   width and height (words), the palette (768 bytes), the cells (width × height bytes),
//   and the CRC-32 of everything before it (32 bits).
#include "files/recovery_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/codepage.h"
#include "platform/file_access.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/regular_files.h"

namespace fs = std::filesystem;

namespace {

// Packs unsaved work into a byte sequence that can prove itself whole, unpacks it again, and
// names, lists and sets aside the files that hold it. Writer and Reader mirror each other, so
// recoveryFileBytes and readRecoveryFile must keep the same order of fields. Reading checks the
// magic, then the CRC, then the values, and reports success only at the end. Names are built from
// the folder's key and the writer's pid, both held in the contents, so a stray file can be given
// its proper name.
constexpr std::string_view magic = "VORPELRC";
constexpr int formatVersion = 1;

// Built at compile time: each entry is the effect of one byte after eight shifts. Entry 128 shifts
// down to 1 in seven steps, and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// Starting from all ones makes leading zero bytes count; an empty span gives 0.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

struct Writer {
    std::vector<std::uint8_t> bytes;
    // Shifting makes the bytes independent of the machine's byte order, and bits above size bytes
    // are dropped: 300 in two bytes is 44, 1.
    void number(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void text(std::string_view s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
    // The length has two bytes, so the text may be at most 65,535 bytes for Reader::counted to
    // find its end.
    void counted(std::string_view s) {
        number(s.size(), 2);
        text(s);
    }
};

// Reads forward; once a read runs past the end, every later read gives 0 and ok stays false.
struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    bool ok = true;
    std::span<const std::uint8_t> take(std::size_t size) {
        // at never passes the end, so the subtraction cannot wrap, whereas at + size could with a
        // huge size.
        if (!ok || bytes.size() - at < size) {
            ok = false;
            return {};
        }
        auto part = bytes.subspan(at, size);
        at += size;
        return part;
    }
    std::uint64_t number(int size) {
        auto part = take(static_cast<std::size_t>(size));
        std::uint64_t value = 0;
        // A failed take gives an empty part, so the value stays 0. A size above 8 would shift too
        // far.
        for (std::size_t i = 0; i < part.size(); ++i) value |= std::uint64_t(part[i]) << (8 * i);
        return value;
    }
    std::string text(std::size_t size) {
        auto part = take(size);
        return std::string(part.begin(), part.end());
    }
    std::string counted() { return text(static_cast<std::size_t>(number(2))); }
};

}  // namespace

std::vector<std::uint8_t> recoveryFileBytes(const RecoveryContents& contents) {
    Writer w;
    // The fixed fields besides the palette take 43 bytes, so 64 covers them and the vector need
    // not grow.
    w.bytes.reserve(64 + contents.writer.bootId.size() + contents.folder.size() + 768 + contents.cells.size());
    w.text(magic);
    w.number(formatVersion, 2);
    w.number(contents.writer.pid, 4);
    w.number(contents.writer.startTime, 8);
    w.counted(contents.writer.bootId);
    w.counted(contents.folder);
    std::string name = contents.fileName;
    // Pads with spaces or cuts to exactly 8 bytes, because the name is stored without a length.
    name.resize(8, ' ');
    w.text(name);
    w.number(static_cast<std::uint8_t>(contents.modifiedFlag), 1);
    w.number(static_cast<std::uint64_t>(contents.width), 2);
    w.number(static_cast<std::uint64_t>(contents.height), 2);
    w.bytes.insert(w.bytes.end(), contents.palette.begin(), contents.palette.end());
    w.bytes.insert(w.bytes.end(), contents.cells.begin(), contents.cells.end());
    // The CRC is computed before number appends its bytes, so it does not cover itself.
    w.number(crc32(w.bytes), 4);
    return w.bytes;
}

RecoveryFile readRecoveryFile(std::span<const std::uint8_t> bytes) {
    RecoveryFile file;
    // Tested before the CRC, so that another kind of file is called foreign and not damaged. An
    // empty file is foreign too.
    if (bytes.size() < magic.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), magic.size()) != magic)
        return {RecoveryRead::foreign, {}, terminalText(TextKey::notARecoveryFile)};
    // Set in advance: every early return below reports damage, and only the last lines change it.
    file.result = RecoveryRead::damaged;
    file.failure = terminalText(TextKey::recoveryFileDamaged);
    // The 6 bytes are the format word and the CRC; with fewer, the slices would not hold both.
    if (bytes.size() < magic.size() + 6 || crc32(bytes.first(bytes.size() - 4)) != Reader{bytes.last(4)}.number(4))
        return file;
    // The reader leaves out the CRC, so a whole file ends exactly where the cells do.
    Reader r{bytes.first(bytes.size() - 4)};
    r.take(magic.size());
    if (r.number(2) != formatVersion) return file;
    RecoveryContents& c = file.contents;
    c.writer.pid = static_cast<std::uint32_t>(r.number(4));
    c.writer.startTime = r.number(8);
    c.writer.bootId = r.counted();
    c.folder = r.counted();
    c.fileName = r.text(8);
    c.modifiedFlag = static_cast<Flag>(r.number(1));
    c.width = static_cast<int>(r.number(2));
    c.height = static_cast<int>(r.number(2));
    auto palette = r.take(768);
    // Bounds the cells at 10,000 and makes sure the palette was read in full before it is copied.
    if (!r.ok || c.width < 1 || c.width > 100 || c.height < 1 || c.height > 100) return file;
    if (c.modifiedFlag != 'T' && c.modifiedFlag != 'F') return file;
    std::copy(palette.begin(), palette.end(), c.palette.begin());
    auto cells = r.take(static_cast<std::size_t>(c.width) * c.height);
    // Bytes left over after the cells are damage as well, even when the CRC fits.
    if (!r.ok || r.at != r.bytes.size()) return file;
    c.cells.assign(cells.begin(), cells.end());
    file.result = RecoveryRead::read;
    file.failure.clear();
    return file;
}

RecoveryFile readRecoveryFileAt(const std::string& path) {
    // One byte more than the longest tells a longer file, however long, without reading it.
    FileBytes file = readFileStart(path, recoveryLargestFile + 1);
    // The read gives one kind of failure; whether the entry exists separates unreadable from gone.
    if (!file.failure.empty())
        return {entryExists(path) ? RecoveryRead::unreadable : RecoveryRead::gone, {}, cp865ToUtf8(file.failure)};
    if (file.bytes.size() > recoveryLargestFile)
        return {RecoveryRead::unreadable, {}, terminalText(TextKey::recoveryFileTooLong)};
    return readRecoveryFile(file.bytes);
}

// The tail is for people to read, and the hash separates folders with the same last part.
// "/srv/tile set" gives "tile_set-" and 16 hex digits; "/" has an empty last part and gives
// "root-" and its digits.
std::string recoveryKey(std::string_view folder) {
    std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
    // Without the cast, a byte above 127 would be sign-extended where char is signed and change
    // the upper bits of the hash.
    for (char c : folder) hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001B3ull;
    std::string_view last =
        folder.substr(folder.find_last_of('/') == std::string_view::npos ? 0 : folder.find_last_of('/') + 1);
    std::string tail;
    // Works on bytes, so a letter of two bytes in UTF-8 becomes two underscores.
    for (char c : last.substr(0, 40)) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        tail += plain ? c : '_';
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return (tail.empty() ? "root" : tail) + "-" + hex;
}

std::string recoveryFilePath(const std::string& stateFolder, std::string_view workingFolder, std::uint32_t pid) {
    return stateFolder + "/" + recoveryKey(workingFolder) + "." + std::to_string(pid) + ".recovery";
}

std::vector<std::string> recoveryFilesOf(const std::string& stateFolder, const std::string& key) {
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(stateFolder, error)) {
        std::string name = entry.path().filename().string();
        // The ending leaves out the "<key>.old" file that setRecoveryFileAside makes.
        if (name.starts_with(key + ".") && name.ends_with(".recovery") && entry.is_regular_file(error))
            found.emplace_back(entry.last_write_time(error), entry.path().string());
    }
    // The times were read once beforehand, so the order stays consistent if a file changes
    // meanwhile. A time that could not be read is the smallest and sorts last.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (auto& [time, path] : found) paths.push_back(std::move(path));
    return paths;
}

std::string setRecoveryFileAside(const std::string& path, const std::string& key) {
    std::string aside = (fs::path(path).parent_path() / (key + ".old")).string();
    // errno is read straight after the rename, before another call can replace it.
    return renameEntry(path, aside) ? std::string() : failureMessage(errno);
}

namespace {

// Whether a file was changed after another, or the other is not there.
bool newerThan(const std::string& path, const std::string& other) {
    std::error_code error;
    fs::file_time_type otherTime = fs::last_write_time(other, error);
    // Any failure to read the other's time counts as no file there.
    if (error) return true;
    fs::file_time_type time = fs::last_write_time(path, error);
    // Equal times are not newer, so the file already in place wins.
    return !error && time > otherTime;
}

}  // namespace

void takeInStrayRecoveryFiles(const std::string& stateFolder) {
    std::string failure;
    for (const std::string& name : entriesOf(stateFolder, failure)) {
        if (!isTemporaryName(name)) continue;
        std::string path = stateFolder + "/" + name;
        // A writer still at work may be about to rename its file itself.
        RecoveryFile stray = readRecoveryFileAt(path);
        // A damaged stray, or one whose writer still runs, is never renamed here and goes on to
        // the stale check.
        if (stray.result == RecoveryRead::read && !processRunning(stray.contents.writer)) {
            const RecoveryContents& c = stray.contents;
            // The name comes from the dead writer's folder and pid, not from this process, so
            // recoveryFilesOf finds it under that folder's key.
            std::string target = recoveryFilePath(stateFolder, c.folder, c.writer.pid);
            // After a rename the temporary name is gone, so the stale check is skipped; an older
            // stray or a failed rename falls through to it.
            if (newerThan(path, target) && renameEntry(path, target)) continue;
        }
        removeIfStaleTemporary(stateFolder, name);
    }
}
