#include "console/jeden_wiersz.h"

#include <algorithm>

void JedenWiersz::liczba(const Liczba &wartosc)
{
    constexpr std::size_t CYFRY_64_BITOW = 20;
    std::uint64_t male = 0;
    if (do_64_bitow(wartosc, male)) {  // most numbers: into the buffer like the 32-bit ones
        if (BUFOR - uzyte_ < CYFRY_64_BITOW)
            zapisz();
        uzyte_ = static_cast<std::size_t>(std::to_chars(bufor_ + uzyte_, bufor_ + BUFOR, male).ptr - bufor_);
        return;
    }
    zapisz();
    dopisz_liczbe(wartosc, cel_);
}

void JedenWiersz::ulamek(const Liczba &licznik, const Liczba &mianownik)
{
    przed_ulamkiem();
    liczba(licznik);
    stale("/");
    liczba(mianownik);
}

void JedenWiersz::ulamek(std::string_view licznik, std::string_view mianownik)
{
    przed_ulamkiem();
    znaki(licznik);
    stale("/");
    znaki(mianownik);
}

void JedenWiersz::wyraz(const Liczba &mianownik)
{
    przed_wyrazem();
    liczba(mianownik);
}

void JedenWiersz::wyraz(std::string_view mianownik)
{
    przed_wyrazem();
    znaki(mianownik);
}

void JedenWiersz::wyrazy(const std::int32_t *mianowniki, std::size_t ile)
{
    if (ile == 0)
        return;
    przed_wyrazem();
    liczba(mianowniki[0]);
    // The rest in runs that fit the buffer, each written through a local
    // pointer with no check per term: stores of characters may alias the
    // object's own fields, which would be read again after each.
    constexpr std::string_view PLUS = " + 1/";
    constexpr std::size_t NAJDLUZSZY_WYRAZ = PLUS.size() + NAJDLUZSZA_LICZBA_32;
    constexpr std::size_t WYRAZOW_W_BUFORZE = BUFOR / NAJDLUZSZY_WYRAZ;
    for (std::size_t i = 1; i < ile;) {
        if ((BUFOR - uzyte_) / NAJDLUZSZY_WYRAZ < std::min(ile - i, WYRAZOW_W_BUFORZE))
            zapisz();
        const std::size_t koniec = i + std::min(ile - i, (BUFOR - uzyte_) / NAJDLUZSZY_WYRAZ);
        char *z = bufor_ + uzyte_;
        for (; i < koniec; ++i) {
            z = std::copy(PLUS.begin(), PLUS.end(), z);
            z = std::to_chars(z, z + NAJDLUZSZA_LICZBA_32, mianowniki[i]).ptr;
        }
        uzyte_ = static_cast<std::size_t>(z - bufor_);
    }
}
