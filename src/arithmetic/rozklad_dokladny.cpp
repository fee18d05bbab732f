#include "arithmetic/rozklad_dokladny.h"

#include "arithmetic/metody_wspolne.h"

#include <cmath>
#include <cstdint>
#include <numeric>

namespace {

// The next entry of the list, kept from earlier fractions when there is one.
Liczba &nastepny(RozkladDokladny &wynik)
{
    if (wynik.ile == wynik.mianowniki.size())
        wynik.mianowniki.emplace_back();
    return wynik.mianowniki[wynik.ile];
}

// Below this many digits in the limit a 64-bit value could already pass it.
constexpr std::size_t CYFRY_64_BITOW = 20;

// Greedy steps on native 64-bit integers, as long as the remainder and the
// next product fit: the very same steps and values as on unbounded integers,
// at a fraction of the cost, and most steps of ordinary fractions are of
// this size. True when the remainder has become a unit fraction; false when
// the next step needs the unbounded integers, and nothing of it was done.
bool kroki_64_bitowe(std::uint64_t &licznik, std::uint64_t &mianownik, RozkladDokladny &wynik)
{
    for (;;) {
        std::uint64_t c = mianownik / licznik + 1;
        std::uint64_t nowy_mianownik = 0;
        if (c == 0 || __builtin_mul_overflow(mianownik, c, &nowy_mianownik))
            return false;
        nastepny(wynik) = c;
        ++wynik.ile;
        std::uint64_t nowy_licznik = licznik - mianownik % licznik;  // licznik * c - mianownik
        // One remainder first: the numerator is small, the denominator rarely.
        std::uint64_t dzielnik = std::gcd(nowy_licznik, nowy_mianownik % nowy_licznik);
        if (dzielnik != 1) {
            nowy_licznik /= dzielnik;
            nowy_mianownik /= dzielnik;
        }
        licznik = nowy_licznik;
        mianownik = nowy_mianownik;
        if (licznik == 1)
            return true;
    }
}

} // namespace

std::string cyfr(std::size_t ile)
{
    return std::to_string(ile) + (ile == 1 ? " cyfry" : " cyfr");
}

std::string wyrazow(std::size_t ile)
{
    return std::to_string(ile) + (ile == 1 ? " wyrazu" : " wyrazow");
}

std::string liczebnik(std::uint64_t ile, const char *jeden, const char *kilka, const char *wiele)
{
    if (ile == 1)
        return std::string("1 ") + jeden;
    // 2-4 take the plural, but not 12-14: "22 wyrazy", "12 wyrazow".
    const std::uint64_t jednosci = ile % 10, dziesiatki = ile / 10 % 10;
    const bool mnoga = jednosci >= 2 && jednosci <= 4 && dziesiatki != 1;
    return std::to_string(ile) + " " + (mnoga ? kilka : wiele);
}

std::string wyrazy(std::size_t ile)
{
    return liczebnik(ile, "wyraz", "wyrazy", "wyrazow");
}

std::string powod_limitu_cyfr(std::size_t limit_cyfr)
{
    return "mianownik przekroczylby limit " + cyfr(limit_cyfr) + "; limit mozna podniesc opcja --max-digits";
}

std::string powod_limitu_wyrazow(std::size_t limit_wyrazow)
{
    return "rozwiniecie mialoby wiecej niz " + wyrazy(limit_wyrazow) + "; limit mozna podniesc opcja --max-terms";
}

WynikDokladny rozloz_dokladnie(const Liczba &l, const Liczba &m, std::size_t limit_cyfr, RozkladDokladny &wynik)
{
    // The caller's working values: a batch of fractions reuses their storage.
    RozkladDokladny::Robocze &r = wynik.robocze;
    Liczba &licznik = r.licznik, &mianownik = r.mianownik, &iloraz = r.iloraz, &reszta = r.reszta,
           &dzielnik = r.dzielnik;
    wynik.ile = 0;

    std::uint64_t l_64 = 0, m_64 = 0;
    if (do_64_bitow(l, l_64) && do_64_bitow(m, m_64)) {
        std::uint64_t dzielnik_64 = std::gcd(l_64, m_64 % l_64);
        licznik = l_64 / dzielnik_64;
        mianownik = m_64 / dzielnik_64;
    } else {
        licznik = l;
        mianownik = m;
        skroc_ulamek(licznik, mianownik, dzielnik);
    }
    wynik.skrocony = licznik != l;
    wynik.licznik_u = licznik;
    wynik.mianownik_u = mianownik;

    // Greedy steps: the largest unit fraction strictly below the remainder,
    // 1/c with c = mianownik / licznik + 1, until the remainder is a unit
    // fraction. The first step always runs, so a typed 1/M comes out as
    // 1/(M + 1) + 1/(M(M + 1)).
    bool jednostkowy = false;
    std::uint64_t licznik_64 = 0, mianownik_64 = 0;
    if (limit_cyfr >= CYFRY_64_BITOW && do_64_bitow(licznik, licznik_64) && do_64_bitow(mianownik, mianownik_64)) {
        jednostkowy = kroki_64_bitowe(licznik_64, mianownik_64, wynik);
        licznik = licznik_64;
        mianownik = mianownik_64;
    }
    while (!jednostkowy) {
        Liczba &c = nastepny(wynik);
        divide_qr(mianownik, licznik, c, reszta);
        c += 1;
        if (za_wiele_cyfr(c, limit_cyfr))
            return WynikDokladny::LIMIT_CYFR;
        ++wynik.ile;
        licznik -= reszta;  // licznik * c - mianownik
        mianownik *= c;
        skroc_ulamek(licznik, mianownik, dzielnik);
        jednostkowy = licznik == 1;
        // Only printed denominators count. A remainder's denominator is one
        // when the remainder is a unit fraction; otherwise the next term,
        // above mianownik / licznik, is checked next, so a remainder never
        // grows past 10^limit_cyfr times its numerator unnoticed.
        if (jednostkowy && za_wiele_cyfr(mianownik, limit_cyfr))
            return WynikDokladny::LIMIT_CYFR;
    }
    nastepny(wynik) = mianownik;
    ++wynik.ile;

    // Final split: a last term equal to the reduced input denominator d would
    // repeat the input, so write 1/d as 1/(d + 1) + 1/(d(d + 1)).
    Liczba &ostatni = wynik.mianowniki[wynik.ile - 1];
    if (ostatni == wynik.mianownik_u) {
        iloraz = ostatni + 1;
        mianownik = ostatni * iloraz;
        if (za_wiele_cyfr(mianownik, limit_cyfr))
            return WynikDokladny::LIMIT_CYFR;
        ostatni = iloraz;
        nastepny(wynik) = mianownik;
        ++wynik.ile;
    }
    return WynikDokladny::ROZLOZONY;
}
