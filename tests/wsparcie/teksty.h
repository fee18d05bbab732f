// The program's own texts, put together as the tests expect them in the
// output: every piece comes from the program's one list of texts.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "console/teksty.h"

namespace teksty {

// The digit limit's refusal as the dialogue frames it.
inline const std::string LIMIT_CYFR_POCZATEK = "!UWAGA: Mianownik przekroczylby limit ";
inline const std::string LIMIT_CYFR_KONIEC = "!";  // after cyfr(N)
inline const std::string LIMIT_CYFR_RADA = "Limit mozna podniesc opcja --max-digits.";

inline std::string menu_glowne()
{
    std::string menu = "\n\n\n\n\n";
    for (std::string_view pozycja : POZYCJE_MENU)
        ((menu += WCIECIE_MENU) += pozycja) += "\n\n";
    return menu;
}

// A warning framed by rows of hyphens as wide as its longest line.
inline std::string ramka(const std::vector<std::string> &wiersze)
{
    std::size_t szerokosc = 0;
    for (const std::string &w : wiersze)
        szerokosc = std::max(szerokosc, w.size());
    const std::string kreski = "  " + std::string(szerokosc, '-');
    std::string wynik = "\n" + kreski + "\n";
    for (const std::string &w : wiersze)
        wynik += "  " + w + "\n";
    return wynik + kreski;
}

inline std::string strona_informacji()
{
    std::string strona = std::string(WCIECIE_MENU) + std::string(TYTUL_INFORMACJI) + "\n" +
                         std::string(WCIECIE_MENU) + std::string(PODKRESLENIE_TYTULU) + "\n\n";
    for (std::string_view wiersz : TRESC_INFORMACJI)
        (strona += "   ") += std::string(wiersz) + "\n";
    return strona + "\n\n" + KLAWISZ_INFORMACJI;
}

inline const std::string MENU_GLOWNE = menu_glowne();
inline const std::string MENU_PO_WYNIKU =
    "\n\n\n" + std::string(MENU_PO_WYNIKU_1) + "\n" + std::string(MENU_PO_WYNIKU_2);
inline const std::string LICZNIK = PROMPT_LICZNIKA;
inline const std::string MIANOWNIK = PROMPT_MIANOWNIKA;
inline const std::string OSTRZEZENIE = ramka({std::string(OSTRZEZENIE_ZAKRESU)});
inline const std::string INFORMACJA = strona_informacji();

// Three rows of 3/4 and of 1/2, as the layout prints them.
inline const std::string WYNIK_3_4 =
    "\n\n"
    "   3     1     1     1    \n"
    "   -  =  -  +  -  +  --\n"
    "   4     2     5     20   ";
inline const std::string WYNIK_1_2 =
    "\n\n"
    "   1     1     1   \n"
    "   -  =  -  +  -\n"
    "   2     3     6   ";

} // namespace teksty
