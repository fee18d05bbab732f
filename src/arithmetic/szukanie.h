// The searches' common step: the best expansion of a fraction into exactly
// K distinct unit fractions whose denominators stay within a bound. Best
// means smallest when the denominator lists are read from the largest down:
// the smallest largest denominator first. The methods `shortest` and
// `smallest` run it for growing K and bounds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "arithmetic/liczba.h"
#include "arithmetic/metody.h"
#include "arithmetic/przejscie.h"
#include "arithmetic/zegar.h"

enum class WynikPrzebiegu {
    ZNALEZIONE,   // `najlepsze` holds the best expansion within the bound
    BRAK,         // there is none with K terms, within the bound or not
    BRAK_W_GRANICY,  // none within the bound; a larger bound might hold one
    CZAS,         // the budget ran out; `najlepsze` may hold the best so far
};

// l/m in lowest terms, 0 < l <= m. Looks for K-term expansions with every
// denominator at most `granica`; `najlepsze` comes back as the best found
// (empty if none), its denominators increasing. `rozdziel`: a large prime
// of m with few multiples below the bound splits the search by the sets of
// them used; such a pass never says BRAK (a larger bound allows more
// multiples), so the growing bounds of the shortest search go without it.
WynikPrzebiegu przebieg(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Liczba &granica, bool nieparzyste,
                        bool rozdziel, Zegar &zegar, std::vector<Liczba> &najlepsze);


// The largest denominator with at most `limit_cyfr` digits.
Liczba najwiekszy_mianownik(std::size_t limit_cyfr);

// How the search for the fewest terms ended.
enum class WynikNajkrotszego {
    UDOWODNIONE,     // `najlepsze`: the fewest terms, and the best of those
    NIEUDOWODNIONE,  // the budget ran out; `najlepsze`: the best found, maybe empty
    BRAK,            // no expansion within the limits on digits and terms
};

// The shortest expansion of l/m (lowest terms, 0 < l < m) under `granice`:
// K = 1, 2, ... up to the term limit (a unit fraction is its own shortest
// expansion), each with a bound on the largest denominator that starts at
// the least a K-term expansion can have, ceil(K m / l), and grows fourfold
// until an expansion turns up, the bound cut nothing (no K terms will do),
// or the bound has reached the digit limit. K stops growing once K terms
// within the digit limit add up to more than l/m.
WynikNajkrotszego szukaj_najkrotszego(const Liczba &l, const Liczba &m, const Granice &granice, Zegar &zegar,
                                      std::vector<Liczba> &najlepsze);

// An expansion to fall back on when a search runs out of time: a unit
// fraction itself, else the greedy expansion (with odd denominators only,
// the method odd-greedy's), within the limits on digits and terms. False when there is none such.
bool rozwiniecie_zapasowe(const Liczba &l, const Liczba &m, const Granice &granice, std::vector<Liczba> &mianowniki);

// The methods `shortest` and `smallest`, for the methods' table.
bool najkrotsze(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);
bool najmniejsze(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);

// The reasons the searches give, shared by both.
std::string powod_bez_rozwiniecia(const Liczba &m, const Granice &granice);
std::string powod_bez_czasu(const Granice &granice);

// Out of time: the best found so far, or the greedy expansion, not proven
// best; false with the reason when there is neither.
bool bez_dowodu(const Liczba &l, const Liczba &m, const Granice &granice, std::vector<Liczba> &najlepsze,
                Rozwiniecie &wynik);
