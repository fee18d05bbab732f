// The main loop and the conversion dialogue.
#pragma once

#include "console/postep.h"
#include "control/opcje.h"

// Runs the program from the main menu until the user quits or the input
// ends, converting under `opcje`; a long conversion shows its progress on
// `postep` (nullptr: none).
void petla_glowna(const Opcje &opcje, Postep *postep = nullptr);

// One conversion: prompts until an acceptable fraction is typed, expands it
// in the arithmetic of the options, prints the result or the warning of a
// failed expansion, and ends with the post-result menu.
void podaj_ulamek();
