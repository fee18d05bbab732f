// The three-row layout, byte for byte. In the expected rows a middle dot
// stands for a space.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "console/uklad.h"
#include "rozklad_programu.h"

namespace {

std::string spacje_z_kropek(std::string tekst)
{
    std::string wynik;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst.compare(i, 2, "\u00b7") == 0) {
            wynik += ' ';
            ++i;
        } else {
            wynik += tekst[i];
        }
    }
    return wynik;
}

// Expands l/m and prints its layout, as the dialogue does, after a longer
// result has left widths of its own beyond the new columns.
std::string uklad(std::int32_t l, std::int32_t m)
{
    std::ostringstream wyjscie;
    std::streambuf *dawny = std::cout.rdbuf(wyjscie.rdbuf());
    rozloz(123, 127);
    wyswietl_ulamki();
    wyjscie.str("");
    rozloz(l, m);
    wyswietl_ulamki();
    std::cout.rdbuf(dawny);
    return wyjscie.str();
}

struct Przypadek {
    std::int32_t l, m;
    const char *liczniki, *kreski, *mianowniki;
};

void PrintTo(const Przypadek &p, std::ostream *os)
{
    *os << p.l << "/" << p.m;
}

class Uklad : public testing::TestWithParam<Przypadek> {};

TEST_P(Uklad, TrzyWierszeBajtPoBajcie)
{
    const Przypadek &p = GetParam();
    std::string oczekiwany = "\n\n" + spacje_z_kropek(p.liczniki) + "\n" + spacje_z_kropek(p.kreski) +
                             "\n" + spacje_z_kropek(p.mianowniki);
    EXPECT_EQ(uklad(p.l, p.m), oczekiwany);
}

INSTANTIATE_TEST_SUITE_P(
    Przyklady, Uklad,
    testing::Values(
        Przypadek{3, 4,
                  "···3·····1·····1·····1····",
                  "···-··=··-··+··-··+··--",
                  "···4·····2·····5·····20···"},
        Przypadek{6, 8,
                  "···6·····3·····1·····1·····1····",
                  "···-··=··-··=··-··+··-··+··--",
                  "···8·····4·····2·····5·····20···"},
        Przypadek{1, 5,
                  "···1·····1·····1····",
                  "···-··=··-··+··--",
                  "···5·····6·····30···"},
        Przypadek{7, 15,
                  "···7······1·····1·····1·····",
                  "···--··=··-··+··-··+··---",
                  "···15·····3·····8·····120···"},
        Przypadek{24, 100,
                  "···24······6······1·····1······1·····",
                  "···---··=··--··=··-··+··--··+··---",
                  "···100·····25·····5·····26·····650···"},
        Przypadek{10, 100,
                  "···10······1······1······1·····",
                  "···---··=··--··=··--··+··---",
                  "···100·····10·····11·····110···"},
        Przypadek{1, 9,
                  "···1·····1······1····",
                  "···-··=··--··+··--",
                  "···9·····10·····90···"}));

TEST(Szerokosci, LiczbaCyfrNaGranicachPotegDziesieciu)
{
    struct { std::int32_t wartosc, cyfry; } przypadki[] = {
        {1, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {1000, 4}, {999999, 6},
        {1000000, 7}, {999999999, 9}, {1000000000, 10}, {2147483647, 10},
    };
    for (const auto &p : przypadki) {
        dl_liczby(p.wartosc);
        EXPECT_EQ(stan.dlg, p.cyfry) << p.wartosc;
        dl_mian(p.wartosc, 7);
        EXPECT_EQ(stan.dlugosc[7], p.cyfry) << p.wartosc;
    }
}

} // namespace
