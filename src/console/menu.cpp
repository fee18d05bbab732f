#include "console/menu.h"

#include <cstring>
#include <iostream>

#include "console/konsola.h"
#include "control/stan.h"

namespace {

// Accepted by no menu, so the key loop always reads at least once.
constexpr std::uint16_t KLAWISZ_NEUTRALNY = 'x';

bool przyjety(std::uint16_t znak, const char *przyjete)
{
    for (; *przyjete != '\0'; ++przyjete)
        if (znak == static_cast<unsigned char>(*przyjete))
            return true;
    return false;
}

// Reads keys until one of `przyjete` comes; it is left in stan.znak. Both codes
// of an extended key are read and select nothing. False at the end of input.
bool czekaj_na_klawisz(const char *przyjete)
{
    stan.znak = KLAWISZ_NEUTRALNY;
    while (!przyjety(stan.znak, przyjete)) {
        int kod = czytaj_klawisz();
        if (kod == PREFIKS_ROZSZERZONY_0 || kod == PREFIKS_ROZSZERZONY_224) {
            kod = czytaj_klawisz();
            if (kod != KONIEC_WEJSCIA)
                kod = KLAWISZ_NEUTRALNY;
        }
        if (kod == KONIEC_WEJSCIA)
            return false;
        stan.znak = static_cast<std::uint16_t>(kod);
    }
    return true;
}

void pozycja(const char *tekst)
{
    std::cout << "\t \t \t " << tekst << std::endl << std::endl;
}

} // namespace

void menu_0()
{
    for (int i = 0; i < 5; ++i)
        std::cout << std::endl;
    pozycja("I - INFORMACJA O ULAMKACH EGIPSKICH");
    pozycja("Z - ZAMIANA ULAMKOW");
    pozycja("K - KONIEC PROGRAMU");

    if (!czekaj_na_klawisz("iIzZkK")) {
        stan.sterowanie = KONIEC;
        return;
    }
    czysc_ekran();
    switch (stan.znak) {
    case 'i':
    case 'I':
        stan.sterowanie = INFORMACJA;
        break;
    case 'z':
    case 'Z':
        stan.sterowanie = NASTEPNY_ULAMEK;
        break;
    default:
        stan.sterowanie = KONIEC;
        break;
    }
}

void menu_1()
{
    std::cout << std::endl << std::endl << std::endl;
    std::cout << "I - INFORMACJA O ULAMKACH EGIPSKICH   N - NASTEPNY ULAMEK   " << std::endl;
    std::cout << "C - NASTEPNY ULAMEK Z CZYSZCZENIEM EKRANU  K - KONIEC PROGRAMU";

    if (!czekaj_na_klawisz("iInNcCkK")) {
        std::cout << std::endl;  // leave the shell a fresh line
        stan.sterowanie = KONIEC;
        return;
    }
    switch (stan.znak) {
    case 'i':
    case 'I':
        stan.sterowanie = INFORMACJA;
        break;
    case 'n':
    case 'N':
        std::cout << std::endl << std::endl;
        stan.sterowanie = NASTEPNY_ULAMEK;
        break;
    case 'c':
    case 'C':
        stan.sterowanie = NASTEPNY_Z_CZYSZCZENIEM;
        break;
    default:
        stan.sterowanie = KONIEC;
        break;
    }
}
