// SPDX-License-Identifier: MIT
// What a command finds in the 1:1 preview, which a BSV save takes as the picture: the picture's
// own colours, whatever the screen alone showed there before.
#include <gtest/gtest.h>

#include <string>

#include "editor/mouse_tools_test_support.h"
#include "editor/tool_table.h"
#include "platform/keys.h"

using namespace mouse_tools_test;

namespace {

// The outline of a selection flickers in colours 90..100 in the preview too; a save with F5 while
// it does, or during a rectangle's drag, writes the picture's colours, and the outline goes on.
TEST_F(MouseToolsTest, ASaveTakesThePictureNotWhatTheScreenAloneShows) {
    for (bool dragging : {false, true}) {
        SCOPED_TRACE(dragging ? "during a drag" : "with a selection");
        state = EditorState{};
        prepareEditor();
        clickPaletteColour(9);
        clickTool(dragging ? filledRectangleTool : selectAreaTool);
        pressOnCell(2, 2);
        holdOnCell(6, 6);
        if (!dragging) hoverOnCell(6, 6);
        settle();
        headless::pressKey(extendedKey(scanF5));
        headless::wait(0.5);
        headless::pressKey("\r");  // the offered name
        headless::wait(0.5);
        headless::pressKey(" ");  // ends the confirmation
        if (dragging) hoverOnCell(6, 6);
        runSession();
        std::string file = readFile("Navnløs.BSV");
        ASSERT_EQ(file.size(), 7u + 4 + 20 * 20);
        for (int i = 0; i < 20 * 20; ++i) ASSERT_EQ(file[11 + i], 0) << "cell (" << i % 20 << ", " << i / 20 << ")";
        EXPECT_EQ(state.paint.areaSelected, dragging ? 'F' : 'T');
        headless::setClock(headless::now());
    }
}

}  // namespace
