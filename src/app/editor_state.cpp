// The editor state and the picture's storage rule.
#include "app/editor_state.h"

EditorState state;

void allocatePicture(Picture& picture, int width, int height) {
    picture.width = width;
    picture.height = height;
    picture.cells.assign(static_cast<std::size_t>(width + 1) * (height + 1), 0);
}

std::string fixedFileName(std::string_view name) {
    std::string fixed(name.substr(0, 8));
    fixed.resize(8, ' ');
    return fixed;
}
