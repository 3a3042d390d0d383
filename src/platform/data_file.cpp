// SPDX-License-Identifier: MIT
// Where the program's own data files are. Apart from the rest of the file layer, since it asks
// the back end for the installed data folder and the converter links no back end.
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/folder.h"

std::string dataFolder() { return backendDataFolder(); }

std::string dataFilePath(std::string_view name) { return dataFilePathIn(name, dataFolder()); }
