// SPDX-License-Identifier: MIT
// Undo and redo of the work: the picture's size and cells, the palette, the file name and the
// modified flag, one step for each user action that changed the picture or the palette.
#pragma once

#include "state/editor_state.h"

// Remembers the work before an action, ending first a change still open. The dispatcher calls it
// before every command; the mouse tools before a fill, a finished rectangle, a replacement and a
// palette load; the keyboard before F8; the palette entry edit before its question.
void beginPictureChange();
// Before each cell a pencil stroke paints: opens the stroke's change unless it is open already, so
// the whole stroke, from the press to the release, is one step.
void continuePictureChange();
// Ends the open change: work whose picture or palette differs from the remembered one becomes a
// step to undo and the steps to redo are dropped; unchanged work makes no step. Called after each
// action, at the release of the button, and before a menu or dialog takes over a held press.
void endPictureChange();
// Ctrl+Z: puts back the work from before the latest step and rebuilds the screen; nothing when
// there is no step.
void undoPictureChange();
// Ctrl+Y: puts back the work the latest undo took away; nothing when nothing was undone.
void redoPictureChange();

// The work as it stands is what a file holds: New, a successful open and the BSV and BIN saves
// call it where they clear the modified flag.
void noteWorkSaved();
// The work was replaced by unsaved work from elsewhere (a restore after a crash): it makes no
// step, and counts as unsaved.
void noteWorkRestored();
// Whether the work differs from what the files hold, as far as the editor knows: the picture or
// palette changed since start-up, New, the last open or save. Read by the recovery file's writer.
bool unsavedWork();
// The latest whole state of the work: while a command runs, the work from before it, since the
// command may be halfway; during a pencil stroke, the strokes' cells so far.
WorkState wholeWork();
