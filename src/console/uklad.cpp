#include "console/uklad.h"

#include <iostream>
#include <string>

#include "control/stan.h"

namespace {

// Characters in the plain decimal form of a value, the sign included.
std::int32_t liczba_cyfr(std::int32_t wartosc)
{
    std::int32_t cyfry = wartosc < 0 ? 2 : 1;
    for (wartosc /= 10; wartosc != 0; wartosc /= 10)
        ++cyfry;
    return cyfry;
}

void spacje(std::int32_t ile)
{
    if (ile > 0)
        std::cout << std::string(static_cast<std::size_t>(ile), ' ');
}

void kreski(std::int32_t ile)
{
    if (ile > 0)
        std::cout << std::string(static_cast<std::size_t>(ile), '-');
}

// Column index of the unit fraction m[i].
std::int32_t kolumna_jednostkowa(std::int32_t i)
{
    return i + stan.skrocenie;
}

void wiersz_licznikow()
{
    std::cout << "   " << stan.l;
    dl_liczby(stan.l);
    spacje(stan.dlugosc[0] - stan.dlg);
    std::cout << "   ";
    if (stan.skrocenie == 1) {
        std::cout << "  " << stan.l_u;
        dl_liczby(stan.l_u);
        spacje(stan.dlugosc[1] - stan.dlg);
        std::cout << "   ";
    }
    for (std::int32_t i = 1; i <= stan.liczenie; ++i) {
        std::cout << "  1";
        spacje(stan.dlugosc[kolumna_jednostkowa(i)] - 1);
        std::cout << "   ";
    }
    std::cout << std::endl;
}

void wiersz_kresek()
{
    std::cout << "   ";
    kreski(stan.dlugosc[0]);
    std::cout << "  =  ";
    if (stan.skrocenie == 1) {
        kreski(stan.dlugosc[1]);
        std::cout << "  =  ";
    }
    for (std::int32_t i = 1; i <= stan.liczenie; ++i) {
        kreski(stan.dlugosc[kolumna_jednostkowa(i)]);
        if (i < stan.liczenie)
            std::cout << "  +  ";
    }
    std::cout << std::endl;
}

void wiersz_mianownikow()
{
    std::cout << "   " << stan.m[0] << "   ";
    if (stan.skrocenie == 1)
        std::cout << "  " << stan.m_u << "   ";
    for (std::int32_t i = 1; i <= stan.liczenie; ++i)
        std::cout << "  " << stan.m[i] << "   ";
}

} // namespace

void dl_mian(std::int32_t wartosc, std::int32_t kolumna)
{
    stan.dlugosc[kolumna] = liczba_cyfr(wartosc);
}

void dl_liczby(std::int32_t wartosc)
{
    stan.dlg = liczba_cyfr(wartosc);
}

void wyswietl_ulamki()
{
    dl_mian(stan.m[0], 0);
    if (stan.skrocenie == 1)
        dl_mian(stan.m_u, 1);
    for (std::int32_t i = 1; i <= stan.liczenie; ++i)
        dl_mian(stan.m[i], kolumna_jednostkowa(i));

    std::cout << std::endl << std::endl;
    wiersz_licznikow();
    wiersz_kresek();
    wiersz_mianownikow();
}
