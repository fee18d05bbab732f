#include "console/informacja.h"

#include <iostream>

#include "console/konsola.h"
#include "console/teksty.h"
#include "control/stan.h"

void informacja()
{
    czysc_ekran();
    std::cout << teksty::WCIECIE_MENU << teksty::TYTUL_INFORMACJI << std::endl;
    std::cout << teksty::WCIECIE_MENU << teksty::PODKRESLENIE_TYTULU << std::endl;
    std::cout << std::endl;
    for (std::string_view wiersz : teksty::TRESC_INFORMACJI)
        std::cout << "   " << wiersz << std::endl;
    std::cout << std::endl << std::endl;
    std::cout << teksty::KLAWISZ_INFORMACJI;

    czekam_na(teksty::KLAWISZ_INFORMACJI);
    int kod = czytaj_caly_klawisz();
    czekam_na(nullptr);
    if (kod == KONIEC_WEJSCIA) {
        std::cout << std::endl;
        stan.sterowanie = KONIEC;
        return;
    }
    czysc_ekran();
    stan.sterowanie = MENU_GLOWNE;
}
