// SPDX-License-Identifier: MIT
// The keys of the numbered frames: PgDn and PgUp open the next and the previous frame of the
// picture's series, O shows the previous frame through the empty cells.
#pragma once

// Opens the frame of the series next to the picture's (a step of 1: the next number the folder
// holds, -1: the previous), after the question whether to drop unsaved changes. At an end of the
// series a short tone sounds and nothing else happens; a picture of no series is told so.
void openNeighbourFrame(int step);

// Switches the onion skin on or off and draws the canvas anew with it.
void switchOnionSkin();
