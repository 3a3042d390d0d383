// The file choosers: a list of the current folder's files of one kind, picked with the keys.
#pragma once

#include <string>
#include <string_view>

#include "core/picture_formats.h"

// Lists the current folder's files of a kind into the state's file list; the number listed, or
// -1 when the folder could not be read (its message has been shown).
int listFiles(std::string_view kind);

// The size words of a BSV picture and the file's length; a file that cannot be read has none.
BsvHeader checkBsvHeader(const std::string& name);

// The BSV chooser with its preview, deletion and tiled view; the chosen name or the empty text.
std::string choosePictureFile(std::string_view kind);

// The plain chooser for "BIN" and "PAL"; the chosen name or the empty text.
std::string chooseFile(std::string_view kind);

// The label of a listed name: without its extension, cut to 8 characters.
std::string rowLabel(const std::string& name);
