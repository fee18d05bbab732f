// The steps of a method that takes one term at a time: each step the
// remainder, minus the term taken, equals the new remainder, with one line
// saying why the method took that term.
#pragma once

#include <ostream>

#include "control/zamiana.h"

// The steps are those of `metoda` (a method has them when it takes one
// term at a time: OpisMetody::uzasadnienie) from the reduced fraction.

// In the dialogue, on standard output: each step as a three-row equation,
// after its line.
void wyswietl_kroki(const LiczbyRownania &rownanie, const OpisMetody &metoda);

// On the command line, to `wyjscie`: three rows a step, or one line a step
// with `jeden_wiersz`.
void wypisz_kroki(std::ostream &wyjscie, const LiczbyRownania &rownanie, const OpisMetody &metoda, bool jeden_wiersz);
