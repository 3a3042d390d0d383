// SPDX-License-Identifier: MIT
// The file layer's one sync, alone in its file so that a test program can link its own in its
// place and make a disk slow or failing where no real one would be.
#include <unistd.h>

#include "platform/regular_files.h"

bool syncEntry(int fd) { return ::fsync(fd) == 0; }
