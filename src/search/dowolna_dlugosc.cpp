#include "search/dowolna_dlugosc.h"

#include <algorithm>

#include "search/sumy_podzbiorow.h"

bool skonczony_zbior(const Ograniczenia &ograniczenia, std::vector<std::uint64_t> &mianowniki)
{
    mianowniki.clear();
    std::uint64_t koniec = ograniczenia.najwiekszy();
    if (ograniczenia.koniec_zbioru() > 0 && (koniec == 0 || ograniczenia.koniec_zbioru() < koniec))
        koniec = ograniczenia.koniec_zbioru();
    if (ograniczenia.pusty())
        return true;
    if (koniec == 0)
        return false;
    std::size_t kandydatow = 0;
    for (std::uint64_t d = ograniczenia.pierwszy_od(ograniczenia.od()); d <= koniec; d = ograniczenia.kolejny(d)) {
        if (++kandydatow > NAJWIECEJ_W_SKONCZONYM)
            return false;
        if (ograniczenia.dozwolony(d))
            mianowniki.push_back(d);
    }
    return true;
}

std::size_t najwiecej_wyrazow(const Liczba &l, const Liczba &m, const std::vector<std::uint64_t> &mianowniki)
{
    // From the largest denominators down, in long double with a margin: a
    // k too large only costs a walk that finds nothing.
    const long double cel = l.convert_to<long double>() / m.convert_to<long double>() * (1 + 1e-9L);
    long double suma = 0;
    std::size_t k = 0;
    for (auto d = mianowniki.rbegin(); d != mianowniki.rend(); ++d) {
        suma += 1.0L / static_cast<long double>(*d);
        if (suma > cel)
            break;
        ++k;
    }
    return k;
}

bool policz_dowolnej_dlugosci(const Liczba &l, const Liczba &m, const Granice &granice, Liczba &ile,
                              Przerwanie *przerwanie)
{
    ile = 0;
    std::vector<std::uint64_t> mianowniki;
    if (!skonczony_zbior(granice.ograniczenia, mianowniki))
        return false;
    if (granice.ograniczenia.wykluczaja(l, m, 0) || mianowniki.empty())
        return true;
    const Podzbiory p = policz_podzbiory(l, m, mianowniki, false, przerwanie, NAJWIECEJ_STANOW);
    ile = p.ile;
    return p.skonczone;
}
