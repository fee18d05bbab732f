// The main loop and the conversion dialogue.
#pragma once

#include "control/opcje.h"

// Runs the program from the main menu until the user quits or the input
// ends, converting under `opcje`.
void petla_glowna(const Opcje &opcje);

// One conversion: prompts until an acceptable fraction is typed, expands it
// in the arithmetic of the options, prints the result or the warning of a
// failed expansion, and ends with the post-result menu.
void podaj_ulamek();
