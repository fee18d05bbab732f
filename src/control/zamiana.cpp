#include "control/zamiana.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "arithmetic/metody.h"
#include "arithmetic/rozklad.h"
#include "arithmetic/rozklad_dokladny.h"
#include "arithmetic/wyliczanie.h"
#include "console/teksty.h"
#include "console/postep.h"
#include "console/wyjscie.h"
#include "control/odczyt_liczb.h"
#include "control/stan.h"

namespace {

// The pair in unbounded integers; in 32 bits it is stan.l and stan.m[0].
thread_local Liczba l_dokladne, m_dokladne;

// The options' method; nullptr is the program's own greedy.
bool zachlanna()
{
    return opcje.metoda == nullptr || opcje.metoda == &metody().front();
}

void tekst_ulamka(const Liczba &l, const Liczba &m, std::string &licznik, std::string &mianownik)
{
    tekst_liczby(l, licznik);
    tekst_liczby(m, mianownik);
}

// The typed pair, its reduced form and the terms into the equation's texts.
void rownanie_z_liczb(Zamiana &z, const std::vector<Liczba> &mianowniki, std::size_t ile)
{
    Rownanie &r = z.rownanie;
    tekst_ulamka(l_dokladne, m_dokladne, r.licznik, r.mianownik);
    r.skrocony = z.l_u != l_dokladne;
    if (r.skrocony)
        tekst_ulamka(z.l_u, z.m_u, r.licznik_u, r.mianownik_u);
    r.mianowniki.resize(ile);
    for (std::size_t i = 0; i < ile; ++i)
        tekst_liczby(mianowniki[i], r.mianowniki[i]);
}

void zamien_zachlannie_32(Zamiana &z, bool z_liczbami)
{
    z.wynik = zamien_32(stan.l, stan.m[0], z.rownanie);
    if (!z_liczbami || z.wynik != Wynik::ROWNANIE)
        return;
    z.l_u = stan.skrocenie ? stan.l_u : stan.l;
    z.m_u = stan.skrocenie ? stan.m_u : stan.m[0];
    z.mianowniki.assign(stan.m + 1, stan.m + 1 + stan.liczenie);
}

void zamien_zachlannie(Zamiana &z, bool z_liczbami)
{
    thread_local RozkladDokladny rozklad;
    if (rozloz_dokladnie(l_dokladne, m_dokladne, opcje.granice.limit_cyfr, rozklad) == WynikDokladny::LIMIT_CYFR) {
        z.wynik = Wynik::LIMIT_CYFR;
        return;
    }
    z.l_u = rozklad.licznik_u;
    z.m_u = rozklad.mianownik_u;
    rownanie_z_liczb(z, rozklad.mianowniki, rozklad.ile);
    if (z_liczbami)
        z.mianowniki.assign(rozklad.mianowniki.begin(),
                            rozklad.mianowniki.begin() + static_cast<std::ptrdiff_t>(rozklad.ile));
}

// Any other method: on the reduced fraction.
void zamien_metoda(Zamiana &z)
{
    Liczba dzielnik = gcd(l_dokladne, m_dokladne);
    z.l_u = l_dokladne / dzielnik;
    z.m_u = m_dokladne / dzielnik;
    Rozwiniecie rozwiniecie;
    if (!opcje.metoda->metoda(z.l_u, z.m_u, opcje.granice, rozwiniecie)) {
        z.wynik = Wynik::ODMOWA;
        z.powod = rozwiniecie.powod;
        return;
    }
    z.udowodniony = rozwiniecie.udowodniony;
    z.mianowniki = std::move(rozwiniecie.mianowniki);
    rownanie_z_liczb(z, z.mianowniki, z.mianowniki.size());
}

} // namespace

Liczbowe zapamietaj_liczbe(std::string_view slowo, bool mianownik)
{
    if (!slowo_liczby(slowo))
        return Liczbowe::NIECZYTELNE;
    if (cyfry_slowa(slowo) > NAJWIECEJ_CYFR)
        return Liczbowe::ZA_DLUGIE;
    if (opcje.dokladnie) {
        wartosc_dokladna(slowo, mianownik ? m_dokladne : l_dokladne);
        return Liczbowe::LICZBA;
    }
    return wartosc_32(slowo, mianownik ? stan.m[0] : stan.l) ? Liczbowe::LICZBA : Liczbowe::POZA_32_BITAMI;
}

bool licznik_zerowy()
{
    return opcje.dokladnie ? l_dokladne == 0 : stan.l == 0;
}

bool para_przyjeta()
{
    if (opcje.dokladnie)
        return l_dokladne >= 1 && m_dokladne >= 1 && l_dokladne < m_dokladne;
    return stan.l >= 1 && stan.m[0] >= 1 && stan.l < stan.m[0];
}

bool para_do_wyliczania()
{
    return l_dokladne >= 1 && m_dokladne >= 1 && l_dokladne <= m_dokladne;
}

std::string tekst_pary()
{
    std::string licznik, mianownik;
    tekst_ulamka(l_dokladne, m_dokladne, licznik, mianownik);
    return licznik + "/" + mianownik;
}

namespace {

// The progress of a count or a listing: how many so far, and the branch.
void pokaz_postep_wyliczania(std::uint64_t ile, const std::vector<Liczba> &poczatek)
{
    std::string wiersz = "licze... " + std::to_string(ile) + " rozwiniec", tekst;
    for (std::size_t i = 0; i < poczatek.size(); ++i) {
        tekst_liczby(poczatek[i], tekst);
        (wiersz += i == 0 ? ", teraz 1/" : " + 1/") += tekst;
    }
    if (!poczatek.empty())
        wiersz += " + ...";
    postep_na_terminalu(wiersz);
}

} // namespace

bool wiersz_dokladnie(std::string_view l_tekst, std::string_view m_tekst, std::string &wiersz)
{
    if (zapamietaj_liczbe(l_tekst, false) != Liczbowe::LICZBA || zapamietaj_liczbe(m_tekst, true) != Liczbowe::LICZBA ||
        !para_przyjeta())
        return false;
    thread_local RozkladDokladny rozklad;
    if (rozloz_dokladnie(l_dokladne, m_dokladne, opcje.granice.limit_cyfr, rozklad) != WynikDokladny::ROZLOZONY ||
        rozklad.ile > opcje.granice.limit_wyrazow)
        return false;
    thread_local std::string liczba;
    wiersz.assign(l_tekst).append("/").append(m_tekst);
    if (rozklad.skrocony) {
        tekst_liczby(rozklad.licznik_u, liczba);
        wiersz.append(" = ").append(liczba).append("/");
        tekst_liczby(rozklad.mianownik_u, liczba);
        wiersz.append(liczba);
    }
    for (std::size_t i = 0; i < rozklad.ile; ++i) {
        tekst_liczby(rozklad.mianowniki[i], liczba);
        wiersz.append(i == 0 ? " = 1/" : " + 1/").append(liczba);
    }
    wiersz.push_back('\n');
    return true;
}

Wyliczone wylicz_pare(std::size_t wyrazy, const std::function<void(const std::string &)> *kazde)
{
    const Liczba dzielnik = gcd(l_dokladne, m_dokladne);
    const Liczba l = l_dokladne / dzielnik, m = m_dokladne / dzielnik;
    // Progress only where it cannot break into the lines listed.
    PostepWyliczania postep;
    if (opcje.granice.postep && (kazde == nullptr || !wyjscie_na_terminal()))
        postep = pokaz_postep_wyliczania;
    zacznij_postep();
    if (kazde == nullptr)
        return policz_rozwiniecia(l, m, wyrazy, opcje.granice.nieparzyste, postep, opcje.granice.limit_cyfr);
    const std::string ulamek = tekst_pary();
    std::string wiersz, tekst;
    return wylicz_rozwiniecia(l, m, wyrazy, opcje.granice.nieparzyste, [&](const std::vector<Liczba> &mianowniki) {
        wiersz = ulamek;
        for (std::size_t i = 0; i < mianowniki.size(); ++i) {
            tekst_liczby(mianowniki[i], tekst);
            (wiersz += i == 0 ? " = 1/" : " + 1/") += tekst;
        }
        (*kazde)(wiersz);
        return true;
    }, postep, opcje.granice.limit_cyfr);
}

#ifndef NDEBUG
namespace {

// A number as the equation shows it, leading zeros and all.
Liczba z_tekstu(const std::string &tekst)
{
    const std::size_t poczatek = std::min(tekst.find_first_not_of('0'), tekst.size() - 1);
    return Liczba(tekst.substr(poczatek));
}

// Every equation the program prints, by whatever method or path: strictly
// increasing denominators that add up to the fraction exactly.
void sprawdz_rownanie(const Rownanie &r)
{
    Liczba a = z_tekstu(r.skrocony ? r.licznik_u : r.licznik), b = z_tekstu(r.skrocony ? r.mianownik_u : r.mianownik);
    Liczba poprzedni = 0;
    for (const std::string &tekst : r.mianowniki) {
        const Liczba d = z_tekstu(tekst);
        assert(d > poprzedni && "denominators strictly increasing");
        poprzedni = d;
        a = a * d - b;
        b *= d;
        assert(a >= 0 && "no term larger than what remains");
        const Liczba g = gcd(a, b);
        if (g > 1) {
            a /= g;
            b /= g;
        }
    }
    assert(a == 0 && "the terms add up to the fraction");
}

} // namespace
#endif

void zamien_pare(Zamiana &z, bool z_liczbami)
{
    if (opcje.granice.postep)  // a clock read per fraction is a batch's cost otherwise
        zacznij_postep();
    z.wynik = Wynik::ROWNANIE;
    z.powod.clear();
    z.udowodniony = true;
    if (!opcje.dokladnie)
        zamien_zachlannie_32(z, z_liczbami);
    else if (zachlanna())
        zamien_zachlannie(z, z_liczbami);
    else
        zamien_metoda(z);
    // The greedy's few terms are counted once they are found.
    if (z.wynik == Wynik::ROWNANIE && z.rownanie.mianowniki.size() > opcje.granice.limit_wyrazow) {
        z.wynik = Wynik::ODMOWA;
        z.powod = powod_limitu_wyrazow(opcje.granice.limit_wyrazow);
    }
#ifndef NDEBUG
    if (z.wynik == Wynik::ROWNANIE)
        sprawdz_rownanie(z.rownanie);
#endif
}

void rozloz_pare(std::int32_t l, std::int32_t m)
{
    stan.liczenie = 0;
    stan.skrocenie = 0;
    stan.sterowanie = NASTEPNY_ULAMEK;
    stan.l = l;
    stan.m[0] = m;
    rozloz_ulamek();
}

Wynik zamien_32(std::int32_t l, std::int32_t m, Rownanie &rownanie)
{
    rozloz_pare(l, m);
    if (stan.sterowanie == ZAKRES_PRZEKROCZONY)
        return Wynik::ZAKRES;
    rownanie_ze_stanu(rownanie);
    return Wynik::ROWNANIE;
}

Wynik zamien_dokladnie(const Liczba &l, const Liczba &m, Rownanie &rownanie)
{
    l_dokladne = l;
    m_dokladne = m;
    thread_local Zamiana z;
    zamien_zachlannie(z, false);
    rownanie = z.rownanie;
    return z.wynik == Wynik::LIMIT_CYFR ? Wynik::LIMIT_CYFR : Wynik::ROWNANIE;
}

namespace {

// The lines of a failed expansion's warning, without the frame.
std::vector<std::string> ostrzezenie(const Zamiana &z)
{
    if (z.wynik == Wynik::ZAKRES)
        return {std::string(teksty::OSTRZEZENIE_ZAKRESU)};
    if (z.wynik == Wynik::ODMOWA) {
        // A refusal by a limit says "reason; advice": the advice on a line
        // of its own, each line from a capital, so that a method's digit
        // limit reads as the greedy's warning below.
        const auto zdanie = [](std::string tekst) {
            if (!tekst.empty())
                tekst[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tekst[0])));
            return tekst;
        };
        const std::size_t srednik = z.powod.find("; ");
        if (srednik == std::string::npos)
            return {"!UWAGA: " + zdanie(z.powod) + "!"};
        return {"!UWAGA: " + zdanie(z.powod.substr(0, srednik)) + "!", zdanie(z.powod.substr(srednik + 2)) + "."};
    }
    return {std::string(teksty::LIMIT_CYFR_POCZATEK) + cyfr(opcje.granice.limit_cyfr) +
                std::string(teksty::LIMIT_CYFR_KONIEC),
            std::string(teksty::LIMIT_CYFR_RADA)};
}

} // namespace

void wyswietl_ostrzezenie(const Zamiana &zamiana)
{
    const std::vector<std::string> wiersze = ostrzezenie(zamiana);
    std::size_t szerokosc = 0;
    for (const std::string &wiersz : wiersze)
        szerokosc = std::max(szerokosc, wiersz.size());
    const std::string kreski = "  " + std::string(szerokosc, '-');
    wyjscie() << std::endl << kreski << std::endl;
    for (const std::string &wiersz : wiersze)
        wyjscie() << "  " << wiersz << std::endl;
    wyjscie() << kreski;
}
