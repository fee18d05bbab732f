#include "search/granice_kroku.h"

namespace spacer {

bool miesci_mianownik(const Liczba &b, const Liczba &B, std::size_t k)
{
    Liczba iloczyn = 1;
    for (std::size_t i = 0; i < k && iloczyn < b; ++i)
        iloczyn *= B - i;
    return iloczyn >= b;
}

} // namespace spacer
