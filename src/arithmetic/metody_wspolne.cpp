#include "arithmetic/metody_wspolne.h"

#include "arithmetic/rozklad_dokladny.h"

#include <cmath>

bool za_wiele_cyfr(const Liczba &x, std::size_t limit_cyfr)
{
    if (x <= 0)
        return false;
    // The bit length settles almost every case; the power of ten is computed
    // only for values close to it, and kept for the next call.
    static const double bity_na_cyfre = std::log2(10.0);
    const auto bity = static_cast<double>(boost::multiprecision::msb(x)) + 1;
    if (limit_cyfr == 0)
        return true;
    if (bity < static_cast<double>(limit_cyfr - 1) * bity_na_cyfre)
        return false;  // below 2^bity <= 10^(limit_cyfr - 1)
    thread_local std::size_t policzony_limit = 0;
    thread_local Liczba granica;
    if (policzony_limit != limit_cyfr) {
        granica = boost::multiprecision::pow(Liczba(10), static_cast<unsigned>(limit_cyfr));
        policzony_limit = limit_cyfr;
    }
    return x >= granica;
}

bool odmowa_cyfr(const Granice &granice, Rozwiniecie &wynik)
{
    wynik.mianowniki.clear();
    wynik.powod = powod_limitu_cyfr(granice.limit_cyfr);
    return false;
}

bool odmowa_wyrazow(const Granice &granice, Rozwiniecie &wynik)
{
    wynik.mianowniki.clear();
    wynik.powod = powod_limitu_wyrazow(granice.limit_wyrazow);
    return false;
}

bool dopisz_wyraz(const Liczba &c, const Granice &granice, Rozwiniecie &wynik)
{
    if (za_wiele_cyfr(c, granice.limit_cyfr))
        return odmowa_cyfr(granice, wynik);
    if (wynik.mianowniki.size() >= granice.limit_wyrazow)
        return odmowa_wyrazow(granice, wynik);
    wynik.mianowniki.push_back(c);
    return true;
}

void sufit_ilorazu(const Liczba &a, const Liczba &b, Liczba &iloraz, Liczba &reszta)
{
    divide_qr(a, b, iloraz, reszta);
    if (reszta != 0)
        iloraz += 1;
}

void odwrotnosc_modulo(const Liczba &x, const Liczba &y, Liczba &wynik)
{
#ifdef ULAMKI_GMP
    mpz_invert(wynik.backend().data(), x.backend().data(), y.backend().data());
#else
    // Extended Euclid, keeping a = u·x and b = v·x (mod y).
    Liczba a = x % y, b = y, u = 1, v = 0, iloraz;
    while (a != 0) {
        iloraz = b / a;
        b -= iloraz * a;
        v -= iloraz * u;
        std::swap(a, b);
        std::swap(u, v);
    }
    wynik = v % y;
    if (wynik < 0)
        wynik += y;
#endif
}

void skroc_ulamek(Liczba &l, Liczba &m, Liczba &dzielnik)
{
    if (l == 1)
        return;
    dzielnik = gcd(l, m);
    if (dzielnik != 1) {
        podziel_bez_reszty(l, dzielnik);
        podziel_bez_reszty(m, dzielnik);
    }
}

std::string cyfry(const Liczba &x)
{
    std::string tekst;
    tekst_liczby(x, tekst);
    return tekst;
}

bool odejmij_wyraz(Liczba &licznik, Liczba &mianownik, const Liczba &c, Liczba &dzielnik)
{
    licznik *= c;
    licznik -= mianownik;
    if (licznik == 0)
        return false;
    mianownik *= c;
    skroc_ulamek(licznik, mianownik, dzielnik);
    return true;
}

std::vector<Liczba> ilorazy_czesciowe(const Liczba &l, const Liczba &m)
{
    std::vector<Liczba> a;
    Liczba licznik = m, mianownik = l, iloraz, reszta;
    while (mianownik != 0) {
        divide_qr(licznik, mianownik, iloraz, reszta);
        a.push_back(iloraz);
        licznik = mianownik;
        mianownik = reszta;
    }
    if (a.size() % 2 == 1) {
        a.back() -= 1;
        a.emplace_back(1);
    }
    return a;
}

Liczba wyrazy_fareya(const std::vector<Liczba> &ilorazy)
{
    Liczba wyrazy = 0;
    for (std::size_t i = 1; i < ilorazy.size(); i += 2)
        wyrazy += ilorazy[i];
    return wyrazy;
}
