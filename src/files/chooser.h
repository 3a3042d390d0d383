// SPDX-License-Identifier: MIT
// The file choosers: a list of the current folder's files of one kind, picked with the keys.
#pragma once

#include <span>
#include <string>
#include <string_view>

// Lists the current folder's files of a kind into the state's file list; the number listed, or
// -1 when the folder could not be read (its message has been shown).
int listFiles(std::string_view kind);
// The same for the files of several kinds, in one list.
int listFilesOf(std::span<const std::string_view> kinds);

// A file picked in a chooser: its name as listed, and the folder's own name of that very file.
struct ChosenFile {
    std::string name;  // code page 865, lower case; empty when nothing was chosen
    std::string path;  // the operating-system name
};

// The BSV chooser with its preview, deletion and tiled view.
ChosenFile choosePictureFile(std::string_view kind);

// The plain chooser for "BIN" and "PAL".
ChosenFile chooseFile(std::string_view kind);

// The chooser of the BIN open: the folder's BIN files and its PNG files among them. A folder
// without a PNG gets the plain chooser of "BIN"; with one, the list of both, each name with its
// extension, beside a preview of the highlighted picture in the current palette's colours, its
// height and width, or why the editor refuses it. Its keys are the plain chooser's.
ChosenFile chooseBinOrPng();

// The label of a listed name: without its extension, cut to 8 characters.
std::string rowLabel(const std::string& name);
