// The method `least-sum`: the least sum of the denominators; among those
// the fewest terms; among those the smallest list read from the largest
// denominator down. With --terms=K and 1/1 it is OEIS A213062.
//
// For each K from 1 on, passes of the walk with the objective SUMA: the
// sum bound S starts at the least a K-term expansion can have and grows by
// a quarter until an expansion turns up; once one has, each larger K is
// searched only below its sum. K terms whose reciprocals add up to l/m
// have denominators adding up to at least K^2 m / l (Cauchy-Schwarz), so
// K stops growing once that reaches the best sum.
#include "search/szukanie.h"

#include <algorithm>

#include "arithmetic/metody_wspolne.h"

namespace {

// The sum bound grows by a sixteenth for the first passes (a pass far past
// the answer costs more than several below it), then doubles: a
// K with no expansion at all is known only once the bound cuts nothing.
constexpr unsigned CZESC_WZROSTU_SUMY = 16;
constexpr unsigned PRZEBIEGI_POWOLI = 16;

// The least sum K terms of l/m can have: K^2 m / l, and K distinct
// denominators from `od` on.
Liczba najmniejsza_mozliwa(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Liczba &od)
{
    Liczba z_nierownosci, reszta;
    sufit_ilorazu(Liczba(m * wyrazy * wyrazy), l, z_nierownosci, reszta);
    const Liczba kolejne = od * wyrazy + Liczba(wyrazy) * (wyrazy - 1) / 2;
    return std::max(z_nierownosci, kolejne);
}

Liczba suma(const std::vector<Liczba> &mianowniki)
{
    Liczba s = 0;
    for (const Liczba &d : mianowniki)
        s += d;
    return s;
}

} // namespace

bool najmniejsza_suma(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik)
{
    wynik.mianowniki.clear();
    wynik.udowodniony = true;
    wynik.powod.clear();
    CiecieLimitu limit;  // what the digit limit cut of the lengths ruled out
    if (granice.ograniczenia.wykluczaja(l, m, granice.wyrazy)) {
        wynik.powod = powod_bez_rozwiniecia(l, m, granice, limit);
        return false;
    }
    Zegar zegar(granice);
    const Liczba do_ = granice.ograniczenia.najwiekszy();
    const Liczba najwiekszy = do_ > 0 ? do_ : najwiekszy_mianownik(granice.limit_cyfr);
    Przebieg pytanie;
    pytanie.ograniczenia = granice.ograniczenia;
    std::vector<Liczba> najlepsze, kandydat;
    Liczba najlepsza_suma;
    const std::size_t pierwsze = granice.wyrazy > 0 ? granice.wyrazy : 1;
    const std::size_t ostatnie = granice.wyrazy > 0 ? granice.wyrazy : granice.limit_wyrazow;
    for (std::size_t wyrazy = pierwsze; wyrazy <= ostatnie; ++wyrazy) {
        const Liczba najmniej = najmniejsza_mozliwa(l, m, wyrazy, pytanie.ograniczenia.od());
        if (!najlepsze.empty() && najmniej >= najlepsza_suma)
            break;  // and so for every larger K
        // K terms no larger than the largest denominator allowed add up to
        // at least K / that, and so do more terms.
        if (l * najwiekszy < m * wyrazy) {
            if (do_ == 0)  // this K and every larger one, cut whole
                limit.dodaj(1);
            break;
        }
        // Odd denominators alone: only K of the numerator's parity.
        if (granice.wyrazy == 0 && granice.ograniczenia.parzystosc_wyklucza(l, m, wyrazy))
            continue;
        // The other K - 1 terms take at least this much of the sum: as many
        // distinct denominators from `od` on, and (K - 1)^2 m / l, as their
        // reciprocals add up to less than l/m.
        const Liczba inne = wyrazy > 1 ? najmniejsza_mozliwa(l, m, wyrazy - 1, pytanie.ograniczenia.od()) : Liczba(0);
        // K distinct denominators within the bound add up to at most this.
        const Liczba najwieksza_suma = najwiekszy * wyrazy - Liczba(wyrazy) * (wyrazy - 1) / 2;
        pytanie.wyrazy = wyrazy;
        pytanie.suma = najlepsze.empty() ? najmniej : najlepsza_suma - 1;
        for (unsigned przebiegi = 1;; ++przebiegi) {
            const bool na_limicie = pytanie.suma >= najwieksza_suma;
            if (na_limicie)
                pytanie.suma = najwieksza_suma;
            pytanie.granica = std::min(Liczba(pytanie.suma - inne), najwiekszy);
            std::uint64_t ciecia = 0;
            pytanie.ciecia = &ciecia;
            const WynikPrzebiegu w = przebieg(l, m, pytanie, zegar, kandydat);
            if (w == WynikPrzebiegu::CZAS)
                return bez_dowodu(l, m, granice, najlepsze, wynik);
            if (w == WynikPrzebiegu::ZNALEZIONE) {
                najlepsze = kandydat;  // below the best sum so far, with more terms
                najlepsza_suma = suma(najlepsze);
                break;
            }
            // None at all, or none below the best: more terms next. At the
            // limit the bound and the sum are the digit limit's.
            if (w == WynikPrzebiegu::BRAK_W_GRANICY && na_limicie && najlepsze.empty() && do_ == 0)
                limit.dodaj(ciecia);
            if (w == WynikPrzebiegu::BRAK || !najlepsze.empty() || na_limicie)
                break;
            if (przebiegi < PRZEBIEGI_POWOLI)
                pytanie.suma += std::max(Liczba(1), Liczba(pytanie.suma / CZESC_WZROSTU_SUMY));
            else
                pytanie.suma *= 2;
        }
    }
    if (najlepsze.empty()) {
        wynik.powod = powod_bez_rozwiniecia(l, m, granice, limit);
        wynik.w_limicie_cyfr = limit.przyciete;
        return false;
    }
    wynik.mianowniki = std::move(najlepsze);
    return true;
}
