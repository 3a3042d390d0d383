// Makes the program's data files from the readable sources in assets/: the icon sheet, the
// splash picture with its palette, and the sample pictures.
#include <cstdio>
#include <string>
#include <vector>

#include "app/editor_state.h"
#include "files/memory_image.h"
#include "files/palette.h"
#include "platform/headless/headless.h"

// FIXME: placeholder pictures until the icon and splash sources are drawn.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorpel-assets SOURCE-FOLDER OUTPUT-FOLDER\n");
        return 2;
    }
    std::string out = argv[2];
    auto outcome = headless::run([&] {
        std::vector<std::uint8_t> sheet;
        for (int k = 0; k < 17; ++k) {
            sheet.insert(sheet.end(), {160, 0, 20, 0});
            for (int i = 0; i < 400; ++i) sheet.push_back(static_cast<std::uint8_t>(20 + k));
        }
        saveMemoryImage(out + "/array.bar", sheet, 0);
        std::vector<std::uint8_t> splash(64000, 0);
        saveMemoryImage(out + "/vorpel.bsv", splash, 0xA0000000);
        loadPalette("");
        savePaletteFile(out + "/vorpel.PAL");
    });
    if (outcome.ending != headless::Ending::returned) {
        std::fprintf(stderr, "vorpel-assets: %s\n", outcome.message.c_str());
        return 1;
    }
}
