// SPDX-License-Identifier: MIT
// Files the user uploads through the page's button: the page queues them (web/page.js), and the
// program's poll saves each into the working folder through the file layer, synced into the
// browser's storage like any save. Only the kinds of file the editor opens or writes are taken,
// and the page's button offers them.
#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder.h"
#include "platform/language.h"
#include "platform/web/web_mapping.h"
#include "platform/web/web_platform.h"

namespace {

// clang-format off
// The oldest upload's name and length; false when none waits.
EM_JS(bool, pagePeekUpload, (char* name, int nameSize, int* length), {
    const upload = Module.vorpel.uploads[0];
    if (!upload) return false;
    stringToUTF8(upload.name, name, nameSize);
    HEAP32[length >> 2] = upload.bytes.length;
    return true;
});
// Takes the oldest upload, its bytes into the buffer when there is one; whether it may replace a
// file of its name.
EM_JS(bool, pageTakeUpload, (std::uint8_t* bytes), {
    const upload = Module.vorpel.uploads.shift();
    if (bytes) HEAPU8.set(upload.bytes, bytes);
    return upload.replace;
});
EM_JS(void, pageUploadDone, (const char* name, const char* failure), {
    Module.vorpel.uploadDone(UTF8ToString(name), UTF8ToString(failure));
});
EM_JS(void, pageAcceptUploads, (const char* accept), { Module.vorpel.acceptUploads(UTF8ToString(accept)); });
// clang-format on

}  // namespace

void offerUploads() { pageAcceptUploads(uploadAccept().c_str()); }

void takeUploads() {
    char name[1024];
    int length = 0;
    while (pagePeekUpload(name, sizeof name, &length)) {
        std::optional<Wording> refusal = uploadRefusal(name, static_cast<std::size_t>(length));
        std::string failure = refusal ? terminalText(*refusal) : std::string();
        std::vector<std::uint8_t> bytes(failure.empty() ? static_cast<std::size_t>(length) : 0);
        bool replace = pageTakeUpload(failure.empty() ? bytes.data() : nullptr);
        if (failure.empty()) {
            FileToSave file{name, bytes};
            SaveRules rules;
            rules.replaceExisting = replace;
            failure = saveFiles(std::span(&file, 1), rules).failure;
        }
        pageUploadDone(name, failure.c_str());
    }
}
