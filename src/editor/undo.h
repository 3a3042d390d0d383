// Undo and redo of the picture's size and cells, one step for each user action that changed them.
#pragma once

// Remembers the picture before an action, ending first a change still open. The dispatcher calls
// it before every command; the mouse tools before a fill, a finished rectangle and a replacement.
void beginPictureChange();
// Before each cell a pencil stroke paints: opens the stroke's change unless it is open already, so
// the whole stroke, from the press to the release, is one step.
void continuePictureChange();
// Ends the open change: a picture that differs from the remembered one in size or cells becomes a
// step to undo and the steps to redo are dropped; an unchanged one makes no step. Called after
// each action, at the release of the button, and before a menu or dialog takes over a held press.
void endPictureChange();
// Ctrl+Z: puts back the picture from before the latest step and rebuilds the screen; nothing when
// there is no step.
void undoPictureChange();
// Ctrl+Y: puts back the picture the latest undo took away; nothing when nothing was undone.
void redoPictureChange();
