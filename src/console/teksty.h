// Everything the program says on its screens, in one place.
#pragma once

#include <string_view>

namespace teksty {

// The main menu's items, each after WCIECIE_MENU.
constexpr std::string_view WCIECIE_MENU = "\t \t \t ";
constexpr std::string_view POZYCJE_MENU[] = {
    "I - INFORMACJA O ULAMKACH EGIPSKICH",
    "Z - ZAMIANA ULAMKOW",
    "K - KONIEC PROGRAMU",
};
// The post-result menu's two lines.
constexpr std::string_view MENU_PO_WYNIKU_1 = "I - INFORMACJA O ULAMKACH EGIPSKICH   N - NASTEPNY ULAMEK   ";
constexpr std::string_view MENU_PO_WYNIKU_2 = "C - NASTEPNY ULAMEK Z CZYSZCZENIEM EKRANU  K - KONIEC PROGRAMU";

constexpr const char *PROMPT_LICZNIKA = "Podaj licznik ulamka (mniejszy od mianownika): ";
constexpr const char *PROMPT_MIANOWNIKA = "Podaj mianownik ulamka: ";

// The warnings, each framed by rows of hyphens as wide as its longest line.
constexpr std::string_view OSTRZEZENIE_ZAKRESU = "!UWAGA: Zostal przekroczony zakres obliczen dla komputera!";
// The same on the command line, with why a fraction whose every printed
// value fits may still leave the range, and what to do.
constexpr std::string_view POWOD_ZAKRESU =
    "Zostal przekroczony zakres obliczen dla komputera (w 32 bitach musza sie miescic takze iloczyny przed "
    "skroceniem); opcja -e liczy dokladnie";

// After a search's result when its time ran out.
constexpr std::string_view BEZ_DOWODU =
    "(najlepszy rozklad znaleziony w czasie --budget; nie udowodniono, ze najlepszy)";

// The information page.
constexpr std::string_view TYTUL_INFORMACJI = "Ulamki egipskie";
constexpr std::string_view PODKRESLENIE_TYTULU = "---------------";
// The page between its title and its prompt. The trailing spaces of two
// lines belong to the text.
constexpr std::string_view TRESC_INFORMACJI[] = {
    "Ulamki egipskie to ulamki majace w liczniku liczbe 1.",
    "Kazdy ulamek da sie przedstawic za pomoca skonczonej ilosci ulamkow egipskich.",
    "Program zamienia dowolny ulamek wlasciwy na sume ulamkow egipskich.",
    "Wyjatkiem moze byc ulamek, ktory ma w liczniku lub w mianowniku zbyt duza liczbe.",
    "Program moze sie wtedy zawiesic lub podac nieprawdziwe wyniki lub pokazac blad.",
    "Program potrafi sie zawiesic nawet przy pozornie malych liczbach np.:",
    "przy liczniku rownym 125 a mianowniku rownym 127. Akurat zestaw tych ",
    "liczb powoduje wyliczenie tak ogromnych mianownikow, ktore przekraczaja",
    "zakres liczb calkowitych w komputerze. Nalezaloby zastosowac program,",
    "ktory dziala na ogromnych liczbach calkowitych, przeliczajac np. mnozenia",
    "liczb cyfra po cyfrze. Dla przykladu dla licznikow rownych 123, 124, 126, ",
    "przy mianowniku rownym 127 program wylicza ulamki bez problemu.",
    "TO JEST WLASNIE CALY UROK MATEMATYKI",
};
constexpr const char *KLAWISZ_INFORMACJI = "Wcisnij dowolny klawisz ...";

} // namespace teksty
