#include "control/porownanie.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "arithmetic/metody.h"
#include "console/konsola.h"
#include "console/jeden_wiersz.h"
#include "console/postep.h"
#include "console/wyjscie.h"
#include "control/zamiana.h"

namespace {

constexpr char NAJLEPSZE = '*';          // marks the best value of a column
constexpr std::size_t SZEROKOSC_NAZWY = 20;
constexpr std::size_t SZEROKOSC_LICZBY = 8;
constexpr std::string_view UCIECIE = "...";

struct Wiersz {
    const char *nazwa = "";
    bool rozlozony = false;
    bool udowodniony = true;
    std::size_t wyrazy = 0, cyfry = 0;
    std::string tekst;  // the expansion in one line, or the reason there is none
};

// Each method's progress is timed from its own start.
Wiersz wiersz_metody(const Para &para, const OpisMetody &metoda, const Granice &granice, Postep *postep, Zamiana &z)
{
    if (postep != nullptr)
        postep->zacznij();
    zamien(para, metoda, granice, z);
    Wiersz w;
    w.nazwa = metoda.nazwa;
    if (z.wynik != Wynik::ROWNANIE) {
        w.tekst = z.powod;
        return w;
    }
    const RozkladDokladny &r = z.dokladny;
    w.rozlozony = true;
    w.wyrazy = r.ile;
    JedenWiersz wiersz(w.tekst);
    std::string liczba;
    for (std::size_t i = 0; i < r.ile; ++i) {
        tekst_liczby(r.mianowniki[i], liczba);
        w.cyfry = std::max(w.cyfry, liczba.size());
        wiersz.wyraz(liczba);
    }
    wiersz.zapisz();
    w.udowodniony = z.udowodniony;
    if (!z.udowodniony)
        w.tekst += "  (nie udowodniono)";
    return w;
}

std::string kolumna(std::string tekst, std::size_t szerokosc, bool do_prawej)
{
    if (tekst.size() < szerokosc)
        tekst.insert(do_prawej ? 0 : tekst.size(), szerokosc - tekst.size(), ' ');
    return tekst;
}

std::string liczba(std::size_t wartosc, bool najlepsza)
{
    return kolumna(std::to_string(wartosc) + (najlepsza ? NAJLEPSZE : ' '), SZEROKOSC_LICZBY, true);
}

// The line, cut at the window's width on a terminal (0: none), so that no
// row wraps; the cut is marked with "..." where the window has room for
// more than the mark, and a narrower one shows the line's first characters.
void wypisz_wiersz(std::ostream &wyjscie, std::string tekst)
{
    const auto szerokosc = static_cast<std::size_t>(szerokosc_okna());
    if (szerokosc > 0 && tekst.size() > szerokosc) {
        if (szerokosc > UCIECIE.size())
            tekst = tekst.substr(0, szerokosc - UCIECIE.size()) + std::string(UCIECIE);
        else
            tekst.resize(szerokosc);
    }
    wyjscie << tekst << '\n';
}

} // namespace

Porownanie wypisz_porownanie(std::ostream &wyjscie, Postep *postep, const Para &para, const Granice &granice,
                             const std::string &jak_podany, bool odstep)
{
    Zamiana zamiana;
    std::vector<Wiersz> wiersze;
    for (const OpisMetody &metoda : metody())
        wiersze.push_back(wiersz_metody(para, metoda, granice, postep, zamiana));
    if (postep != nullptr)
        postep->skoncz();

    Porownanie wynik;
    std::size_t najmniej_wyrazow = SIZE_MAX, najmniej_cyfr = SIZE_MAX;
    for (const Wiersz &w : wiersze) {
        wynik.udowodniony = wynik.udowodniony && w.udowodniony;
        if (w.rozlozony) {
            wynik.rozlozony = true;
            najmniej_wyrazow = std::min(najmniej_wyrazow, w.wyrazy);
            najmniej_cyfr = std::min(najmniej_cyfr, w.cyfry);
        }
    }
    if (odstep)
        wyjscie << '\n';
    wyjscie << jak_podany << '\n';
    wypisz_wiersz(wyjscie, kolumna("metoda", SZEROKOSC_NAZWY, false) + kolumna("wyrazy ", SZEROKOSC_LICZBY, true) +
                  kolumna("cyfry ", SZEROKOSC_LICZBY, true) + "  rozklad");
    for (const Wiersz &w : wiersze) {
        std::string tekst = kolumna(w.nazwa, SZEROKOSC_NAZWY, false);
        if (w.rozlozony)
            tekst += liczba(w.wyrazy, w.wyrazy == najmniej_wyrazow) + liczba(w.cyfry, w.cyfry == najmniej_cyfr);
        else
            tekst += kolumna("-", SZEROKOSC_LICZBY - 1, true) + ' ' + kolumna("-", SZEROKOSC_LICZBY - 1, true) + ' ';
        wypisz_wiersz(wyjscie, tekst + "  " + w.tekst);
    }
    if (wyjscie_na_terminal())
        wyjscie.flush();
    return wynik;
}
