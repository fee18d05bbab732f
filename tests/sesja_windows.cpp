// The Windows build under Wine, in a pseudo-terminal: one scripted session
// (the main menu, 3/4 and its three rows, K, exit status 0), then the exact
// mode on the command line with the information page's own example.
// Usage: sesja_windows WINE ULAMKI.EXE
#include <cstdio>
#include <string>

#include "teksty.h"
#include "terminal.h"

namespace {

const char *const WIERSZE_3_4 =
    "   3     1     1     1\n"
    "   -  =  -  +  -  +  --\n"
    "   4     2     5     20\n";
const char *const DOKLADNIE_125_127 =
    "125/127 = 1/2 + 1/3 + 1/7 + 1/125 + 1/16263 + 1/328586523 + 1/395886711027921750";

// Wine takes its time; each step may take a minute.
constexpr int SEKUNDY_NA_KROK = 60;

bool krok(Terminal &t, const std::string &klawisze, const std::string &ekran_zawiera)
{
    t.pisz(klawisze);
    if (t.czekaj_na_fragment(ekran_zawiera, SEKUNDY_NA_KROK))
        return true;
    std::fprintf(stderr, "after sending %s, the screen never showed:\n%s\nscreen:\n%s\n", klawisze.c_str(),
                 ekran_zawiera.c_str(), t.tekst().c_str());
    return false;
}

bool zakonczony_kodem_0(Terminal &t)
{
    int koniec = t.czekaj_na_koniec(SEKUNDY_NA_KROK);
    if (koniec == 0)
        return true;
    std::fprintf(stderr, "exit status %d, screen:\n%s\n", koniec, t.tekst().c_str());
    return false;
}

bool sesja(const char *wine, const char *program)
{
    Terminal t({"/usr/bin/timeout", "--foreground", "120", wine, program});
    std::string licznik = teksty::PROMPT_LICZNIKA, mianownik = teksty::PROMPT_MIANOWNIKA;
    bool dobrze = krok(t, "", std::string(teksty::POZYCJE_MENU[2])) &&
                  krok(t, "z", licznik.substr(0, licznik.size() - 1)) &&
                  krok(t, "3\r", mianownik.substr(0, mianownik.size() - 1)) &&
                  krok(t, "4\r", WIERSZE_3_4) && krok(t, "", std::string(teksty::MENU_PO_WYNIKU_2));
    if (!dobrze)
        return false;
    t.odczekaj(500);
    t.pisz("k");
    return zakonczony_kodem_0(t);
}

bool dokladnie(const char *wine, const char *program)
{
    Terminal t({"/usr/bin/timeout", "--foreground", "120", wine, program, "-e", "-1", "125/127"});
    return krok(t, "", DOKLADNIE_125_127) && zakonczony_kodem_0(t);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINE ULAMKI.EXE\n", argv[0]);
        return 2;
    }
    if (!sesja(argv[1], argv[2]) || !dokladnie(argv[1], argv[2]))
        return 1;
    std::printf("Windows build under Wine: a session with 3/4, and -e -1 125/127 in full: passed\n");
    return 0;
}
