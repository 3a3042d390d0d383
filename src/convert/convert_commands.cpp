// SPDX-License-Identifier: MIT
// The converter's command line: which command runs, with how many files, and its help.
#include "convert/convert_commands.h"

#include "convert/commands.h"

#ifndef VORPEL_VERSION
#define VORPEL_VERSION "unknown"
#endif

namespace {

// A command: its name, how many files it takes (at least, at most; 0 for any number), its
// usage line and the procedure that runs it.
struct CommandRule {
    std::string_view command;
    std::size_t least;
    std::size_t most;
    std::string_view usage;
    int (*run)(const CommandLine&, const ConvertIo&);
};

constexpr CommandRule commandRules[] = {
    {"info", 1, 0, "info FILE... [--alpha-threshold N]", runInfo},
    {"to-png", 1, 0,
     "to-png IN... [-o OUT.png | -o FOLDER | -o -] [--palette FILE] [--scale N] [--opaque] [--force] [--keep-going]",
     runToPng},
    {"from-png", 1, 0,
     "from-png IN.png OUT.BSV|OUT.BIN|OUT.MSK | from-png IN.png... --to bsv|bin|msk [-o FOLDER] "
     "[--palette FILE] [--exact] [--alpha-threshold N] [--opaque-zero remap|empty] [--force] [--keep-going]",
     runFromPng},
    {"palette", 2, 2, "palette IN OUT|- [--to pal|jasc|gpl|hex|act] [--act] [--first N] [--force]", runPalette},
    {"sheet", 1, 0, "sheet FILE... -o SHEET.png [--columns N] [--spacing N] [--scale N] [--palette PAL] [--opaque]",
     runSheet},
    {"gif", 1, 0, "gif FILE... -o ANIMATION.gif [--delay MS] [--loop N] [--scale N] [--palette PAL]", runGif},
    {"thumbnail", 3, 3, "thumbnail IN OUT.png SIZE", runThumbnail},
};

int usageFailure(std::ostream& err, const std::string& text) {
    err << programName << ": " << text << "\n"
        << "Try '" << programName << " --help'.\n";
    return exitUsage;
}

}  // namespace

std::string convertHelp() {
    return R"(Usage: vorpel-convert COMMAND [OPTIONS] FILE...

Converts between the sprite editor's files (BSV, BIN, MSK, PAL and screen
memory images such as the splash), PNG pictures, GIF animations and common
palette formats. "-" as a file is standard input (from-png, palette) or
standard output: after -o for to-png, sheet and gif, and as the OUT of palette;
pictures never go to a terminal.

Commands:
  info FILE...                 what each file is, its size, and whether the
                               editor would open it, with the editor's messages
  to-png IN...                 PNG pictures of BSV and BIN pictures, masks,
                               palettes (a swatch of 16 colours a row) and
                               screen memory images; each beside its input
                               unless -o says otherwise
  from-png IN.png OUT.BSV      a picture of 1 to 100 pixels a side as a BSV
                               picture with its palette OUT.PAL beside it,
           IN.png OUT.BIN      as a BIN picture,
           IN.png OUT.MSK      or as a mask
  from-png IN.png... --to bsv|bin|msk
                               many pictures, each beside its input (NAME.BIN)
                               unless -o names a folder
  palette IN OUT               a palette in another format: the editor's PAL,
                               JASC-PAL, GIMP GPL, hex (RRGGBB lines) or ACT;
                               OUT - writes it to standard output
  sheet FILE... -o SHEET.png   the pictures in a grid as one indexed PNG
  gif FILE... -o ANIM.gif      the pictures as the frames of an animated GIF
  thumbnail IN OUT.png SIZE    a PNG of IN as to-png draws it, at most SIZE
                               pixels a side, for file managers: enlarged by
                               the largest whole factor that fits, or made
                               smaller by taking every n-th pixel; OUT is
                               always replaced

Options:
  -o, --output PATH   to-png, from-png: the file to write, or the folder for
                      them; sheet, gif: the file to write; - for standard
                      output (to-png, sheet, gif)
  --palette FILE      to-png, sheet, gif: show pictures in this palette instead
                      of their own; from-png: map the colours to this palette
                      (a PAL, JASC-PAL, GPL, hex or ACT file)
  --scale N           to-png, sheet, gif: enlarge by a whole factor, 1 to 64
  --opaque            to-png, sheet: colour 0 opaque, not transparent
  --alpha-threshold N from-png: a pixel of alpha below N (0 to 256, default
                      128) is colour 0, the empty cell; info: counts them
  --exact             from-png: refuse a colour the palette does not hold
  --opaque-zero MODE  from-png: an indexed PNG whose index 0 is opaque, with
                      no transparent entry to trade places with, is refused;
                      remap draws index 0 in an entry no pixel uses, empty
                      makes those pixels empty; info: says which it would do
  --to FORMAT         from-png: bsv, bin or msk; palette: pal, jasc, gpl, hex
                      or act (else the output's extension decides: .pal,
                      .gpl, .hex, .act, .jasc)
  --first N           take the first N colours of a text or ACT palette; a
                      palette of more than 256 needs --first 256
  --act               read an ambiguous 768-byte palette as ACT, not PAL
  --columns N         sheet: pictures a row (else as square as the count allows)
  --spacing N         sheet: pixels of colour 0 between the pictures, 0 to 100
  --delay MS          gif: milliseconds a frame, kept in hundredths (100);
                      another is rounded with a note, never to 0
  --loop N            gif: the loop count the GIF records, 0 for ever (0)
  -f, --force         replace output files that exist
  -k, --keep-going    to-png, from-png: write every file that can be written,
                      naming each one refused, and end with status 1
  -h, --help          show this text
  --version           show the version

A BSV picture is shown in its PAL beside it, or in the editor's default
palette when there is none; a BIN picture in its own palette; a mask in black
(painted) and white (empty). Colour 0, the empty cell, is transparent in the
PNGs of pictures, masks and sheets and in GIFs. An indexed PNG keeps its
colour indices and its palette; a true-colour PNG, or any PNG with --palette
or --exact, takes for each pixel the palette entry nearest to its colour, as
the editor's soften filter does, among entries 1 to 255. Pixels of alpha
below the threshold become colour 0, and no other pixel ever does.

Nothing is written unless every file of the command can be; existing files
are replaced only with --force, and an output that is one of the command's
inputs (through a link too) never is. A name outside the editor's code page is
written with a note, since the editor's chooser will not list it. Exit
status: 0 done, 1 a file could not be read, converted or written, 2 a command
line not understood.
)";
}

int runConvert(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    return runConvert(words, ConvertIo{out, err});
}

int runConvert(const std::vector<std::string>& words, const ConvertIo& io) {
    CommandLine line = parseCommandLine(words);
    if (!line.failure.empty()) return usageFailure(io.err, line.failure);
    if (line.help) {
        io.out << convertHelp();
        return exitDone;
    }
    if (line.version) {
        io.out << programName << " " << VORPEL_VERSION << "\n";
        return exitDone;
    }
    if (line.command.empty()) return usageFailure(io.err, "no command given");
    const CommandRule* rule = nullptr;
    for (const CommandRule& r : commandRules)
        if (r.command == line.command) rule = &r;
    if (!rule) return usageFailure(io.err, "unknown command " + line.command);
    if (line.files.size() < rule->least || (rule->most != 0 && line.files.size() > rule->most))
        return usageFailure(io.err, "usage: " + std::string(programName) + " " + std::string(rule->usage));
    return rule->run(line, io);
}
