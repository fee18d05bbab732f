#include "console/informacja.h"

#include <iostream>

#include "console/konsola.h"
#include "control/stan.h"

namespace {

// The page between its title and its prompt. The trailing spaces of two
// lines belong to the text.
const char *const TRESC[] = {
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

} // namespace

void informacja()
{
    czysc_ekran();
    std::cout << "\t \t \t Ulamki egipskie" << std::endl;
    std::cout << "\t \t \t ---------------" << std::endl;
    std::cout << std::endl;
    for (const char *wiersz : TRESC)
        std::cout << "   " << wiersz << std::endl;
    std::cout << std::endl << std::endl;
    std::cout << "Wcisnij dowolny klawisz ...";

    int kod = czytaj_klawisz();
    if (kod == PREFIKS_ROZSZERZONY_0 || kod == PREFIKS_ROZSZERZONY_224)
        kod = czytaj_klawisz();
    if (kod == KONIEC_WEJSCIA) {
        std::cout << std::endl;
        stan.sterowanie = KONIEC;
        return;
    }
    czysc_ekran();
    stan.sterowanie = MENU_GLOWNE;
}
