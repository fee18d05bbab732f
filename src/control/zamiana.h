// One fraction through the method and the arithmetic the options chose, to
// an equation ready for the layout, or to the reason there is none. The
// dialogue and the command line both come this way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/liczba.h"
#include "arithmetic/wyliczanie.h"
#include "console/uklad.h"

enum class Wynik {
    ROWNANIE,     // the equation
    ZAKRES,       // a 32-bit value would overflow
    LIMIT_CYFR,   // a denominator would pass --max-digits (greedy)
    ODMOWA,       // the method refused, for the reason in `powod`
};

// What a number word gives.
enum class Liczbowe { LICZBA, NIECZYTELNE, POZA_32_BITAMI, ZA_DLUGIE };

// The pair being converted, read word by word: in 32 bits into the program
// state (stan.l and stan.m[0]), as the dialogue has always kept it;
// unbounded otherwise.
Liczbowe zapamietaj_liczbe(std::string_view slowo, bool mianownik);
bool licznik_zerowy();
// Both at least 1, the numerator smaller than the denominator.
bool para_przyjeta();

struct Zamiana {
    Wynik wynik = Wynik::ROWNANIE;
    Rownanie rownanie;
    std::string powod;               // with ODMOWA
    bool udowodniony = true;         // a search's answer is proven best
    // With `z_liczbami`: the reduced fraction and the terms as numbers, for
    // the steps and the comparison.
    Liczba l_u, m_u;
    std::vector<Liczba> mianowniki;
};

// For --all and --count: both at least 1 and the numerator not above the
// denominator (1/1 is the classic case), in unbounded integers.
bool para_do_wyliczania();

// Every expansion of the pair, reduced, into exactly `wyrazy` distinct unit
// fractions, each handed to `kazde` as its line "L/M = 1/a + 1/b + ...";
// nullptr only counts. Returns how many there are, unless the walk
// stopped at the digit limit.
Wyliczone wylicz_pare(std::size_t wyrazy, const std::function<void(const std::string &)> *kazde);

// A batch's one-line result of the exact greedy, written straight into
// `wiersz` ("L/M = 1/a + ...\n"), for a pair of plain numbers with no
// leading zero. False, with nothing written, when the pair would not give
// an equation (the general path then says why).
bool wiersz_dokladnie(std::string_view l_tekst, std::string_view m_tekst, std::string &wiersz);

// The pair as "L/M", in decimal.
std::string tekst_pary();

// The accepted pair in `zamiana`. `z_liczbami`: also fill its numbers.
void zamien_pare(Zamiana &zamiana, bool z_liczbami = false);

// The 32-bit expansion of l/m, 0 < l < m, in the program state, started as
// the dialogue starts it.
void rozloz_pare(std::int32_t l, std::int32_t m);

// 32 bits: l/m, 0 < l < m, through the program state, as the dialogue does it.
Wynik zamien_32(std::int32_t l, std::int32_t m, Rownanie &rownanie);

// Unbounded integers, greedy, with the digit limit of the options.
Wynik zamien_dokladnie(const Liczba &l, const Liczba &m, Rownanie &rownanie);

// The warning framed by rows of hyphens as wide as its longest line, each
// line indented by two spaces; it opens with a line end and leaves its last
// row open, as the dialogue prints it.
void wyswietl_ostrzezenie(const Zamiana &zamiana);
