// The odd greedy method (Stein, Selfridge, Graham and others; Guy, Unsolved
// Problems in Number Theory, D11): each term 1/c with c the smallest odd
// number above the previous term's denominator for which 1/c does not pass
// the remainder. 2/3 = 1/3 + 1/5 + 1/9 + 1/45.
//
// A sum of unit fractions with odd denominators has an odd denominator in
// lowest terms, so a fraction with an even one has no such expansion and is
// refused. For odd denominators it is an open question whether the method
// always ends; the limits stop it in any case. Its terms can grow fast:
// 3/179 ends after 19 terms, the last of 439,492 digits.
#include "arithmetic/metody_lista.h"

#include "arithmetic/calkowite.h"
#include "arithmetic/metody_wspolne.h"

bool metoda_nieparzysta(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik)
{
    wynik = {};
    if (parzysta(m)) {
        wynik.powod = POWOD_PARZYSTEGO;
        return false;
    }
    // Kept between calls: the long expansions reuse their storage.
    thread_local Liczba licznik, mianownik, c, reszta, dzielnik;
    licznik = l;
    mianownik = m;
    Liczba poprzedni = 1;
    while (licznik != 0) {
        sufit_ilorazu(mianownik, licznik, c, reszta);
        if (parzysta(c))
            c += 1;
        if (c <= poprzedni)
            c = poprzedni + 2;  // after 1/3 from 2/3 the remainder 1/3 again
        if (!dopisz_wyraz(c, granice, wynik))
            return false;
        poprzedni = c;
        if (!odejmij_wyraz(licznik, mianownik, c, dzielnik))
            break;
    }
    return true;
}

std::string nieparzysta_dlaczego(const Liczba &l, const Liczba &m, const Liczba &c, const Liczba &)
{
    Liczba sufit, reszta;
    sufit_ilorazu(m, l, sufit, reszta);
    const std::string iloraz = "sufit(" + cyfry(m) + "/" + cyfry(l) + ")";
    if (c == sufit)
        return "c = sufit(M/L) = " + iloraz + " = " + cyfry(c) +
               ": najmniejsze nieparzyste c, dla ktorego 1/c nie przekracza reszty";
    if (c == sufit + 1 && parzysta(sufit))
        return "c = sufit(M/L) + 1 = " + iloraz + " + 1 = " + cyfry(c) + ": " + iloraz + " = " + cyfry(sufit) +
               " jest parzyste; najmniejsze nieparzyste c, dla ktorego 1/c nie przekracza reszty";
    return "c = " + cyfry(c) + ": najmniejsze nieparzyste c wieksze od poprzedniego mianownika (" + iloraz +
           " = " + cyfry(sufit) + " nie jest wieksze)";
}
