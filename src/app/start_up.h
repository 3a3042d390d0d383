// Start-up: filling the editor state, the checks, the splash and the first editor screen.
#pragma once

// Sets every field of the editor state to its start value and loads the icon sheet.
void initialiseState();
// Runs the start-up sequence and enters the main loop; never returns.
[[noreturn]] void startUp();
