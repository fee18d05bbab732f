#include "console/jeden_wiersz.h"

void JedenWiersz::liczba(const Liczba &wartosc)
{
    zapisz();
    dopisz_liczbe(wartosc, cel_);
}

void JedenWiersz::ulamek(const Liczba &licznik, const Liczba &mianownik)
{
    przed_ulamkiem();
    liczba(licznik);
    znaki("/");
    liczba(mianownik);
}

void JedenWiersz::ulamek(std::string_view licznik, std::string_view mianownik)
{
    przed_ulamkiem();
    znaki(licznik);
    znaki("/");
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
