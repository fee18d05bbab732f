#include "arithmetic/rozklad.h"

#include "control/stan.h"

namespace {

// For positive a and b: does the product a * b fit in 32 signed bits?
bool iloczyn_sie_miesci(std::int32_t a, std::int32_t b)
{
    return a <= NAJWIEKSZA_32 / b;
}

void poza_zakresem()
{
    stan.sterowanie = ZAKRES_PRZEKROCZONY;
}

// Appends one denominator to m; false when m, or the layout's column widths
// (one more column when the reduced fraction is shown), would overflow.
bool dopisz(std::int32_t mianownik)
{
    if (stan.liczenie + stan.skrocenie >= POJEMNOSC - 1)
        return false;
    stan.liczenie = stan.liczenie + 1;
    stan.m[stan.liczenie] = mianownik;
    return true;
}

} // namespace

void naj_wsp_dz(std::int32_t a, std::int32_t b)
{
    stan.licznik = a;
    stan.mianownik = b;
    // Euclid by remainders: the same divisor as repeated subtraction, but a
    // pair like 1 over 2147483646 takes one step instead of two thousand million.
    while (b != 0) {
        std::int32_t reszta = a % b;
        a = b;
        b = reszta;
    }
    stan.licznik = stan.licznik / a;
    stan.mianownik = stan.mianownik / a;
}

void rozloz_ulamek()
{
    naj_wsp_dz(stan.l, stan.m[0]);
    if (stan.l != stan.licznik) {
        stan.skrocenie = 1;
        stan.l_u = stan.licznik;
        stan.m_u = stan.mianownik;
    }

    // Greedy steps: take the largest unit fraction strictly below the
    // remainder until the remainder itself is a unit fraction. The first step
    // always runs, so a typed 1/M comes out as 1/(M + 1) + 1/(M(M + 1)).
    do {
        if (stan.mianownik / stan.licznik == NAJWIEKSZA_32) {
            poza_zakresem();
            return;
        }
        stan.c = stan.mianownik / stan.licznik + 1;
        if (!dopisz(stan.c) || !iloczyn_sie_miesci(stan.mianownik, stan.c)) {
            poza_zakresem();
            return;
        }
        // licznik * c - mianownik, computed as licznik - mianownik % licznik:
        // the same value, without the product that may not fit.
        std::int32_t nowy_licznik = stan.licznik - stan.mianownik % stan.licznik;
        std::int32_t nowy_mianownik = stan.mianownik * stan.c;
        naj_wsp_dz(nowy_licznik, nowy_mianownik);
    } while (stan.licznik != 1);

    if (!dopisz(stan.mianownik)) {
        poza_zakresem();
        return;
    }
    if (stan.skrocenie == 0)
        stan.m_u = stan.m[0];

    // Final split: a last term equal to the reduced input denominator d would
    // repeat the input, so write 1/d as 1/(d + 1) + 1/(d(d + 1)).
    if (stan.mianownik == stan.m_u) {
        std::int32_t d = stan.mianownik;
        if (d == NAJWIEKSZA_32 || !iloczyn_sie_miesci(d + 1, d)) {
            poza_zakresem();
            return;
        }
        stan.m[stan.liczenie] = d + 1;
        if (!dopisz((d + 1) * d))
            poza_zakresem();
    }
}
