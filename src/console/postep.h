// The progress line of a long search or count, the one line standard error
// shows and writes over.
#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

// A line of progress on standard error, `ulamki: TEKST, N s`, written over
// the last one once a second has passed since zacznij; and its end, which
// clears it. Only where standard error is a terminal: whoever converts is
// handed one then, and nullptr otherwise. One thread at a time draws on it
// (a batch's several workers are handed none).
class Postep {
public:
    // The clock of what is about to be computed: a line is shown only
    // once it has run a while.
    void zacznij();
    void pokaz(std::string_view tekst);
    void skoncz();

private:
    std::size_t szerokosc_ = 0;  // characters of the line on the screen
    std::chrono::steady_clock::time_point poczatek_;
};

// Clears the progress line, whichever thread drew it, when the program ends
// at once: the last lines written then start at the left edge.
// Async-signal-safe, for the handlers of the signals that end the program.
void zetrzyj_postep_przed_koncem();
