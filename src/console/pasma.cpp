#include "console/pasma.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr std::size_t MIEDZY = MIEDZY_KOLUMNAMI;

// Builds the bands piece by piece, each handed on as soon as it is whole, so
// that no more than one band is ever held.
class Pasma {
public:
    Pasma(std::size_t szerokosc, const std::function<void(const Wiersze &)> &gotowe)
        : szerokosc(szerokosc),
          // A window no wider than the margin gets none: no row may be wider than the window.
          MARGINES(szerokosc > MARGINES_UKLADU ? MARGINES_UKLADU : 0), gotowe(gotowe)
    {
    }

    void kolumna(const Kolumna &k)
    {
        std::size_t w = k.mianownik.size();
        if (zajete > 0 && zajete + MIEDZY + w <= szerokosc) {
            kawalek(k, 0, w, true);
            return;
        }
        zamknij();
        if (MARGINES + w <= szerokosc) {
            kawalek(k, 0, w, true);
            return;
        }
        // Wider than the window: pieces as wide as a band allows, each in a
        // band of its own but the last, which later columns may join.
        const std::size_t kawalka = std::max<std::size_t>(1, szerokosc - std::min(szerokosc, MARGINES));
        for (std::size_t od = 0; od < w; od += kawalka) {
            zamknij();
            kawalek(k, od, std::min(kawalka, w - od), od == 0);
        }
    }

    void koniec() { zamknij(); }

private:
    // Characters [od, od + ile) of the column's numbers. The numerator is
    // never longer than its denominator, so it is cut at the same places.
    void kawalek(const Kolumna &k, std::size_t od, std::size_t ile, bool ze_znakiem)
    {
        auto &[liczniki, kreski, mianowniki] = biezace;
        const char znak = ze_znakiem ? k.znak : 0;
        if (zajete == 0 && znak != 0 && MARGINES == 0) {
            // No margin to hold the sign: it gets a band of its own.
            gotowe({"", std::string(1, znak), ""});
        }
        if (zajete == 0) {
            liczniki.assign(MARGINES, ' ');
            mianowniki.assign(MARGINES, ' ');
            kreski.assign(MARGINES, ' ');
            if (znak != 0 && MARGINES > 0)
                kreski[0] = znak;  // then two spaces, as after any sign
            zajete = MARGINES;
        } else {
            liczniki.append(MIEDZY, ' ');
            mianowniki.append(MIEDZY, ' ');
            kreski += std::string("  ") + znak + "  ";
            zajete += MIEDZY;
        }
        std::string_view licznik = k.licznik.substr(std::min(od, k.licznik.size()));
        licznik = licznik.substr(0, ile);
        liczniki += licznik;
        liczniki.append(ile - licznik.size(), ' ');
        kreski.append(ile, '-');
        mianowniki += k.mianownik.substr(od, ile);
        zajete += ile;
    }

    void zamknij()
    {
        if (zajete == 0)
            return;
        for (std::string &wiersz : biezace)
            wiersz.resize(bez_spacji_na_koncu(wiersz).size());
        gotowe(biezace);
        zajete = 0;
    }

    const std::size_t szerokosc;
    const std::size_t MARGINES;
    const std::function<void(const Wiersze &)> &gotowe;
    std::size_t zajete = 0;  // characters of the band's widest row so far; 0: no band open
    Wiersze biezace;
};

} // namespace

void pasma(const std::vector<Kolumna> &kolumny, int szerokosc, const std::function<void(const Wiersze &)> &kazde)
{
    Pasma wynik(static_cast<std::size_t>(std::max(szerokosc, 0)), kazde);
    for (const Kolumna &k : kolumny)
        wynik.kolumna(k);
    wynik.koniec();
}

bool za_szerokie(const std::vector<Kolumna> &kolumny, int szerokosc)
{
    if (szerokosc <= 0)
        return false;
    std::size_t wiersz = MARGINES_UKLADU + ZAMKNIECIE_KOLUMNY;
    for (const Kolumna &k : kolumny)
        wiersz += k.mianownik.size() + (k.znak != 0 ? MIEDZY : 0);
    return wiersz > static_cast<std::size_t>(szerokosc);
}
