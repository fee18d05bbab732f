/*
 * Turns an equation into columns and prints them as three aligned rows, or as bands when they are
 * wider than the window. A Rownanie, given by the caller or filled from the global stan, goes
 * through kolumny and then either wiersze_kolumn or pasma. The wyswietl functions write to
 * std::cout and leave the last row open, while the wypisz functions write to a given stream and
 * end every row. Columns hold views into the Rownanie's strings, so it must outlive them.
 */
#include "console/uklad.h"

#include <iostream>
#include <string>

#include "console/konsola.h"
#include "console/pasma.h"
#include "control/stan.h"

namespace {

// Characters in the decimal form of a positive value.
std::int32_t liczba_cyfr(std::int32_t wartosc)
{
    std::int32_t cyfry = 1;
    // Dividing before the first test gives zero its one digit; 127 goes to 12, 1 and 0, which
    // counts 3.
    for (wartosc /= 10; wartosc != 0; wartosc /= 10)
        ++cyfry;
    return cyfry;
}

// The bands of an equation too wide for the window, written to `wyjscie`
// as they are made; the last band's last row ends with `koniec_ostatniego`.
void wypisz_pasma(std::ostream &wyjscie, const std::vector<Kolumna> &kolumny, int szerokosc,
                  const char *koniec_ostatniego)
{
    bool pierwsze = true;
    pasma(kolumny, szerokosc, [&](const Wiersze &pasmo) {
        // The previous band's last row is ended only now: its end depends
        // on whether it was the last.
        if (!pierwsze)
            wyjscie << "\n\n";
        pierwsze = false;
        wyjscie << pasmo[0] << '\n' << pasmo[1] << '\n' << pasmo[2];
    });
    wyjscie << koniec_ostatniego;
}

} // namespace

std::string_view bez_spacji_na_koncu(std::string_view wiersz)
{
    std::size_t koniec = wiersz.find_last_not_of(' ');
    // A row that is empty or nothing but spaces gives an empty view; otherwise the view still
    // points into the caller's text.
    return wiersz.substr(0, koniec == std::string_view::npos ? 0 : koniec + 1);
}

std::vector<Kolumna> kolumny(const Rownanie &rownanie)
{
    std::vector<Kolumna> wynik;
    wynik.push_back({rownanie.licznik, rownanie.mianownik, 0});
    if (rownanie.skrocony)
        wynik.push_back({rownanie.licznik_u, rownanie.mianownik_u, '='});
    // The first unit fraction takes '=' even after a reduced fraction, so 2/4 is laid out as 2/4 =
    // 1/2 = 1/2.
    for (std::size_t i = 0; i < rownanie.mianowniki.size(); ++i)
        wynik.push_back({"1", rownanie.mianowniki[i], i == 0 ? '=' : '+'});
    return wynik;
}

Wiersze wiersze_kolumn(const std::vector<Kolumna> &kolumny)
{
    Wiersze wiersze;
    auto &[liczniki, kreski, mianowniki] = wiersze;
    liczniki = kreski = mianowniki = std::string(MARGINES_UKLADU, ' ');
    // The previous column already closed with three spaces in the outer rows, so 5 - 3 = 2 more
    // match the five characters that the bar row gets with its sign.
    const std::size_t przed_kolumna = MIEDZY_KOLUMNAMI - ZAMKNIECIE_KOLUMNY;
    for (const Kolumna &k : kolumny) {
        if (k.znak != 0) {
            liczniki.append(przed_kolumna, ' ');
            mianowniki.append(przed_kolumna, ' ');
            kreski += "  ";
            kreski += k.znak;
            kreski += "  ";
        }
        std::size_t szerokosc = k.mianownik.size();
        liczniki += k.licznik;
        // The min keeps the unsigned difference from wrapping when a numerator is longer than its
        // denominator; the rows then merely lose their alignment.
        liczniki.append(szerokosc - std::min(szerokosc, k.licznik.size()), ' ');
        liczniki.append(ZAMKNIECIE_KOLUMNY, ' ');
        kreski.append(szerokosc, '-');
        mianowniki += k.mianownik;
        mianowniki.append(ZAMKNIECIE_KOLUMNY, ' ');
    }
    return wiersze;
}

void dl_mian(std::int32_t wartosc, std::int32_t kolumna)
{
    stan.dlugosc[kolumna] = liczba_cyfr(wartosc);
}

void dl_liczby(std::int32_t wartosc)
{
    stan.dlg = liczba_cyfr(wartosc);
}

namespace {

// The equation of the program state after a successful 32-bit expansion;
// the columns' widths go to stan.dlugosc.
void rownanie_ze_stanu(Rownanie &rownanie)
{
    dl_liczby(stan.l);
    dl_mian(stan.m[0], 0);
    rownanie.licznik = std::to_string(stan.l);
    rownanie.mianownik = std::to_string(stan.m[0]);
    rownanie.skrocony = stan.skrocenie == 1;
    if (rownanie.skrocony) {
        dl_mian(stan.m_u, 1);
        rownanie.licznik_u = std::to_string(stan.l_u);
        rownanie.mianownik_u = std::to_string(stan.m_u);
    }
    rownanie.mianowniki.resize(static_cast<std::size_t>(stan.liczenie));
    for (std::int32_t i = 1; i <= stan.liczenie; ++i) {
        // A reduced fraction takes width slot 1 and moves the unit fractions up by one: with
        // skrocenie at 1, the width of m[1] goes to slot 2.
        dl_mian(stan.m[i], i + stan.skrocenie);
        rownanie.mianowniki[static_cast<std::size_t>(i - 1)] = std::to_string(stan.m[i]);
    }
}

} // namespace

void wyswietl_ulamki()
{
    Rownanie rownanie;
    rownanie_ze_stanu(rownanie);
    wyswietl_rownanie(rownanie);
}

void wyswietl_rownanie(const Rownanie &rownanie)
{
    wyswietl_kolumny(kolumny(rownanie));
}

void wyswietl_kolumny(const std::vector<Kolumna> &kolumny)
{
    std::cout << std::endl << std::endl;
    int szerokosc = szerokosc_okna();
    if (za_szerokie(kolumny, szerokosc)) {
        wypisz_pasma(std::cout, kolumny, szerokosc, "");
        return;
    }
    Wiersze wiersze = wiersze_kolumn(kolumny);
    std::cout << wiersze[0] << std::endl << wiersze[1] << std::endl << wiersze[2];
}

void wypisz_rownanie(std::ostream &wyjscie, const Rownanie &rownanie)
{
    wypisz_kolumny(wyjscie, kolumny(rownanie));
}

void wypisz_kolumny(std::ostream &wyjscie, const std::vector<Kolumna> &kolumny)
{
    int szerokosc = szerokosc_okna();
    if (za_szerokie(kolumny, szerokosc)) {
        wypisz_pasma(wyjscie, kolumny, szerokosc, "\n");
        return;
    }
    for (const std::string &wiersz : wiersze_kolumn(kolumny))
        wyjscie << bez_spacji_na_koncu(wiersz) << '\n';
}
