// The greedy expansion in unbounded integers: the same steps as the 32-bit
// expansion, with a limit on the denominators' digits instead of a range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "arithmetic/liczba.h"

// The default of --max-digits.
constexpr std::size_t DOMYSLNY_LIMIT_CYFR = 100000;

// "N cyfr" in the case a limit takes: "1 cyfry", "5 cyfr".
std::string cyfr(std::size_t ile);
// The same for terms: "limit 1 wyrazu", "limit 5 wyrazow".
std::string wyrazow(std::size_t ile);
// Terms counted after "wiecej niz": "1 wyraz", "2 wyrazy", "5 wyrazow",
// "12 wyrazow", "22 wyrazy".
std::string wyrazy(std::size_t ile);
// Any such count: the number and the noun's form for 1, for 2-4 (not
// 12-14) and for the rest.
std::string liczebnik(std::uint64_t ile, const char *jeden, const char *kilka, const char *wiele);

// The two refusals by a limit, each naming the option that lifts it; every
// method, the greedy and the comparison say them in these words.
std::string powod_limitu_cyfr(std::size_t limit_cyfr);
std::string powod_limitu_wyrazow(std::size_t limit_wyrazow);
// A fraction with an even denominator asked for odd denominators only: odd
// ones add up to a fraction with an odd denominator.
constexpr const char *POWOD_PARZYSTEGO = "parzysty mianownik: nie ma rozkladu na nieparzyste mianowniki";

struct RozkladDokladny {
    bool skrocony = false;             // the typed fraction was reducible
    Liczba licznik_u, mianownik_u;     // the reduced fraction; the typed one when not reducible
    // Denominators of the unit fractions, in the order found: the first
    // `ile` entries. Entries beyond are kept only for their storage.
    std::vector<Liczba> mianowniki;
    std::size_t ile = 0;
    // The expansion's working values, kept with the result so that one
    // caller's next fraction reuses their storage.
    struct Robocze {
        Liczba licznik, mianownik, iloraz, reszta, dzielnik;  // iloraz: the final split's d + 1
    } robocze;
};

enum class WynikDokladny { ROZLOZONY, LIMIT_CYFR };

// Expands l/m, 0 < l < m, into `wynik`. LIMIT_CYFR, with no partial result
// meant to be shown, as soon as a denominator would have more than
// `limit_cyfr` decimal digits.
WynikDokladny rozloz_dokladnie(const Liczba &l, const Liczba &m, std::size_t limit_cyfr, RozkladDokladny &wynik);
