// SPDX-License-Identifier: MIT
// Regular files opened without waiting on a FIFO or a device, and a folder's entries as the
// operating system has them: what the file layer's reads, saves and listings stand on.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The flag of renameat2 that keeps a file already at the new name; a C library without renameat2
// (the browser's) lacks it too, and renameEntry then refuses it as ENOSYS.
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

// A descriptor of a regular file, opened without waiting, or the failure's message.
struct OpenedFile {
    int fd = -1;
    long length = 0;
    std::string failure;
};

// Opens a path with the given flags without waiting on it; anything but a regular file is
// refused with "Path/File access error". The caller closes the descriptor.
OpenedFile openRegular(const std::string& path, int flags);

// An entry of a folder as the operating system has it.
struct FolderEntry {
    std::string name;
    unsigned char type;  // DT_REG, DT_DIR, ...; DT_UNKNOWN where the file system does not say
};

// The entries of a folder, or none and the failure's message.
std::vector<FolderEntry> folderEntries(const std::string& folder, std::string& failure);
// The names of the folder's entries as the operating system has them.
std::vector<std::string> entriesOf(const std::string& folder, std::string& failure);

// Whether anything, a dangling link too, has that path.
bool entryExists(const std::string& path);

// The folder a path is in, "." for a bare name.
std::string containingFolder(const std::string& path);

// Gives an entry another name as renameat2 does with the flags (0, or RENAME_NOREPLACE); false,
// with errno set, when it fails. Every rename of the file layer goes through this one procedure,
// which a test program may replace at link time.
bool renameEntry(const std::string& from, const std::string& to, unsigned flags = 0);
// Gives a file a second name as link does; false, with errno set, when it fails. Replaceable
// at link time with renameEntry.
bool linkEntry(const std::string& from, const std::string& to);

// Whether link failed only because the file system gives no file a second name there.
bool linksUnsupported(int error);
// Gives an entry another name only where nothing has that name, in one step: false with errno
// EEXIST when something has it. Where the file system can do neither a rename that refuses to
// replace nor a hard link, the name is looked at first, and a file that appears at that very
// moment can still be replaced.
bool renameWithoutReplacing(const std::string& from, const std::string& to);
// Syncs an open file or folder to the disk as fsync does; false, with errno set, when it fails.
// Every sync of the file layer goes through this one procedure, which a test program may
// replace at link time (it is in a file of its own, apart from renameEntry's).
bool syncEntry(int fd);
