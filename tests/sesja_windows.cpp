// One scripted session of the Windows build under Wine, in a pseudo-terminal:
// the main menu, 3/4 and its three rows, K, exit status 0.
// Usage: sesja_windows WINE ULAMKI.EXE
#include <cstdio>
#include <string>

#include "terminal.h"

namespace {

const char *const WIERSZE_3_4 =
    "   3     1     1     1\n"
    "   -  =  -  +  -  +  --\n"
    "   4     2     5     20\n";

bool krok(Terminal &t, const std::string &klawisze, const std::string &ekran_zawiera)
{
    t.pisz(klawisze);
    if (t.czekaj_na_fragment(ekran_zawiera, 60))
        return true;
    std::fprintf(stderr, "after sending %s, the screen never showed:\n%s\nscreen:\n%s\n", klawisze.c_str(),
                 ekran_zawiera.c_str(), t.tekst().c_str());
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINE ULAMKI.EXE\n", argv[0]);
        return 2;
    }
    Terminal t({"/usr/bin/timeout", "--foreground", "120", argv[1], argv[2]});
    bool dobrze = krok(t, "", "K - KONIEC PROGRAMU") &&
                  krok(t, "z", "Podaj licznik ulamka (mniejszy od mianownika):") &&
                  krok(t, "3\r", "Podaj mianownik ulamka:") &&
                  krok(t, "4\r", WIERSZE_3_4) &&
                  krok(t, "", "C - NASTEPNY ULAMEK Z CZYSZCZENIEM EKRANU  K - KONIEC PROGRAMU");
    if (!dobrze)
        return 1;
    t.odczekaj(500);
    t.pisz("k");
    int koniec = t.czekaj_na_koniec(60);
    if (koniec != 0) {
        std::fprintf(stderr, "exit status %d, screen:\n%s\n", koniec, t.tekst().c_str());
        return 1;
    }
    std::printf("Windows build under Wine: main menu, 3/4, K, exit status 0: passed\n");
    return 0;
}
