// The main loop and the conversion dialogue.
#pragma once

// Runs the program from the main menu until the user quits or the input ends.
void petla_glowna();

// One conversion: prompts until an acceptable fraction is typed, expands it
// in the arithmetic of the options, prints the result or the warning of a
// failed expansion, and ends with the post-result menu.
void podaj_ulamek();
