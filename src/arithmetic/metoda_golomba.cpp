// Golomb's method (S. W. Golomb, "An algebraic algorithm for the
// representation problems of the Ahmes papyrus", Amer. Math. Monthly 69,
// 1962), which gives the same terms as Bleicher's method over the Farey
// sequence (1972): with x' the inverse of x modulo y,
//     x/y = 1/(x'·y) + ((x·x' - 1)/y) / x',
// and the same for the second fraction until its numerator is 1. The
// second fraction is in lowest terms, its numerator below x and its
// denominator x' below y, so there are at most x terms, each denominator
// smaller than the one before, the largest x'·y <= (y - 1)·y. 3/7 = 1/3 +
// 1/15 + 1/35; as sympy's egyptian_fraction(r, "Golomb").
//
// The walk costs a modular inverse a term, milliseconds at 10,000 digits,
// so a numerator above the term limit has both limits settled before it:
// the first term is the largest, and the number of terms is a2 + a4 + ...
// + an of l/m = [0; a1, ..., an] (each step goes to the left Farey
// neighbour, the terms are those of the continued fraction method), found
// by one Euclid. A long expansion of a large fraction is then refused
// without making the rest.
#include "arithmetic/metody_lista.h"

#include <algorithm>

#include "arithmetic/metody_wspolne.h"

bool metoda_golomba(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik)
{
    wynik = {};
    Liczba x = l, y = m, odwrotnosc, wyraz;
    if (x > granice.limit_wyrazow) {
        odwrotnosc_modulo(x, y, odwrotnosc);
        if (za_wiele_cyfr(odwrotnosc * y, granice.limit_cyfr))
            return odmowa_cyfr(granice, wynik);
        if (wyrazy_fareya(ilorazy_czesciowe(l, m)) > granice.limit_wyrazow)
            return odmowa_wyrazow(granice, wynik);
    }
    while (x != 1) {
        odwrotnosc_modulo(x, y, odwrotnosc);
        wyraz = odwrotnosc * y;
        if (!dopisz_wyraz(wyraz, granice, wynik))
            return false;
        x *= odwrotnosc;
        x -= 1;
        podziel_bez_reszty(x, y);
        y = odwrotnosc;
    }
    if (!dopisz_wyraz(y, granice, wynik))
        return false;
    // Found from the largest down.
    std::reverse(wynik.mianowniki.begin(), wynik.mianowniki.end());
    return true;
}

// A step from the largest term down: x/y less 1/(x'·y), x' the inverse of x
// modulo y, leaves (x·x' - 1)/y over x'.
std::string golomba_dlaczego(const Liczba &l, const Liczba &m, const Liczba &c, const Liczba &)
{
    if (l == 1 && c == m)
        return "reszta 1/" + cyfry(m) + " jest ulamkiem egipskim: ostatni wyraz";
    Liczba odwrotnosc = c / m;
    return "c = L' * M = " + cyfry(odwrotnosc) + " * " + cyfry(m) + " = " + cyfry(c) + "; L' = " + cyfry(odwrotnosc) +
           " to odwrotnosc " + cyfry(l) + " modulo " + cyfry(m) + " (" + cyfry(l) + " * " + cyfry(odwrotnosc) +
           " = " + cyfry((l * odwrotnosc - 1) / m) + " * " + cyfry(m) + " + 1)";
}
