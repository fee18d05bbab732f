// Every method side by side for one fraction: a table of how many terms
// each gives, how long its largest denominator is, and its expansion.
#pragma once

#include <string>

#include "control/zamiana.h"

// What a table showed: whether any method gave an expansion, and whether
// every search among them proved its row best (one ran out of --budget
// otherwise).
struct Porownanie {
    bool rozlozony = false;
    bool udowodniony = true;
};

// The accepted pair, in unbounded integers, by every method in turn under
// `granice`, headed by the pair `jak_podany`; `odstep`: an empty line
// first, between two tables.
Porownanie wypisz_porownanie(const Para &para, const Granice &granice, const std::string &jak_podany, bool odstep);
