// The converter's command line: info, to-png, from-png and palette, with their options.
#include "convert/convert_commands.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <span>

#include "convert/file_kinds.h"
#include "convert/output_files.h"
#include "convert/palette_formats.h"
#include "convert/picture_import.h"
#include "convert/png_io.h"
#include "core/codepage.h"
#include "core/picture_formats.h"

#ifndef VORPEL_VERSION
#define VORPEL_VERSION "unknown"
#endif

namespace fs = std::filesystem;

namespace {

constexpr std::string_view programName = "vorpel-convert";
constexpr int largestScale = 64;

// An option: its names, whether a value follows, and the commands it belongs to.
struct OptionRule {
    std::string_view name;
    std::string_view shortName;
    bool takesValue;
    std::string_view commands;  // blank-separated; empty for every command
};

constexpr OptionRule optionRules[] = {
    {"--output", "-o", true, "to-png"},
    {"--palette", "", true, "to-png from-png"},
    {"--scale", "", true, "to-png"},
    {"--to", "", true, "palette"},
    {"--force", "-f", false, "to-png from-png palette"},
    {"--exact", "", false, "from-png"},
    {"--act", "", false, "info to-png from-png palette"},
    {"--help", "-h", false, ""},
    {"--version", "", false, ""},
};

struct CommandLine {
    std::string command;
    std::vector<std::string> files;
    std::string output;       // -o
    std::string paletteFile;  // --palette
    std::string toFormat;     // --to
    int scale = 1;
    bool force = false;
    bool exact = false;
    bool act = false;
    bool help = false;
    bool version = false;
    std::vector<const OptionRule*> given;
    std::string failure;  // what was not understood
};

bool belongsTo(const OptionRule& rule, std::string_view command) {
    if (rule.commands.empty()) return true;
    std::string padded = " " + std::string(rule.commands) + " ";
    return padded.find(" " + std::string(command) + " ") != std::string::npos;
}

// Takes the option's value into the command line; false when it is not a fit one.
bool takeOption(const OptionRule& rule, const std::string& value, CommandLine& line) {
    if (rule.name == "--output")
        line.output = value;
    else if (rule.name == "--palette")
        line.paletteFile = value;
    else if (rule.name == "--to")
        line.toFormat = value;
    else if (rule.name == "--force")
        line.force = true;
    else if (rule.name == "--exact")
        line.exact = true;
    else if (rule.name == "--act")
        line.act = true;
    else if (rule.name == "--help")
        line.help = true;
    else if (rule.name == "--version")
        line.version = true;
    else if (rule.name == "--scale") {
        bool digits = !value.empty() && value.size() <= 3 &&
                      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        line.scale = digits ? std::stoi(value) : 0;
        if (line.scale < 1 || line.scale > largestScale) {
            line.failure = "--scale takes a whole number from 1 to " + std::to_string(largestScale);
            return false;
        }
    }
    return true;
}

const OptionRule* ruleNamed(std::string_view word) {
    for (const OptionRule& rule : optionRules)
        if (word == rule.name || (!rule.shortName.empty() && word == rule.shortName)) return &rule;
    return nullptr;
}

CommandLine parseCommandLine(const std::vector<std::string>& words) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size() && line.failure.empty(); ++i) {
        const std::string& word = words[i];
        if (optionsEnded || word.empty() || word[0] != '-' || word == "-") {
            if (line.command.empty() && !line.help && !line.version)
                line.command = word;
            else
                line.files.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        std::size_t equals = word.find('=');
        std::string name = word.substr(0, equals);
        const OptionRule* rule = ruleNamed(name);
        if (!rule) {
            line.failure = "unknown option " + name;
            break;
        }
        line.given.push_back(rule);
        if (rule->takesValue) {
            if (equals != std::string::npos)
                takeOption(*rule, word.substr(equals + 1), line);
            else if (i + 1 < words.size())
                takeOption(*rule, words[++i], line);
            else
                line.failure = std::string(rule->name) + " needs a value";
        } else if (equals != std::string::npos) {
            line.failure = std::string(rule->name) + " takes no value";
        } else {
            takeOption(*rule, "", line);
        }
    }
    for (const OptionRule* rule : line.given)
        if (line.failure.empty() && !line.command.empty() && !belongsTo(*rule, line.command))
            line.failure = std::string(rule->name) + " does not go with " + line.command;
    return line;
}

// --- Shared steps

std::string fileNameOf(const std::string& path) { return fs::path(path).filename().string(); }
std::string folderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

// A command's outcome so far: what to write, what to say, what went wrong.
struct Plan {
    std::vector<PlannedOutput> outputs;
    std::vector<std::string> done;      // one line a converted file
    std::vector<std::string> failures;  // "file: why"
    int inputs = 0;
};

void note(std::ostream& err, const std::string& file, const std::string& text) {
    err << programName << ": " << file << ": note: " << text << "\n";
}

// Refuses outputs that would be written twice, exist without --force, or are folders.
void checkOutputs(Plan& plan, bool force) {
    std::set<std::string> seen;
    for (const PlannedOutput& output : plan.outputs) {
        std::string key = fs::absolute(output.path).lexically_normal().string();
        std::error_code error;
        if (!seen.insert(key).second)
            plan.failures.push_back(output.path + ": two inputs would both write it");
        else if (fs::is_directory(output.path, error))
            plan.failures.push_back(output.path + ": a folder is there");
        else if (!force && pathExists(output.path))
            plan.failures.push_back(output.path + ": it exists (give --force to replace it)");
    }
}

int finish(Plan& plan, bool force, std::string_view what, std::ostream& out, std::ostream& err) {
    if (plan.failures.empty()) checkOutputs(plan, force);
    if (plan.failures.empty()) {
        std::string failure = writeOutputs(plan.outputs, force);
        if (!failure.empty()) plan.failures.push_back(failure);
    }
    if (!plan.failures.empty()) {
        for (const std::string& failure : plan.failures) err << programName << ": " << failure << "\n";
        err << programName << ": " << plan.failures.size() << (plan.failures.size() == 1 ? " problem" : " problems")
            << " with " << plan.inputs << (plan.inputs == 1 ? " file" : " files") << "; nothing written.\n";
        return exitFailed;
    }
    for (const std::string& line : plan.done) out << line << "\n";
    out << plan.inputs << " " << what << (plan.inputs == 1 ? "" : "s") << " converted.\n";
    return exitDone;
}

// The palette --palette names, as the editor's table.
struct ChosenPalette {
    bool given = false;
    PaletteTable table{};
    std::string failure;
};

ChosenPalette chosenPalette(const CommandLine& line, std::ostream& err) {
    ChosenPalette chosen;
    if (line.paletteFile.empty()) return chosen;
    chosen.given = true;
    FileBytes file = readInput(line.paletteFile);
    if (!file.failure.empty()) {
        chosen.failure = line.paletteFile + ": " + file.failure;
        return chosen;
    }
    PaletteFile palette = readPaletteFile(fileNameOf(line.paletteFile), file.bytes, line.act);
    if (!palette.failure.empty()) chosen.failure = line.paletteFile + ": " + palette.failure;
    for (const std::string& text : palette.notes) note(err, line.paletteFile, text);
    chosen.table = palette.table;
    return chosen;
}

// --- The commands

int runInfo(const CommandLine& line, std::ostream& out, std::ostream& err) {
    int opens = 0, unreadable = 0;
    for (const std::string& path : line.files) {
        FileBytes file = readInput(path);
        if (!file.failure.empty()) {
            err << programName << ": " << path << ": " << file.failure << "\n";
            ++unreadable;
            continue;
        }
        FileReport report = describeFile(path, file.bytes, line.act);
        out << report.text << "\n";
        if (report.editorOpens) ++opens;
    }
    std::size_t count = line.files.size();
    out << count << (count == 1 ? " file" : " files") << ", " << opens << " of them the editor opens";
    if (unreadable > 0) out << ", " << unreadable << " could not be read";
    out << ".\n";
    return unreadable > 0 ? exitFailed : exitDone;
}

// Where to-png puts its PNGs: beside each input, in a folder, or in the one file named.
struct PngTarget {
    std::string folder;
    std::string file;
    bool beside = true;
    std::string failure;
};

PngTarget pngTarget(const CommandLine& line) {
    PngTarget target;
    if (line.output.empty()) return target;
    target.beside = false;
    std::error_code error;
    if (fs::is_directory(line.output, error)) {
        target.folder = line.output;
    } else if (line.output.back() == '/') {
        target.failure = line.output + ": no such folder";
    } else if (line.files.size() > 1) {
        target.failure = "-o names a file, but there are several inputs; name a folder";
    } else {
        target.file = line.output;
    }
    return target;
}

int runToPng(const CommandLine& line, std::ostream& out, std::ostream& err) {
    PngTarget target = pngTarget(line);
    if (!target.failure.empty()) {
        err << programName << ": " << target.failure << "\n";
        return exitUsage;
    }
    Plan plan;
    ChosenPalette palette = chosenPalette(line, err);
    if (!palette.failure.empty()) plan.failures.push_back(palette.failure);
    PngChoices choices{palette.given ? &palette.table : nullptr, line.scale, line.act};
    for (const std::string& path : line.files) {
        ++plan.inputs;
        FileBytes file = readInput(path);
        if (!file.failure.empty()) {
            plan.failures.push_back(path + ": " + file.failure);
            continue;
        }
        PictureForPng picture = pictureOfFile(path, file.bytes, choices);
        for (const std::string& text : picture.notes) note(err, path, text);
        if (!picture.failure.empty()) {
            plan.failures.push_back(path + ": " + picture.failure);
            continue;
        }
        std::string name = fs::path(path).stem().string() + (picture.swatch ? "-palette.png" : ".png");
        std::string output = !target.file.empty() ? pathInFolder(folderOf(target.file), fileNameOf(target.file))
                             : target.beside      ? pathInFolder(folderOf(path), name)
                                                  : pathInFolder(target.folder, name);
        std::vector<std::uint8_t> png = encodePng(picture.png);
        if (png.empty()) plan.failures.push_back(path + ": the PNG could not be made");
        plan.outputs.push_back({output, std::move(png)});
        plan.done.push_back(path + " -> " + output);
    }
    return finish(plan, line.force, "file", out, err);
}

int runFromPng(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::string& input = line.files[0];
    const std::string& target = line.files[1];
    std::string extension = lowerExtension(target);
    if (extension != ".bsv" && extension != ".bin" && extension != ".msk") {
        err << programName << ": " << target << ": the output's name must end in .BSV, .BIN or .MSK\n";
        return exitUsage;
    }
    Plan plan;
    plan.inputs = 1;
    ChosenPalette palette = chosenPalette(line, err);
    if (!palette.failure.empty()) plan.failures.push_back(palette.failure);
    FileBytes file = readInput(input);
    DecodedPng png;
    if (!file.failure.empty())
        png.failure = file.failure;
    else
        png = decodePng(file.bytes, largestSide);
    ImportedPicture imported;
    if (png.failure.empty()) imported = importPng(png, {palette.given ? &palette.table : nullptr, line.exact});
    std::string failure = !png.failure.empty() ? png.failure : imported.failure;
    if (!failure.empty()) {
        plan.failures.push_back(input + ": " + failure);
        return finish(plan, line.force, "picture", out, err);
    }
    // Outputs are found as the editor finds names: an existing file whose name differs only in
    // case is the one replaced, so the folder never holds both hus.PAL and hus.pal.
    std::string outputName = pathInFolder(folderOf(target), fileNameOf(target));
    std::string done = input + " -> " + outputName;
    if (extension == ".bsv") {
        plan.outputs.push_back({outputName, bsvFileBytes(blockOf(imported.picture))});
        std::string paletteName = pathInFolder(folderOf(target), paletteNameBeside(fileNameOf(target)));
        plan.outputs.push_back({paletteName, {imported.palette.begin(), imported.palette.end()}});
        done += ", " + paletteName;
    } else if (extension == ".bin") {
        plan.outputs.push_back({outputName, binFileBytes(imported.palette, imported.picture)});
    } else {
        plan.outputs.push_back({outputName, maskFileBytes(imported.palette, imported.picture)});
    }
    plan.done.push_back(done);
    return finish(plan, line.force, "picture", out, err);
}

int runPalette(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::string& input = line.files[0];
    const std::string& target = line.files[1];
    std::optional<PaletteFormat> format = outputPaletteFormat(target, line.toFormat);
    if (!format) {
        err << programName << ": "
            << (line.toFormat.empty() ? target + ": say which format to write with --to pal, jasc, gpl or act"
                                      : "--to takes pal, jasc, gpl or act")
            << "\n";
        return exitUsage;
    }
    Plan plan;
    plan.inputs = 1;
    FileBytes file = readInput(input);
    PaletteFile palette;
    if (!file.failure.empty())
        palette.failure = file.failure;
    else
        palette = readPaletteFile(fileNameOf(input), file.bytes, line.act);
    for (const std::string& text : palette.notes) note(err, input, text);
    if (!palette.failure.empty()) {
        plan.failures.push_back(input + ": " + palette.failure);
        return finish(plan, line.force, "palette", out, err);
    }
    std::string outputName = pathInFolder(folderOf(target), fileNameOf(target));
    plan.outputs.push_back({outputName, writePaletteFile(palette, *format, fs::path(target).stem().string())});
    plan.done.push_back(input + " (" + std::string(paletteFormatName(palette.format)) + ", " +
                        std::to_string(palette.colours.size()) + " colours) -> " + outputName + " (" +
                        std::string(paletteFormatName(*format)) + ")");
    return finish(plan, line.force, "palette", out, err);
}

// How many files a command takes: at least, at most (0 for any number).
struct FileCount {
    std::string_view command;
    std::size_t least;
    std::size_t most;
    std::string_view usage;
};

constexpr FileCount fileCounts[] = {
    {"info", 1, 0, "info FILE..."},
    {"to-png", 1, 0, "to-png IN... [-o OUT.png | -o FOLDER] [--palette FILE] [--scale N] [--force]"},
    {"from-png", 2, 2, "from-png IN.png OUT.BSV|OUT.BIN|OUT.MSK [--palette FILE] [--exact] [--force]"},
    {"palette", 2, 2, "palette IN OUT [--to pal|jasc|gpl|act] [--act] [--force]"},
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
memory images such as the splash), PNG pictures and common palette formats.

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
  palette IN OUT               a palette in another format: the editor's PAL,
                               JASC-PAL, GIMP GPL or ACT

Options:
  -o, --output PATH   to-png: the PNG to write, or the folder for the PNGs
  --palette FILE      to-png: show pictures in this palette instead of their
                      own; from-png: map the colours to this palette
                      (a PAL, JASC-PAL, GPL or ACT file)
  --scale N           to-png: enlarge by a whole factor, 1 to 64
  --exact             from-png: refuse a colour the palette does not hold
  --act               read an ambiguous 768-byte palette as ACT, not PAL
  --to FORMAT         palette: write pal, jasc, gpl or act (else the output's
                      extension decides: .pal, .gpl, .act, .jasc)
  -f, --force         replace output files that exist
  -h, --help          show this text
  --version           show the version

A BSV picture is shown in its PAL beside it, or in the editor's default
palette when there is none; a BIN picture in its own palette; a mask in black
(painted) and white (empty). An indexed PNG keeps its colour indices and its
palette; a true-colour PNG, or any PNG with --palette or --exact, takes for
each pixel the palette entry nearest to its colour, as the editor's soften
filter does. Fully transparent pixels become index 0.

Nothing is written unless every file of the command can be; existing files
are replaced only with --force. Exit status: 0 done, 1 a file could not be
read, converted or written, 2 a command line not understood.
)";
}

int runConvert(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    CommandLine line = parseCommandLine(words);
    if (!line.failure.empty()) return usageFailure(err, line.failure);
    if (line.help) {
        out << convertHelp();
        return exitDone;
    }
    if (line.version) {
        out << programName << " " << VORPEL_VERSION << "\n";
        return exitDone;
    }
    if (line.command.empty()) return usageFailure(err, "no command given");
    const FileCount* count = nullptr;
    for (const FileCount& c : fileCounts)
        if (c.command == line.command) count = &c;
    if (!count) return usageFailure(err, "unknown command " + line.command);
    if (line.files.size() < count->least || (count->most != 0 && line.files.size() > count->most))
        return usageFailure(err, "usage: " + std::string(programName) + " " + std::string(count->usage));
    if (line.command == "info") return runInfo(line, out, err);
    if (line.command == "to-png") return runToPng(line, out, err);
    if (line.command == "from-png") return runFromPng(line, out, err);
    return runPalette(line, out, err);
}
