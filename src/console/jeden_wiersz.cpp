#include "console/jeden_wiersz.h"

#include <charconv>

void JedenWiersz::przed_ulamkiem()
{
    if (cel_.size() > poczatek_)
        cel_.append(" = ");
}

void JedenWiersz::przed_wyrazem()
{
    if (wyrazy_)
        cel_.append(" + 1/");
    else
        cel_.append(cel_.size() > poczatek_ ? " = 1/" : "1/");
    wyrazy_ = true;
}

void JedenWiersz::liczba(std::int32_t wartosc)
{
    char cyfry[16];
    cel_.append(cyfry, std::to_chars(cyfry, cyfry + sizeof cyfry, wartosc).ptr);
}

void JedenWiersz::liczba(const Liczba &wartosc)
{
    dopisz_liczbe(wartosc, cel_);
}

void JedenWiersz::ulamek(std::int32_t licznik, std::int32_t mianownik)
{
    przed_ulamkiem();
    liczba(licznik);
    cel_.push_back('/');
    liczba(mianownik);
}

void JedenWiersz::ulamek(const Liczba &licznik, const Liczba &mianownik)
{
    przed_ulamkiem();
    liczba(licznik);
    cel_.push_back('/');
    liczba(mianownik);
}

void JedenWiersz::ulamek(std::string_view licznik, std::string_view mianownik)
{
    przed_ulamkiem();
    cel_.append(licznik).append("/").append(mianownik);
}

void JedenWiersz::wyraz(std::int32_t mianownik)
{
    przed_wyrazem();
    liczba(mianownik);
}

void JedenWiersz::wyraz(const Liczba &mianownik)
{
    przed_wyrazem();
    liczba(mianownik);
}

void JedenWiersz::wyraz(std::string_view mianownik)
{
    przed_wyrazem();
    cel_.append(mianownik);
}
