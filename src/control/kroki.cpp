#include "control/kroki.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "arithmetic/metody.h"

namespace {

// One step: the remainder before it, the term taken, the remainder after it.
struct Krok {
    std::string licznik, mianownik;        // the remainder
    std::string wyraz;                     // the term's denominator
    std::string nowy_licznik, nowy_mianownik;  // empty after the last term
    std::string dlaczego;
};

// The remainders from the reduced fraction down to zero, one step a term.
std::vector<Krok> kroki(const LiczbyRownania &rownanie, const OpisMetody &metoda)
{
    std::vector<Krok> wynik;
    Liczba licznik = rownanie.l_u, mianownik = rownanie.m_u, dzielnik, poprzedni = 0;
    std::vector<Liczba> wyrazy = rownanie.mianowniki;
    if (metoda.od_najwiekszego)
        std::reverse(wyrazy.begin(), wyrazy.end());
    for (const Liczba &wyraz : wyrazy) {
        Krok krok;
        tekst_liczby(licznik, krok.licznik);
        tekst_liczby(mianownik, krok.mianownik);
        tekst_liczby(wyraz, krok.wyraz);
        if (metoda.uzasadnienie != nullptr)
            krok.dlaczego = metoda.uzasadnienie(licznik, mianownik, wyraz, poprzedni);
        poprzedni = wyraz;
        // licznik/mianownik - 1/wyraz, in lowest terms.
        licznik = licznik * wyraz - mianownik;
        mianownik *= wyraz;
        if (licznik != 0) {
            dzielnik = gcd(licznik, mianownik);
            licznik /= dzielnik;
            mianownik /= dzielnik;
            tekst_liczby(licznik, krok.nowy_licznik);
            tekst_liczby(mianownik, krok.nowy_mianownik);
        }
        wynik.push_back(std::move(krok));
    }
    return wynik;
}

std::string naglowek(std::size_t numer, const Krok &krok)
{
    std::string tekst = "Krok " + std::to_string(numer) + ": ";
    if (krok.nowy_licznik.empty())
        tekst += "reszta " + krok.licznik + "/" + krok.mianownik + " jest ulamkiem egipskim, ostatnim wyrazem";
    else
        tekst += krok.dlaczego.empty() ? "wyraz 1/" + krok.wyraz : krok.dlaczego;
    return tekst;
}

std::vector<Kolumna> kolumny_kroku(const Krok &krok)
{
    return {{krok.licznik, krok.mianownik, 0}, {"1", krok.wyraz, '-'},
            {krok.nowy_licznik, krok.nowy_mianownik, '='}};
}

} // namespace

void wyswietl_kroki(const LiczbyRownania &rownanie, const OpisMetody &metoda)
{
    std::size_t numer = 0;
    for (const Krok &krok : kroki(rownanie, metoda)) {
        std::cout << std::endl << std::endl << naglowek(++numer, krok);
        if (!krok.nowy_licznik.empty())
            wyswietl_kolumny(kolumny_kroku(krok));
    }
    std::cout << std::endl;
}

void wypisz_kroki(std::ostream &wyjscie, const LiczbyRownania &rownanie, const OpisMetody &metoda, bool jeden_wiersz)
{
    std::size_t numer = 0;
    for (const Krok &krok : kroki(rownanie, metoda)) {
        if (jeden_wiersz) {
            wyjscie << "Krok " << ++numer << ": ";
            if (krok.nowy_licznik.empty()) {
                wyjscie << krok.licznik << '/' << krok.mianownik << " jest ulamkiem egipskim, ostatnim wyrazem\n";
                continue;
            }
            wyjscie << krok.licznik << '/' << krok.mianownik << " - 1/" << krok.wyraz << " = " << krok.nowy_licznik
                    << '/' << krok.nowy_mianownik;
            if (!krok.dlaczego.empty())
                wyjscie << "; " << krok.dlaczego;
            wyjscie << '\n';
            continue;
        }
        wyjscie << naglowek(++numer, krok) << '\n';
        if (!krok.nowy_licznik.empty())
            wypisz_kolumny(wyjscie, kolumny_kroku(krok));
        wyjscie << '\n';
    }
}
