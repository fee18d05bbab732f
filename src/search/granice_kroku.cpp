#include "search/granice_kroku.h"

#include "arithmetic/metody_wspolne.h"

namespace spacer {

bool miesci_mianownik(const Liczba &b, const Liczba &B, std::size_t k)
{
    Liczba iloczyn = 1;
    for (std::size_t i = 0; i < k && iloczyn < b; ++i)
        iloczyn *= B - i;
    return iloczyn >= b;
}

Liczba w_gore(const Liczba &licznik, const Liczba &mianownik)
{
    Liczba iloraz, reszta;
    sufit_ilorazu(licznik, mianownik, iloraz, reszta);
    return iloraz;
}

} // namespace spacer
