// The method `shortest`: the fewest terms; among those the smallest largest
// denominator; among those the smallest list read from the largest
// denominator down.
#include "search/szukanie.h"

bool najkrotsze(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik)
{
    wynik.mianowniki.clear();
    wynik.udowodniony = true;
    wynik.powod.clear();
    Zegar zegar(granice);
    std::vector<Liczba> najlepsze;
    // The fewer terms ruled out, or every length: maybe only within the digit limit.
    CiecieLimitu limit;
    switch (szukaj_najkrotszego(l, m, granice, zegar, najlepsze, &limit)) {
    case WynikNajkrotszego::UDOWODNIONE:
        wynik.mianowniki = std::move(najlepsze);
        wynik.w_limicie_cyfr = limit.przyciete;
        wynik.uwaga = uwaga_limitu(granice, limit);
        return true;
    case WynikNajkrotszego::BRAK:
        wynik.powod = powod_bez_rozwiniecia(l, m, granice, limit);
        wynik.w_limicie_cyfr = limit.przyciete;
        return false;
    case WynikNajkrotszego::NIEUDOWODNIONE:
        break;
    }
    // Out of time: the fewest terms are known once an expansion of the
    // current length has turned up, though maybe not its best; otherwise
    // the greedy expansion stands in.
    return bez_dowodu(l, m, granice, najlepsze, wynik);
}
