#include "arithmetic/rozklad_dokladny.h"

#include <cmath>

namespace {

// Whether `x` has more than `limit_cyfr` digits, that is x >= 10^limit_cyfr.
// The bit length settles almost every case; the power of ten is computed
// only for values close to it, and then kept.
bool za_dlugi(const Liczba &x, std::size_t limit_cyfr)
{
    const double bity_na_cyfre = std::log2(10.0);
    const auto bity = static_cast<double>(boost::multiprecision::msb(x)) + 1;
    if (bity < static_cast<double>(limit_cyfr - 1) * bity_na_cyfre)
        return false;  // below 2^bity <= 10^(limit_cyfr - 1)
    static std::size_t policzony_limit = 0;
    static Liczba granica;
    if (policzony_limit != limit_cyfr) {
        granica = boost::multiprecision::pow(Liczba(10), static_cast<unsigned>(limit_cyfr));
        policzony_limit = limit_cyfr;
    }
    return x >= granica;
}

// licznik/mianownik in lowest terms, `dzielnik` being the workspace.
void skroc(Liczba &licznik, Liczba &mianownik, Liczba &dzielnik)
{
    dzielnik = gcd(licznik, mianownik);
    if (dzielnik != 1) {
        licznik /= dzielnik;
        mianownik /= dzielnik;
    }
}

} // namespace

WynikDokladny rozloz_dokladnie(const Liczba &l, const Liczba &m, std::size_t limit_cyfr, RozkladDokladny &wynik)
{
    // Kept between calls, so that a batch of fractions reuses their storage.
    static Liczba licznik, mianownik, iloraz, reszta, dzielnik;
    wynik.mianowniki.clear();

    licznik = l;
    mianownik = m;
    skroc(licznik, mianownik, dzielnik);
    wynik.skrocony = licznik != l;
    wynik.licznik_u = licznik;
    wynik.mianownik_u = mianownik;

    // Greedy steps: the largest unit fraction strictly below the remainder,
    // 1/c with c = mianownik / licznik + 1, until the remainder is a unit
    // fraction. The first step always runs, so a typed 1/M comes out as
    // 1/(M + 1) + 1/(M(M + 1)).
    do {
        divide_qr(mianownik, licznik, iloraz, reszta);
        iloraz += 1;
        if (za_dlugi(iloraz, limit_cyfr))
            return WynikDokladny::LIMIT_CYFR;
        wynik.mianowniki.push_back(iloraz);
        licznik -= reszta;  // licznik * c - mianownik
        mianownik *= iloraz;
        skroc(licznik, mianownik, dzielnik);
        if (za_dlugi(mianownik, limit_cyfr))
            return WynikDokladny::LIMIT_CYFR;
    } while (licznik != 1);
    wynik.mianowniki.push_back(mianownik);

    // Final split: a last term equal to the reduced input denominator d would
    // repeat the input, so write 1/d as 1/(d + 1) + 1/(d(d + 1)).
    Liczba &ostatni = wynik.mianowniki.back();
    if (ostatni == wynik.mianownik_u) {
        Liczba iloczyn = ostatni * (ostatni + 1);
        if (za_dlugi(iloczyn, limit_cyfr))
            return WynikDokladny::LIMIT_CYFR;
        ostatni += 1;
        wynik.mianowniki.push_back(std::move(iloczyn));
    }
    return WynikDokladny::ROZLOZONY;
}
