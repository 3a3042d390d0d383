// SPDX-License-Identifier: MIT
// The tiled previews: copies of the 1:1 preview beside it, and the Ctrl+Enter window.
#pragma once

// Sets the whole copies across and down a 100-pixel area from the picture's size.
void computeTileCounts();
// Copies the 1:1 preview into the state's preview block.
void capturePreview();
// Renews the copies of the small tiled preview from the 1:1 preview.
void layTiles();
// Shows as many copies as fit in a window over the canvas until a key or a button.
void showTiledPreviewWindow();
