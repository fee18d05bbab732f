// Every method side by side for one fraction: a table of how many terms
// each gives, how long its largest denominator is, and its expansion.
#pragma once

#include <ostream>
#include <string>

#include "console/postep.h"
#include "control/zamiana.h"

// What a table showed: whether any method gave an expansion, and whether
// every search among them proved its row best (one ran out of --budget
// otherwise).
struct Porownanie {
    bool rozlozony = false;
    bool udowodniony = true;
};

// The accepted pair, in unbounded integers, by every method in turn under
// `granice`, headed by the pair `jak_podany`, written to `wyjscie`;
// `odstep`: an empty line first, between two tables. With `postep` each
// method's search shows its progress there (from its own start), and the
// line is cleared before the table.
Porownanie wypisz_porownanie(std::ostream &wyjscie, Postep *postep, const Para &para, const Granice &granice,
                             const std::string &jak_podany, bool odstep);
