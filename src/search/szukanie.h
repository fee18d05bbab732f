// The searches' common step, one pass: the best expansion of a fraction
// into exactly K distinct unit fractions whose denominators stay within a
// bound. Best means smallest when the denominator lists are read from the
// largest down (the smallest largest denominator first), or with a bound on
// the sum, the least sum of the denominators. The three searches, `shortest`,
// `smallest` and `least-sum`, run it for growing K and bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "arithmetic/liczba.h"
#include "arithmetic/metody.h"
#include "search/przejscie.h"
#include "arithmetic/zegar.h"

enum class WynikPrzebiegu {
    ZNALEZIONE,   // `najlepsze` holds the best expansion within the bound
    BRAK,         // there is none with K terms, within the bound or not
    BRAK_W_GRANICY,  // none within the bound; a larger bound might hold one
    CZAS,         // the budget ran out; `najlepsze` may hold the best so far
};

// One pass's question: `wyrazy` terms, every denominator allowed by the
// constraints and at most `granica`; the best by the largest denominator,
// or with `suma` set the least sum of the denominators up to it.
struct Przebieg {
    std::size_t wyrazy = 0;
    Ograniczenia ograniczenia;
    Liczba granica;
    // A large prime of m with few multiples below the bound splits the
    // search by the sets of them used; such a pass never says BRAK (a
    // larger bound allows more multiples), so the shortest search grows
    // its bound to the digit limit, where the plain walk says it. Not with
    // a sum.
    bool rozdziel = false;
    Liczba suma = 0;
    unsigned watki = 1;  // the threads of one pass (szukanie_w_watkach.h)
    // When set, the branches the bound cut (Przejscie::ciecia) are added to
    // it: at least 1 for a pass that says BRAK_W_GRANICY.
    std::uint64_t *ciecia = nullptr;
};

// l/m in lowest terms, l, m >= 1. Looks for the best expansion the pass
// asks for; `najlepsze` comes back as the best found (empty if none), its
// denominators increasing.
WynikPrzebiegu przebieg(const Liczba &l, const Liczba &m, const Przebieg &pytanie, Zegar &zegar,
                        std::vector<Liczba> &najlepsze);

// The largest denominator with at most `limit_cyfr` digits.
Liczba najwiekszy_mianownik(std::size_t limit_cyfr);

// What a search's conclusions that no K terms will do rest on: whether
// the digit limit cut any of them (a pass at the limit that cut a branch,
// or K terms that within the limit add up to too little), and how many
// branches it cut. Nothing cut: they hold for denominators of any size
// (under the constraints, a largest denominator or a set being part of
// the question, not a limit).
struct CiecieLimitu {
    bool przyciete = false;
    std::uint64_t galezie = 0;

    void dodaj(std::uint64_t ile)
    {
        przyciete = true;
        galezie += ile > 0 ? ile : 1;
    }
};

// How the search for the fewest terms ended.
enum class WynikNajkrotszego {
    UDOWODNIONE,     // `najlepsze`: the fewest terms, and the best of those
    NIEUDOWODNIONE,  // the budget ran out; `najlepsze`: the best found, maybe empty
    BRAK,            // no expansion within the limits on digits and terms
};

// The shortest expansion of l/m (lowest terms, l, m >= 1) under `granice`:
// K = 1, 2, ... up to the term limit (only K = --terms when that is given),
// each with a bound on the largest denominator that starts at the least a
// K-term expansion can have, ceil(K m / l), and grows (4 to 1024 times, so
// that each pass takes about four times the one before; by a quarter with K
// fixed, where the passes are dense and cost far more past the answer)
// until an expansion turns up, the bound cut nothing (no K terms will do),
// or the bound has reached the digit limit or --max-denominator. K stops
// growing once K terms within those add up to more than l/m. When `limit`
// is given, what the digit limit cut from the lengths ruled out is added
// to it (BRAK: all of them; UDOWODNIONE: those below the answer's).
WynikNajkrotszego szukaj_najkrotszego(const Liczba &l, const Liczba &m, const Granice &granice, Zegar &zegar,
                                      std::vector<Liczba> &najlepsze, CiecieLimitu *limit = nullptr);

// An expansion to fall back on when a search runs out of time: a unit
// fraction itself, else the greedy expansion (with odd denominators only,
// the method odd-greedy's), within the limits on digits and terms. False when there is none such.
bool rozwiniecie_zapasowe(const Liczba &l, const Liczba &m, const Granice &granice, std::vector<Liczba> &mianowniki);

// The methods `shortest`, `smallest` and `least-sum`, for the methods' table.
bool najkrotsze(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);
bool najmniejsze(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);
bool najmniejsza_suma(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);

// Whether a search is held to --terms, --min-denominator or --max-denominator.
bool z_warunkami(const Granice &granice);

// The reasons the three searches give. With no expansion, what the digit
// limit cut says whether the proof holds at every size or only within
// it; a found shortest answer held to it gets the note uwaga_limitu().
std::string powod_bez_rozwiniecia(const Liczba &l, const Liczba &m, const Granice &granice,
                                  const CiecieLimitu &limit);
std::string uwaga_limitu(const Granice &granice, const CiecieLimitu &limit);
std::string powod_bez_czasu(const Granice &granice);

// Out of time: the best found so far, or the greedy expansion, not proven
// best; false with the reason when there is neither.
bool bez_dowodu(const Liczba &l, const Liczba &m, const Granice &granice, std::vector<Liczba> &najlepsze,
                Rozwiniecie &wynik);
