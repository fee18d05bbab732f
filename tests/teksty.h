// The program's own texts, as the tests expect them on the screen.
#pragma once

#include <string>

namespace teksty {

// Holds the expected output as literal strings in which every space, tab and line break counts, so
// retyping or trimming one changes what is expected. Being inline, each constant is one object
// shared by all the sources that include the header.
inline const std::string MENU_GLOWNE =
    "\n\n\n\n\n"
    "\t \t \t I - INFORMACJA O ULAMKACH EGIPSKICH\n\n"
    "\t \t \t Z - ZAMIANA ULAMKOW\n\n"
    "\t \t \t K - KONIEC PROGRAMU\n\n";

// The three spaces before the line break belong to the text, and nothing follows the last word,
// not even a newline.
inline const std::string MENU_PO_WYNIKU =
    "\n\n\n"
    "I - INFORMACJA O ULAMKACH EGIPSKICH   N - NASTEPNY ULAMEK   \n"
    "C - NASTEPNY ULAMEK Z CZYSZCZENIEM EKRANU  K - KONIEC PROGRAMU";

// Ends in a space with no newline, so that what is typed next stays on the same row.
inline const std::string LICZNIK = "Podaj licznik ulamka (mniejszy od mianownika): ";
inline const std::string MIANOWNIK = "Podaj mianownik ulamka: ";

// Starts with its own line break but ends without one, right after the lower rule.
inline const std::string OSTRZEZENIE =
    "\n  ----------------------------------------------------------\n"
    "  !UWAGA: Zostal przekroczony zakres obliczen dla komputera!\n"
    "  ----------------------------------------------------------";

// Some rows end in a space, as after "tych" and "126,", which an editor that strips trailing
// blanks would lose.
inline const std::string INFORMACJA =
    "\t \t \t Ulamki egipskie\n"
    "\t \t \t ---------------\n"
    "\n"
    "   Ulamki egipskie to ulamki majace w liczniku liczbe 1.\n"
    "   Kazdy ulamek da sie przedstawic za pomoca skonczonej ilosci ulamkow egipskich.\n"
    "   Program zamienia dowolny ulamek wlasciwy na sume ulamkow egipskich.\n"
    "   Wyjatkiem moze byc ulamek, ktory ma w liczniku lub w mianowniku zbyt duza liczbe.\n"
    "   Program moze sie wtedy zawiesic lub podac nieprawdziwe wyniki lub pokazac blad.\n"
    "   Program potrafi sie zawiesic nawet przy pozornie malych liczbach np.:\n"
    "   przy liczniku rownym 125 a mianowniku rownym 127. Akurat zestaw tych \n"
    "   liczb powoduje wyliczenie tak ogromnych mianownikow, ktore przekraczaja\n"
    "   zakres liczb calkowitych w komputerze. Nalezaloby zastosowac program,\n"
    "   ktory dziala na ogromnych liczbach calkowitych, przeliczajac np. mnozenia\n"
    "   liczb cyfra po cyfrze. Dla przykladu dla licznikow rownych 123, 124, 126, \n"
    "   przy mianowniku rownym 127 program wylicza ulamki bez problemu.\n"
    "   TO JEST WLASNIE CALY UROK MATEMATYKI\n"
    "\n"
    "\n"
    "Wcisnij dowolny klawisz ...";

// Three rows of 3/4 and of 1/2, as the layout prints them.
inline const std::string WYNIK_3_4 =
    "\n\n"
    "   3     1     1     1    \n"
    "   -  =  -  +  -  +  --\n"
    "   4     2     5     20   ";
// The outer rows end in three spaces and the bar row in none. In WYNIK_3_4 the top row ends in
// four, since its last 1 is padded to the width of 20.
inline const std::string WYNIK_1_2 =
    "\n\n"
    "   1     1     1   \n"
    "   -  =  -  +  -\n"
    "   2     3     6   ";

} // namespace teksty
