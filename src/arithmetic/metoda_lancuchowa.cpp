// The continued fraction method (M. N. Bleicher, "A new algorithm for the
// expansion of Egyptian fractions", J. Number Theory 4, 1972), as Eppstein
// describes it in "Algorithms for Egyptian Fractions": with
// l/m = [0; a1, a2, ..., an] and the convergents h_i/k_i, the secondary
// convergents
//     (h_{i-1} + j·h_i) / (k_{i-1} + j·k_i),   j = 0 .. a_{i+1},
// climb from the (i-1)-st convergent to the (i+1)-st, each two in a row
// differing by the unit fraction 1/((k_{i-1} + j·k_i)(k_{i-1} + (j+1)·k_i)).
// Chained over odd i from 0 = h_0/k_0 up to l/m = h_n/k_n they give the
// expansion. n must be even (the even convergents are the ones below l/m);
// for odd n the last quotient a_n is written as (a_n - 1, 1).
// 7/15 = [0; 2, 7]: 1/3 + 1/15 + 1/35 + 1/63 + 1/99 + 1/143 + 1/195.
// The terms are those of Golomb's method (metoda_golomba.cpp), reached
// another way; the tests hold each to the other.
//
// Bounds: a2 + a4 + ... + an terms, which can be as many as m - 1 (for
// (m-1)/m), so the count is checked before any term is made; the terms
// increase, the largest below m².
#include "arithmetic/metody_lista.h"

#include <vector>

#include "arithmetic/metody_wspolne.h"

bool metoda_lancuchowa(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik)
{
    wynik = {};
    const std::vector<Liczba> a = ilorazy_czesciowe(l, m);
    if (wyrazy_fareya(a) > granice.limit_wyrazow)
        return odmowa_wyrazow(granice, wynik);

    // k_{i-1} and k_i, starting from k_0 = 1 and k_1 = a1.
    Liczba k_poprzedni = 1, k = a[0], dolny, gorny, wyraz;
    for (std::size_t i = 1; i < a.size(); i += 2) {
        const Liczba &kroki = a[i];  // a_{i+1}
        dolny = k_poprzedni;
        for (Liczba j = 0; j < kroki; ++j) {
            gorny = dolny + k;
            wyraz = dolny * gorny;
            if (!dopisz_wyraz(wyraz, granice, wynik))
                return false;
            dolny = gorny;
        }
        // k_{i+1} = a_{i+1}·k_i + k_{i-1} is the last `dolny`; then k_{i+2}.
        k_poprzedni = dolny;
        if (i + 1 < a.size())
            k = a[i + 1] * k_poprzedni + k;
    }
    return true;
}
