#include "control/petla_glowna.h"

#include <iostream>
#include <limits>
#include <string>

#include "arithmetic/rozklad.h"
#include "console/informacja.h"
#include "console/konsola.h"
#include "console/menu.h"
#include "console/uklad.h"
#include "control/stan.h"

namespace {

enum class Odczyt { LICZBA, BLAD, KONIEC_WEJSCIA };

// Reads one 32-bit decimal integer from std::cin. A read that fails
// (no digits, or a value beyond 32 bits) leaves the target alone and
// throws away the rest of its line, so the next prompt starts clean.
Odczyt czytaj_liczbe(std::int32_t &cel)
{
    std::int32_t wartosc = 0;
    if (std::cin >> wartosc) {
        cel = wartosc;
        return Odczyt::LICZBA;
    }
    if (std::cin.eof())
        return Odczyt::KONIEC_WEJSCIA;
    std::cin.clear();
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return Odczyt::BLAD;
}

// Prompts until a proper fraction of positive values is typed.
// False when the input ended first.
bool wczytaj_ulamek()
{
    for (;;) {
        std::cout << "Podaj licznik ulamka (mniejszy od mianownika): ";
        Odczyt odczyt = czytaj_liczbe(stan.l);
        if (odczyt == Odczyt::KONIEC_WEJSCIA)
            return false;
        if (odczyt == Odczyt::BLAD || stan.l == 0)
            continue;

        std::cout << "Podaj mianownik ulamka: ";
        odczyt = czytaj_liczbe(stan.m[0]);
        if (odczyt == Odczyt::KONIEC_WEJSCIA)
            return false;
        if (odczyt == Odczyt::BLAD)
            continue;

        if (stan.l >= 1 && stan.m[0] >= 1 && stan.l < stan.m[0])
            return true;
    }
}

void ostrzezenie_o_zakresie()
{
    const std::string kreski = "  " + std::string(58, '-');
    std::cout << std::endl << kreski << std::endl;
    std::cout << "  !UWAGA: Zostal przekroczony zakres obliczen dla komputera!" << std::endl;
    std::cout << kreski;
}

} // namespace

void podaj_ulamek()
{
    stan.liczenie = 0;
    stan.skrocenie = 0;
    if (!wczytaj_ulamek()) {
        std::cout << std::endl;  // leave the shell a fresh line
        stan.sterowanie = KONIEC;
        return;
    }

    rozloz_ulamek();
    if (stan.sterowanie == ZAKRES_PRZEKROCZONY)
        ostrzezenie_o_zakresie();
    else
        wyswietl_ulamki();
    menu_1();
}

void petla_glowna()
{
    stan.sterowanie = MENU_GLOWNE;
    bool dalej = true;
    // Separate, ascending tests: a handler that moves to a later state is
    // followed by that state's handler in the same pass.
    while (dalej) {
        if (stan.sterowanie == MENU_GLOWNE)
            menu_0();
        if (stan.sterowanie == INFORMACJA)
            informacja();
        if (stan.sterowanie == NASTEPNY_ULAMEK)
            podaj_ulamek();
        if (stan.sterowanie == NASTEPNY_Z_CZYSZCZENIEM) {
            czysc_ekran();
            podaj_ulamek();
        }
        if (stan.sterowanie == KONIEC)
            dalej = false;
    }
}
