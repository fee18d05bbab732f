// One fraction converted: the pair as read and the options that matter go
// in as parameters, and the result (the terms, the reduced form, or the
// reason there are none) comes out. The dialogue, the arguments, the batch,
// the comparison and the steps all convert this way; nothing is kept from
// one fraction to the next but the storage the caller's Zamiana reuses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/liczba.h"
#include "arithmetic/metody.h"
#include "arithmetic/rozklad_dokladny.h"
#include "search/wyliczanie.h"
#include "arithmetic/zachlanna_32.h"
#include "console/postep.h"
#include "console/uklad.h"

// A fraction as read: in 32 bits, as the program's own greedy takes it by
// default, or in unbounded integers.
struct Para {
    bool dokladna = false;
    std::int32_t l32 = 0, m32 = 0;
    Liczba l, m;
};

// What a number word gives.
enum class Liczbowe { LICZBA, NIECZYTELNE, POZA_32_BITAMI, ZA_DLUGIE };

// The word's value as the pair's numerator or denominator, in the pair's
// arithmetic; nothing is stored unless it is LICZBA.
Liczbowe wczytaj_liczbe(std::string_view slowo, bool mianownik, Para &para);

bool licznik_zerowy(const Para &para);
// Both at least 1, the numerator smaller than the denominator.
bool para_przyjeta(const Para &para);
// For the searches, --all and --count: both at least 1, in unbounded
// integers; a fraction of 1 or more too (1/1 is the classic case).
bool para_dodatnia(const Para &para);
// The pair as "L/M", in decimal.
std::string tekst_pary(const Para &para);

enum class Wynik {
    ROWNANIE,     // the equation
    ZAKRES,       // a 32-bit value would overflow
    ODMOWA,       // the method refused, for the reason in `powod`
};

struct Zamiana {
    Wynik wynik = Wynik::ROWNANIE;
    std::string powod;               // with ODMOWA
    bool udowodniony = true;         // a search's answer is proven best
    // A search's proof (of none, with ODMOWA; of none shorter, with an
    // equation) holds only within the digit limit (Rozwiniecie).
    bool w_limicie_cyfr = false;
    std::string uwaga;               // a note on the equation, or empty
    // The result in the pair's arithmetic: a 32-bit pair's greedy
    // expansion, or an unbounded pair's reduced form and terms (the first
    // `ile` entries of `mianowniki`).
    Zachlanna32 w_32_bitach;
    RozkladDokladny dokladny;
};

// The accepted pair (para_przyjeta) by `metoda` under `granice`, into
// `wynik`. A 32-bit pair goes through the program's own greedy in 32 bits.
// A caller that shows the progress of a search (Granice::postep) starts
// its clock first: a batch of short fractions reads no clock.
void zamien(const Para &para, const OpisMetody &metoda, const Granice &granice, Zamiana &wynik);

// An equation's numbers, unbounded, for the steps: the reduced fraction
// and the terms in the order found.
struct LiczbyRownania {
    Liczba l_u, m_u;
    std::vector<Liczba> mianowniki;
};
LiczbyRownania liczby_rownania(const Para &para, const Zamiana &zamiana);

// The equation's texts, for the three-row layout.
Rownanie rownanie(const Para &para, const Zamiana &zamiana);

// The equation in one line appended to `wiersz`:
// "6/8 = 3/4 = 1/2 + 1/5 + 1/20\n".
void dopisz_wiersz(const Para &para, const Zamiana &zamiana, std::string &wiersz);

// Every expansion of the pair, reduced, into exactly `wyrazy` distinct unit
// fractions under `granice`, each handed to `kazde` as its line
// "L/M = 1/a + 1/b + ..." (no line end); nullptr only counts. Returns how
// many there are, unless the walk stopped at the digit limit. With
// `postep` (started by the caller) the walk shows how far it is, unless the
// lines listed go to the same terminal.
Wyliczone wylicz_pare(const Para &para, std::size_t wyrazy, const Granice &granice,
                      const std::function<void(const std::string &)> *kazde, Postep *postep);
