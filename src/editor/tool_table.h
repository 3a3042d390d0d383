// SPDX-License-Identifier: MIT
// The tools of the tool column as one table: each row is a tool's icon, what a press on the
// canvas does and whether the tool drags a rectangle. The tool column, its hit test and the
// screen build all read it; the procedures are in editor/mouse_tools.cpp.
#pragma once

#include <array>

#include "core/picture.h"

// Whether the mouse pass that called goes on to the right button's part.
enum class Pass { goesOn, ends };

// One tool of the tool column.
struct Tool {
    int iconSlot;  // the icon sheet's slot of its icon; the slot after it shows the tool chosen
    // A left press on a cell of the canvas, for a tool that does not drag a rectangle.
    Pass (*press)(CellPosition cell);
    // Presses drag a rectangle from the first cell; the release hands its second corner to
    // finishRectangle.
    bool dragsRectangle;
    void (*finishRectangle)(CellPosition corner);
};

// The tools' own procedures.
Pass paintWithPencil(CellPosition cell);
Pass fillFromCell(CellPosition cell);
Pass pressWithReplace(CellPosition cell);
void finishSelection(CellPosition corner);
void fillRectangle(CellPosition corner);
void outlineRectangle(CellPosition corner);

// The tool column from the top.
inline constexpr auto tools = std::to_array<Tool>({
    {0, paintWithPencil, false, nullptr},
    {2, fillFromCell, false, nullptr},
    {4, pressWithReplace, false, nullptr},  // recolours from the palette strip instead
    {6, nullptr, true, finishSelection},
    {8, nullptr, true, fillRectangle},
    {10, nullptr, true, outlineRectangle},
});

// The tools the rest of the editor names: the replace tool acts on a press on the palette strip,
// and the selection's outline flickers.
enum ToolNumber : int { pencilTool, fillTool, replaceTool, selectAreaTool, filledRectangleTool, outlineTool };
