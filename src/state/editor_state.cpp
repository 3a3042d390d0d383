// SPDX-License-Identifier: MIT
// The editor state.
#include "state/editor_state.h"

EditorState state;

std::string fixedFileName(std::string_view name) {
    std::string fixed(name.substr(0, 8));
    fixed.resize(8, ' ');
    return fixed;
}
