// Quitting: the question and the way out to the text screen.
#pragma once

// Asks "Vil du slutte?"; returns only when the answer is no.
void askQuit();
// Switches to the text screen, prints the exit line and ends the program.
[[noreturn]] void leaveToText();
