// The progress line of a long search or count, the one line standard error
// shows and writes over.
#pragma once

#include <string_view>

// A line of progress on standard error, `ulamki: TEKST, N s`, written over
// the last one once a second has passed since zacznij_postep; and its end,
// which clears it. Only where standard error is a terminal (the caller
// sees to that).
void zacznij_postep();
void postep_na_terminalu(std::string_view tekst);
void skoncz_postep();

// Clears the progress line, whichever thread drew it, when the program ends
// at once: the last lines written then start at the left edge.
// Async-signal-safe, for the handlers of the signals that end the program.
void zetrzyj_postep_przed_koncem();
