// libFuzzer target: arbitrary bytes as one whole session without a terminal,
// standing for the keys and the numbers alike. After each input the session
// must have ended normally, and what it printed must be the program's own
// texts, numbers and fraction bars only.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "console/konsola.h"
#include "control/petla_glowna.h"
#include "control/stan.h"

namespace {

const char *const TEKSTY[] = {
    "\t \t \t I - INFORMACJA O ULAMKACH EGIPSKICH",
    "\t \t \t Z - ZAMIANA ULAMKOW",
    "\t \t \t K - KONIEC PROGRAMU",
    "I - INFORMACJA O ULAMKACH EGIPSKICH   N - NASTEPNY ULAMEK   ",
    "C - NASTEPNY ULAMEK Z CZYSZCZENIEM EKRANU  K - KONIEC PROGRAMU",
    "Podaj licznik ulamka (mniejszy od mianownika): ",
    "Podaj mianownik ulamka: ",
    "  !UWAGA: Zostal przekroczony zakres obliczen dla komputera!",
    "Wcisnij dowolny klawisz ...",
    "\t \t \t Ulamki egipskie",
    "\t \t \t ---------------",
    "  ----------------------------------------------------------",
    "   Ulamki egipskie to ulamki majace w liczniku liczbe 1.",
    "   Kazdy ulamek da sie przedstawic za pomoca skonczonej ilosci ulamkow egipskich.",
    "   Program zamienia dowolny ulamek wlasciwy na sume ulamkow egipskich.",
    "   Wyjatkiem moze byc ulamek, ktory ma w liczniku lub w mianowniku zbyt duza liczbe.",
    "   Program moze sie wtedy zawiesic lub podac nieprawdziwe wyniki lub pokazac blad.",
    "   Program potrafi sie zawiesic nawet przy pozornie malych liczbach np.:",
    "   przy liczniku rownym 125 a mianowniku rownym 127. Akurat zestaw tych ",
    "   liczb powoduje wyliczenie tak ogromnych mianownikow, ktore przekraczaja",
    "   zakres liczb calkowitych w komputerze. Nalezaloby zastosowac program,",
    "   ktory dziala na ogromnych liczbach calkowitych, przeliczajac np. mnozenia",
    "   liczb cyfra po cyfrze. Dla przykladu dla licznikow rownych 123, 124, 126, ",
    "   przy mianowniku rownym 127 program wylicza ulamki bez problemu.",
    "   TO JEST WLASNIE CALY UROK MATEMATYKI",
};

void usun_wszystkie(std::string &tekst, const std::string &co)
{
    for (std::size_t i = tekst.find(co); i != std::string::npos; i = tekst.find(co, i))
        tekst.erase(i, co.size());
}

// What remains once the texts are gone: layout rows. A row with a digit holds
// only digits and spaces (no sign: every number shown is positive); any other
// row only bars, signs and spaces.
bool tylko_wiersze_ukladu(const std::string &reszta)
{
    std::istringstream wiersze(reszta);
    for (std::string wiersz; std::getline(wiersze, wiersz);) {
        bool liczby = wiersz.find_first_of("0123456789") != std::string::npos;
        if (wiersz.find_first_not_of(liczby ? "0123456789 " : "-=+ ") != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    klawisze_ze_strumienia();
    zeruj_stan();
    std::istringstream wejscie(std::string(reinterpret_cast<const char *>(dane), rozmiar));
    std::ostringstream wyjscie;
    std::streambuf *dawne_wejscie = std::cin.rdbuf(wejscie.rdbuf());
    std::streambuf *dawne_wyjscie = std::cout.rdbuf(wyjscie.rdbuf());
    std::cin.clear();

    petla_glowna();

    std::cin.rdbuf(dawne_wejscie);
    std::cout.rdbuf(dawne_wyjscie);
    if (stan.sterowanie != KONIEC)
        std::abort();

    std::string reszta = wyjscie.str();
    for (const char *tekst : TEKSTY)
        usun_wszystkie(reszta, tekst);
    if (!tylko_wiersze_ukladu(reszta))
        std::abort();
    return 0;
}
