// SPDX-License-Identifier: MIT
// The shading ink of the pencil: a stroke moves each cell whose entry lies in the marked palette
// range one entry towards the range's upper end (with Ctrl at the press, its lower end), once a
// stroke, stopping at the end; other cells are left alone.
#pragma once

// The press that starts a stroke with the ink: its direction, and no cell moved yet. With no
// range marked it says so, once for the stroke.
void startShadingStroke();
// Moves one cell of the stroke; false when the cell stays as it was.
bool shadeCell(int x, int y);
