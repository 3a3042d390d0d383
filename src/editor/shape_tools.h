// SPDX-License-Identifier: MIT
// Lines and ellipses dragged with Shift: the pencil's line from the press to the release, and the
// rectangle tools' ellipse inscribed in the dragged rectangle, shown on the canvas while the
// button is held and painted, with their mirror images, at the release.
#pragma once

#include "core/picture.h"

// A pass of the pencil with the button on a cell: a press with Shift held starts a line there, and
// while a line is dragged its end follows the pointer. False when the pencil paints as usual.
bool dragLine(CellPosition cell);
// The release: the line dragged, if any, is painted in the current colour as one step.
void finishLine();
// A menu, a question or the tiling switch took over the held press, or another tool was chosen:
// the line is given up and taken off the canvas.
void dropLine();

// The press that starts a drag of the filled-rectangle or outline tool: an ellipse with Shift held.
void startEllipseOrRectangle();
// Whether the rectangle tools' drag is an ellipse.
bool dragsEllipse();
// While the button is held: the ellipse to the cell under the pointer, on the canvas only.
void showEllipseTo(CellPosition corner);
// The release of an ellipse drag of (selX1, selY1)-(selX2, selY2): filled or outlined in the
// current colour.
void finishEllipse(bool filled);
// The end of a drag that paints no ellipse (its tool was changed meanwhile): any ellipse shown
// comes off the canvas.
void dropEllipse();

// After H or V during a drag: the canvas is drawn anew from the picture and the shape being
// dragged is shown with its new mirror images from the next pass.
void redrawDraggedShape();
