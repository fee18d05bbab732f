// What the methods share: the limits every expansion is held to, the
// reasons of a refusal, and a few integer steps Boost.Multiprecision has
// under a different name (or none) in the GMP and the cpp_int builds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "arithmetic/metody.h"

// Whether `x` has more than `limit_cyfr` decimal digits, that is
// x >= 10^limit_cyfr.
bool za_wiele_cyfr(const Liczba &x, std::size_t limit_cyfr);

// The two refusals every method may give: they set `wynik.powod` and
// return false, so that a method can end with `return odmowa_...`.
bool odmowa_cyfr(const Granice &granice, Rozwiniecie &wynik);
bool odmowa_wyrazow(const Granice &granice, Rozwiniecie &wynik);

// Appends the term 1/c, or refuses when c has too many digits or the
// expansion would have too many terms.
bool dopisz_wyraz(const Liczba &c, const Granice &granice, Rozwiniecie &wynik);

// iloraz = ceil(a / b) for a, b > 0; `reszta` is the workspace (a mod b).
void sufit_ilorazu(const Liczba &a, const Liczba &b, Liczba &iloraz, Liczba &reszta);

// The inverse of x modulo y, in 1..y-1, for gcd(x, y) = 1 and y > 1.
void odwrotnosc_modulo(const Liczba &x, const Liczba &y, Liczba &wynik);

// l/m in lowest terms (l > 0), `dzielnik` being the workspace.
void skroc_ulamek(Liczba &l, Liczba &m, Liczba &dzielnik);

// licznik/mianownik less 1/c, in lowest terms, `dzielnik` the workspace;
// false when nothing is left.
bool odejmij_wyraz(Liczba &licznik, Liczba &mianownik, const Liczba &c, Liczba &dzielnik);

// a1 .. an of l/m = [0; a1, ..., an] (0 < l < m), n made even: for odd n
// the last quotient a_n is written as (a_n - 1, 1). The continued fraction
// method walks these; Golomb's method, which gives the same terms, counts
// its terms by them.
std::vector<Liczba> ilorazy_czesciowe(const Liczba &l, const Liczba &m);

// a2 + a4 + ... + an of those quotients: the number of terms of l/m by the
// continued fraction method and by Golomb's.
Liczba wyrazy_fareya(const std::vector<Liczba> &ilorazy);

// The decimal digits of x, for the reasons and the explanations.
std::string cyfry(const Liczba &x);
