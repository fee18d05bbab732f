#include "control/petla_glowna.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "arithmetic/rozklad_w_stanie.h"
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
#include "control/opcje.h"
#include "control/zamiana.h"

namespace {

// The run's options and its progress line, for the whole of petla_glowna.
const Opcje *opcje = nullptr;
Postep *postep = nullptr;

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
// denominator: in 32 bits into the program state (l, m[0]) as well, as the
// dialogue has always kept them. False, storing nothing, when the word is
// no number of the mode.
bool zapamietaj(bool mianownik, Para &para)
{
    if (slowo.za_dlugie || wczytaj_liczbe(slowo.tekst, mianownik, para) != Liczbowe::LICZBA)
        return false;
    if (!para.dokladna)
        (mianownik ? stan.m[0] : stan.l) = mianownik ? para.m32 : para.l32;
    return true;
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
bool wczytaj_ulamek(Para &para)
{
    for (;;) {
        if (zapytaj(teksty::PROMPT_LICZNIKA) == Odczyt::KONIEC_WEJSCIA)
            return false;
        if (!zapamietaj(false, para)) {
            odmowa_slowa();
            continue;
        }
        if (licznik_zerowy(para)) {
            odmowa();
            continue;
        }
        if (zapytaj(teksty::PROMPT_MIANOWNIKA) == Odczyt::KONIEC_WEJSCIA)
            return false;
        if (!zapamietaj(true, para)) {
            odmowa_slowa();
            continue;
        }
        if (para_przyjeta(para))
            return true;
        odmowa();
    }
}

// The lines of a failed expansion's warning, without the frame.
std::vector<std::string> ostrzezenie(const Zamiana &z)
{
    if (z.wynik == Wynik::ZAKRES)
        return {std::string(teksty::OSTRZEZENIE_ZAKRESU)};
    // A refusal by a limit says "reason; advice": the advice on a line of
    // its own, each line from a capital.
    const auto zdanie = [](std::string tekst) {
        if (!tekst.empty())
            tekst[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tekst[0])));
        return tekst;
    };
    const std::size_t srednik = z.powod.find("; ");
    if (srednik == std::string::npos)
        return {"!UWAGA: " + zdanie(z.powod) + "!"};
    return {"!UWAGA: " + zdanie(z.powod.substr(0, srednik)) + "!", zdanie(z.powod.substr(srednik + 2)) + "."};
}

// The warning framed by rows of hyphens as wide as its longest line, each
// line indented by two spaces; it opens with a line end and leaves its last
// row open.
void wyswietl_ostrzezenie(const Zamiana &zamiana)
{
    const std::vector<std::string> wiersze = ostrzezenie(zamiana);
    std::size_t szerokosc = 0;
    for (const std::string &wiersz : wiersze)
        szerokosc = std::max(szerokosc, wiersz.size());
    const std::string kreski = "  " + std::string(szerokosc, '-');
    std::cout << std::endl << kreski << std::endl;
    for (const std::string &wiersz : wiersze)
        std::cout << "  " << wiersz << std::endl;
    std::cout << kreski;
}

// The expansion of the accepted pair, after its steps when they are asked
// for, or the warning of a failed one. In 32 bits the program state gets
// every value the expansion leaves (rozloz_ulamek's half that copies them)
// and the layout reads it from there.
void rozloz_i_wyswietl(const Para &para)
{
    Zamiana zamiana;
    const OpisMetody &metoda = opcje->metoda_zamiany();
    if (postep != nullptr)
        postep->zacznij();
    zamien(para, metoda, opcje->granice, zamiana);
    if (!para.dokladna)
        zapisz_w_stanie(zamiana.w_32_bitach);
    if (postep != nullptr)
        postep->skoncz();
    if (zamiana.wynik != Wynik::ROWNANIE) {
        wyswietl_ostrzezenie(zamiana);
        return;
    }
    if (opcje->kroki)
        wyswietl_kroki(liczby_rownania(para, zamiana), metoda);
    if (para.dokladna)
        wyswietl_rownanie(rownanie(para, zamiana));
    else
        wyswietl_ulamki();
    if (!zamiana.udowodniony)
        std::cout << std::endl << std::endl << teksty::BEZ_DOWODU;
}

} // namespace

void podaj_ulamek()
{
    stan.liczenie = 0;
    stan.skrocenie = 0;
    Para para;
    para.dokladna = opcje->dokladnie;
    if (!wczytaj_ulamek(para)) {
        std::cout << std::endl;  // leave the shell a fresh line
        stan.sterowanie = KONIEC;
        return;
    }
    rozloz_i_wyswietl(para);
    menu_1();
}

void petla_glowna(const Opcje &opcje_przebiegu, Postep *postep_przebiegu)
{
    opcje = &opcje_przebiegu;
    postep = postep_przebiegu;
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
