#include "control/petla_glowna.h"

#include <iostream>

#include "arithmetic/rozklad.h"
#include "console/informacja.h"
#include "console/konsola.h"
#include "console/menu.h"
#include "console/postep.h"
#include "console/widoczny_tekst.h"
#include "console/wejscie.h"
#include "console/wyjscie.h"
#include "console/teksty.h"
#include "console/uklad.h"
#include "control/odczyt_liczb.h"
#include "control/stan.h"
#include "control/kroki.h"
#include "control/zamiana.h"

namespace {

Slowo slowo;

// Terminal lines read by the time the last prompt was shown.
std::uint64_t wiersze_przy_prompcie = 0;

// Numbers from a pipe or a file while the output is a terminal: nothing
// echoed them, so the answer is shown after its prompt and the next prompt
// starts a line, as when typed.
void pokaz_odpowiedz()
{
    if (!wejscie_z_terminala() && wyjscie_na_terminal())
        std::cout << widoczny_tekst(slowo.tekst) << (slowo.za_dlugie ? "..." : "") << '\n';
}

// Prints a prompt and reads the word that answers it into `slowo`.
Odczyt zapytaj(const char *prompt)
{
    prompt_przed_odczytem(prompt);
    wiersze_przy_prompcie = wiersze_z_terminala();
    czekam_na(prompt);
    Odczyt odczyt = czytaj_slowo(*std::cin.rdbuf(), slowo, NAJDLUZSZA_LICZBA, true);
    czekam_na(nullptr);
    if (odczyt == Odczyt::SLOWO)
        pokaz_odpowiedz();
    return odczyt;
}

// Stores the value of the word just read as the numerator or the
// denominator; false, storing nothing, when the word is no number of the mode.
bool zapamietaj(bool mianownik)
{
    return !slowo.za_dlugie && zapamietaj_liczbe(slowo.tekst, mianownik) == Liczbowe::LICZBA;
}

// A refused pair: the numerator prompt comes again at the start of a line.
// In a terminal the Enter of each typed line was echoed; but when the
// refused word was typed before the last prompt appeared, on the same line
// as earlier answers, the cursor still stands after that prompt.
void odmowa()
{
    if (wejscie_z_terminala() && wiersze_z_terminala() == wiersze_przy_prompcie)
        std::cout << std::endl;
}

// A word that is no number: the rest of its line goes with it.
void odmowa_slowa()
{
    odmowa();
    pomin_wiersz(*std::cin.rdbuf());
}

// Prompts until a proper fraction of positive values is typed.
// False when the input ended first.
bool wczytaj_ulamek()
{
    for (;;) {
        if (zapytaj(teksty::PROMPT_LICZNIKA) == Odczyt::KONIEC_WEJSCIA)
            return false;
        if (!zapamietaj(false)) {
            odmowa_slowa();
            continue;
        }
        if (licznik_zerowy()) {
            odmowa();
            continue;
        }
        if (zapytaj(teksty::PROMPT_MIANOWNIKA) == Odczyt::KONIEC_WEJSCIA)
            return false;
        if (!zapamietaj(true)) {
            odmowa_slowa();
            continue;
        }
        if (para_przyjeta())
            return true;
        odmowa();
    }
}

// The expansion of the accepted pair, after its steps when they are asked
// for, or the warning of a failed one.
void rozloz_i_wyswietl()
{
    static Zamiana zamiana;
    zamien_pare(zamiana, opcje.kroki);
    skoncz_postep();
    if (zamiana.wynik != Wynik::ROWNANIE) {
        wyswietl_ostrzezenie(zamiana);
        return;
    }
    if (opcje.kroki)
        wyswietl_kroki(zamiana);
    wyswietl_rownanie(zamiana.rownanie);
    if (!zamiana.udowodniony)
        std::cout << std::endl << std::endl << teksty::BEZ_DOWODU;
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
    rozloz_i_wyswietl();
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
