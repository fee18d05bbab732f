// Every method side by side for one fraction: a table of how many terms
// each gives, how long its largest denominator is, and its expansion.
#pragma once

#include <string>

// What a table showed: whether any method gave an expansion, and whether
// every search among them proved its row best (one ran out of --budget
// otherwise).
struct Porownanie {
    bool rozlozony = false;
    bool udowodniony = true;
};

// The accepted pair (see zamiana.h) by every method in turn; `odstep`: an
// empty line first, between two tables.
Porownanie wypisz_porownanie(const std::string &jak_podany, bool odstep);
