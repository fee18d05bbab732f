/*
 * Feeds numerators and denominators from the shared `stan` to the 32-bit arithmetic, which fills a
 * local result, then copies that result back field by field.
 */
#include "arithmetic/rozklad_w_stanie.h"

#include <algorithm>

#include "control/stan.h"

void naj_wsp_dz(std::int32_t a, std::int32_t b)
{
    const Ulamek32 skrocony = skroc_32(a, b);
    stan.licznik = skrocony.licznik;
    stan.mianownik = skrocony.mianownik;
}

void zapisz_w_stanie(const Zachlanna32 &rozklad, std::int32_t zajete)
{
    if (rozklad.skrocony) {
        stan.skrocenie = 1;
        stan.l_u = rozklad.l_u;
    }
    if (rozklad.m_u_ustawiony)
        stan.m_u = rozklad.m_u;
    // Terms start at m[1]; with zajete = 2 and liczenie = 5 this copies m[3] to m[5].
    std::copy(rozklad.m + 1 + zajete, rozklad.m + 1 + rozklad.liczenie, stan.m + 1 + zajete);
    stan.liczenie = rozklad.liczenie;
    stan.licznik = rozklad.licznik;
    stan.mianownik = rozklad.mianownik;
    if (rozklad.c_wybrany)
        stan.c = rozklad.c;
    // An out-of-range expansion still has its values copied above; only the control state marks
    // it.
    if (rozklad.zakres)
        stan.sterowanie = ZAKRES_PRZEKROCZONY;
}

void rozloz_ulamek()
{
    Zachlanna32 rozklad;
    rozloz_32(stan.l, stan.m[0], rozklad, stan.liczenie);
    // Passed by value, so the count stays the one rozloz_32 got even after stan.liczenie is
    // overwritten.
    zapisz_w_stanie(rozklad, stan.liczenie);
}
