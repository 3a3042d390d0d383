// SPDX-License-Identifier: MIT
// The converter's commands, each run from its command line; each returns the exit status.
#pragma once

#include "convert/command_line.h"
#include "convert/command_steps.h"

// info: one line about each file, and what the editor would do with it.
int runInfo(const CommandLine& line, const ConvertIo& io);
// to-png: an indexed PNG of each picture, mask, palette or screen image.
int runToPng(const CommandLine& line, const ConvertIo& io);
// from-png: PNG pictures as BSV, BIN or MSK files.
int runFromPng(const CommandLine& line, const ConvertIo& io);
// palette: a palette in another format.
int runPalette(const CommandLine& line, const ConvertIo& io);
// thumbnail: one PNG of a file at most SIZE pixels a side, for file managers.
int runThumbnail(const CommandLine& line, const ConvertIo& io);
// sheet: the pictures laid in a grid as one indexed PNG.
int runSheet(const CommandLine& line, const ConvertIo& io);
// gif: the pictures as the frames of an animated GIF.
int runGif(const CommandLine& line, const ConvertIo& io);
