// Cropping the picture to the selected area.
#pragma once

// Makes the cells inside the selection outline the whole picture and rebuilds the screen; the
// dispatcher runs it for " Klip til" while an area is selected.
void cropToSelection();
