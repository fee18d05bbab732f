// The Engel expansion (F. Engel, 1913; Erdos, Renyi and Szusz, 1958):
//     x = 1/a1 + 1/(a1·a2) + 1/(a1·a2·a3) + ...,   a1 <= a2 <= a3 <= ...
// with u1 = x, a_k = ceil(1/u_k) and u_{k+1} = u_k·a_k - 1. The terms
// listed are the products a1·...·ak. For x = l/m the remainder keeps the
// denominator m: u·a - 1 = (l·a - m)/m, and l·a - m = l - (m mod l) < l,
// so the numerators fall and there are at most l terms; every a_k >= 2,
// so the products strictly increase. 3/4 = 1/2 + 1/4 (a = 2, 2).
#include "arithmetic/metody_lista.h"

#include "arithmetic/metody_wspolne.h"

bool metoda_engla(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik)
{
    wynik = {};
    Liczba licznik = l, mianownik = m, a, reszta, iloczyn = 1, dzielnik;
    while (licznik != 0) {
        sufit_ilorazu(mianownik, licznik, a, reszta);
        iloczyn *= a;
        // The product is a term, and the earlier one passed the check, so the
        // working numbers stay within twice the limit.
        if (!dopisz_wyraz(iloczyn, granice, wynik))
            return false;
        licznik *= a;
        licznik -= mianownik;
        // In lowest terms before, so gcd(L·a - M, M) = gcd(L·a, M) =
        // gcd(a, M): a gcd with the small a, where one of the two large
        // numbers was most of the time at 10,000 digits.
        if (licznik != 0) {
            dzielnik = gcd(a, mianownik);
            if (dzielnik != 1) {
                podziel_bez_reszty(licznik, dzielnik);
                podziel_bez_reszty(mianownik, dzielnik);
            }
        }
    }
    return true;
}

// With P the previous term (1 before the first), the next is P·a with a the
// smallest factor for which 1/(P·a) is not above the remainder L/M:
// a = ceil(M / (L·P)).
std::string engla_dlaczego(const Liczba &l, const Liczba &m, const Liczba &c, const Liczba &poprzedni)
{
    const Liczba iloczyn = poprzedni == 0 ? Liczba(1) : poprzedni;
    const Liczba a = c / iloczyn;
    return "c = P * a = " + cyfry(iloczyn) + " * " + cyfry(a) + " = " + cyfry(c) + ", gdzie P to poprzedni mianownik, a a = sufit(M/(L*P)) = sufit(" +
           cyfry(m) + "/" + cyfry(l * iloczyn) + ")";
}
