// The method `smallest`: the smallest largest denominator, with any number
// of terms; among those the fewest terms; among those the smallest list
// read from the largest denominator down.
#include "search/filtr_modularny.h"
#include "search/szukanie.h"

#include <algorithm>

bool najmniejsze(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik)
{
    wynik.mianowniki.clear();
    wynik.udowodniony = true;
    wynik.powod.clear();
    Zegar zegar(granice);
    // The shortest expansion first: its largest denominator bounds the
    // others, and with more terms only a smaller one will do.
    // Once one is found, nothing the digit limit cut matters: any smaller
    // largest denominator is within it.
    std::vector<Liczba> najlepsze, kandydat;
    CiecieLimitu limit;
    switch (szukaj_najkrotszego(l, m, granice, zegar, najlepsze, &limit)) {
    case WynikNajkrotszego::UDOWODNIONE:
        break;
    case WynikNajkrotszego::BRAK:
        wynik.powod = powod_bez_rozwiniecia(l, m, granice, limit);
        wynik.w_limicie_cyfr = limit.przyciete;
        return false;
    case WynikNajkrotszego::NIEUDOWODNIONE:
        return bez_dowodu(l, m, granice, najlepsze, wynik);
    }
    // With the number of terms fixed, the shortest search's answer is the
    // smallest already.
    if (granice.wyrazy > 0) {
        wynik.mianowniki = std::move(najlepsze);
        return true;
    }
    Przebieg pytanie;
    pytanie.ograniczenia = granice.ograniczenia;
    pytanie.watki = granice.watki;
    pytanie.rozdziel = true;
    for (std::size_t wyrazy = najlepsze.size() + 1; wyrazy <= granice.limit_wyrazow; ++wyrazy) {
        const Liczba granica = najlepsze.back() - 1;
        // Nothing below the best at all, whatever the number of terms.
        if (brak_w_granicy(l, m, granica, granice.ograniczenia))
            break;
        // K terms no larger than B add up to at least K / B, and so do more.
        if (l * granica < m * wyrazy)
            break;
        // Odd denominators alone: only K of the numerator's parity.
        if (granice.ograniczenia.parzystosc_wyklucza(l, m, wyrazy))
            continue;
        pytanie.wyrazy = wyrazy;
        pytanie.granica = granica;
        WynikPrzebiegu w = przebieg(l, m, pytanie, zegar, kandydat);
        if (!kandydat.empty())
            najlepsze = kandydat;  // its largest denominator is below the previous best's
        if (w == WynikPrzebiegu::CZAS)
            return bez_dowodu(l, m, granice, najlepsze, wynik);
    }
    wynik.mianowniki = std::move(najlepsze);
    return true;
}
