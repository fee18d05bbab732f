// libFuzzer target: arbitrary bytes as one whole session without a terminal,
// standing for the keys and the numbers alike, once in 32 bits and once in
// the exact mode. After each input the session must have ended normally,
// and what it printed must be the program's own texts, numbers and fraction
// bars only.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/konsola.h"
#include "control/petla_glowna.h"
#include "control/stan.h"
#include "teksty.h"

namespace {

// A low digit limit keeps each exact session short; the limit's warning is
// one of the texts then.
constexpr std::size_t LIMIT_CYFR = 300;

// Every line the program prints of its own, longest first, so that no
// shorter text is taken out of the middle of a longer one.
std::vector<std::string> wiersze_programu()
{
    const std::string ostrzezenie_limitu = teksty::ramka(
        {std::string(teksty::LIMIT_CYFR_POCZATEK) + cyfr(LIMIT_CYFR) + std::string(teksty::LIMIT_CYFR_KONIEC),
         std::string(teksty::LIMIT_CYFR_RADA)});
    std::vector<std::string> wiersze;
    for (const std::string *tekst : {&teksty::MENU_GLOWNE, &teksty::MENU_PO_WYNIKU, &teksty::LICZNIK,
                                     &teksty::MIANOWNIK, &teksty::OSTRZEZENIE, &teksty::INFORMACJA,
                                     &ostrzezenie_limitu}) {
        std::istringstream strumien(*tekst);
        for (std::string wiersz; std::getline(strumien, wiersz);)
            if (!wiersz.empty())
                wiersze.push_back(wiersz);
    }
    std::sort(wiersze.begin(), wiersze.end(),
              [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
    return wiersze;
}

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

void sesja(const std::string &dane, bool dokladnie)
{
    klawisze_ze_strumienia();
    zeruj_stan();
    Opcje opcje;
    opcje.dokladnie = dokladnie;
    opcje.granice.limit_cyfr = LIMIT_CYFR;
    std::istringstream wejscie(dane);
    std::ostringstream wyjscie;
    std::streambuf *dawne_wejscie = std::cin.rdbuf(wejscie.rdbuf());
    std::streambuf *dawne_wyjscie = std::cout.rdbuf(wyjscie.rdbuf());

    petla_glowna(opcje);

    std::cin.rdbuf(dawne_wejscie);
    std::cout.rdbuf(dawne_wyjscie);
    if (stan.sterowanie != KONIEC)
        std::abort();

    static const std::vector<std::string> wiersze = wiersze_programu();
    std::string reszta = wyjscie.str();
    for (const std::string &wiersz : wiersze)
        usun_wszystkie(reszta, wiersz);
    if (!tylko_wiersze_ukladu(reszta))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    const std::string tekst(reinterpret_cast<const char *>(dane), rozmiar);
    sesja(tekst, false);
    sesja(tekst, true);
    return 0;
}
