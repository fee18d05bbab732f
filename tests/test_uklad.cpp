// The three-row layout, byte for byte. In the expected rows a middle dot
// stands for a space.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/pasma.h"
#include "console/uklad.h"
#include "control/zamiana.h"
#include "rozklad_programu.h"

namespace {

// The equation of l/m, 0 < l < m, converted by the greedy in 32 bits or exactly.
Rownanie rownanie_ulamka(bool dokladnie, const std::string &l, const std::string &m)
{
    // The Para carries both numbers and the arithmetic flag, so it is filled in full before zamien
    // reads it. The checks are EXPECT because gtest's ASSERT macros compile only in functions that
    // return void; after a failed read the helper still goes on and returns an equation.
    Para para;
    para.dokladna = dokladnie;
    EXPECT_EQ(wczytaj_liczbe(l, false, para), Liczbowe::LICZBA);
    EXPECT_EQ(wczytaj_liczbe(m, true, para), Liczbowe::LICZBA);
    Zamiana zamiana;
    zamien(para, metoda_zachlanna(), Granice{}, zamiana);
    EXPECT_EQ(zamiana.wynik, Wynik::ROWNANIE) << l << "/" << m;
    return rownanie(para, zamiana);
}

// Gives the uncut rows. The band tests take their reference width from row 0 of this result.
Wiersze wiersze_rownania(const Rownanie &rownanie)
{
    return wiersze_kolumn(kolumny(rownanie));
}

std::string spacje_z_kropek(std::string tekst)
{
    std::string wynik;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        // In UTF-8 the middle dot takes two bytes, so two are compared and the extra ++i steps
        // over the second. At the last byte compare simply gets a shorter piece, which cannot
        // match.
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
    // Drops only the captured text of 123/127. The widths that expansion stored stay behind, and
    // they are what the second call has to cope with.
    wyjscie.str("");
    rozloz(l, m);
    wyswietl_ulamki();
    // The old buffer must go back before the function returns: wyjscie is destroyed there, and
    // std::cout would be left pointing into it.
    std::cout.rdbuf(dawny);
    return wyjscie.str();
}

struct Przypadek {
    std::int32_t l, m;
    const char *liczniki, *kreski, *mianowniki;
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Przypadek. A failing case then shows as 3/4 instead of raw bytes.
void PrintTo(const Przypadek &p, std::ostream *os)
{
    *os << p.l << "/" << p.m;
}

class Uklad : public testing::TestWithParam<Przypadek> {};

TEST_P(Uklad, TrzyWierszeBajtPoBajcie)
{
    const Przypadek &p = GetParam();
    // The expected text opens with two newlines and has none after the last row, so a change in
    // either place fails every case.
    std::string oczekiwany = "\n\n" + spacje_z_kropek(p.liczniki) + "\n" + spacje_z_kropek(p.kreski) +
                             "\n" + spacje_z_kropek(p.mianowniki);
    EXPECT_EQ(uklad(p.l, p.m), oczekiwany);
}

// Each bar is as wide as its denominator, and the numerator sits at its left edge. In 7/15 the 7
// stands over a two-character bar, so one padding space and the five characters of the gap follow
// it. The last 1, over 120, is followed by two padding spaces and three closing ones, while the
// bar row ends with its last bar. A reducible fraction gets one more column: 24/100 shows 6/25
// before its expansion.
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
    // Both sides of several powers of ten, where a digit count goes wrong first, up to the largest
    // 32-bit value with its ten digits.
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

// An equation wider than the window, cut into bands: each row fits, and the
// bands read in order give every number's digits and every sign in order.
struct Pasmo {
    const char *nazwa;
    bool dokladnie;
    // Kept as text because the exact cases include numbers of 51 digits, beyond any built-in
    // integer.
    const char *l, *m;
    int szerokosc;
};

void PrintTo(const Pasmo &p, std::ostream *os)
{
    *os << p.nazwa << " at " << p.szerokosc;
}

// Every band of the equation at once, in order.
std::vector<Wiersze> pasma_rownania(const Rownanie &rownanie, int szerokosc)
{
    std::vector<Wiersze> wszystkie;
    // pasma hands over one band at a time, so the callback copies each into the vector, and the
    // order of the calls becomes the order checked.
    pasma(kolumny(rownanie), szerokosc, [&wszystkie](const Wiersze &w) { wszystkie.push_back(w); });
    return wszystkie;
}

class Pasma : public testing::TestWithParam<Pasmo> {};

std::string tylko(const std::string &tekst, const char *znaki)
{
    std::string wynik;
    for (char z : tekst)
        if (std::string_view(znaki).find(z) != std::string_view::npos)
            wynik += z;
    return wynik;
}

// Digits and signs are joined into plain strings on both sides, so the comparison holds wherever
// the cuts fall, even inside a number.
TEST_P(Pasma, MieszczaSieIZachowujaKolejnosc)
{
    const Pasmo &p = GetParam();
    const Rownanie rownanie = rownanie_ulamka(p.dokladnie, p.l, p.m);

    std::string liczniki, mianowniki, znaki;
    for (const Kolumna &k : kolumny(rownanie)) {
        liczniki += k.licznik;
        mianowniki += k.mianownik;
        // A zero znak means the column has no sign; appended, it would put a null character into
        // the expected string that the filtered rows can never contain.
        if (k.znak != 0)
            znaki += k.znak;
    }
    const std::size_t pelna = wiersze_rownania(rownanie)[0].size();
    // The comparison is strict: an equation exactly as wide as the window still fits.
    EXPECT_EQ(za_szerokie(kolumny(rownanie), p.szerokosc), pelna > static_cast<std::size_t>(p.szerokosc));

    std::vector<Wiersze> czesci = pasma_rownania(rownanie, p.szerokosc);
    std::string przeczytane_liczniki, przeczytane_mianowniki, przeczytane_znaki;
    for (const Wiersze &w : czesci) {
        for (const std::string &wiersz : w) {
            EXPECT_LE(wiersz.size(), static_cast<std::size_t>(p.szerokosc)) << wiersz;
            EXPECT_FALSE(wiersz.ends_with(' ')) << wiersz;
        }
        przeczytane_liczniki += tylko(w[0], "0123456789");
        przeczytane_znaki += tylko(w[1], "=+");
        przeczytane_mianowniki += tylko(w[2], "0123456789");
        // The filter above drops the bars and anything unexpected alike, so this line checks that
        // the middle row holds nothing but spaces, signs and bars.
        EXPECT_EQ(w[1].find_first_not_of(" =+-"), std::string::npos) << w[1];
    }
    EXPECT_EQ(przeczytane_liczniki, liczniki);
    EXPECT_EQ(przeczytane_mianowniki, mianowniki);
    EXPECT_EQ(przeczytane_znaki, znaki);
    // Checked in one direction only. The full width counts closing spaces, which the bands do not
    // keep, so nothing is claimed about the number of bands for a wider equation.
    if (pelna <= static_cast<std::size_t>(p.szerokosc)) {
        EXPECT_EQ(czesci.size(), 1u);
    }
}

// In DlugiLicznik the numbers themselves are longer than the 40-character window, so a cut has to
// fall inside a number.
INSTANTIATE_TEST_SUITE_P(
    Szerokosci, Pasma,
    testing::Values(
        Pasmo{"Skracalny", false, "24", "100", 40},
        Pasmo{"Skracalny", false, "24", "100", 80},
        Pasmo{"Dlugi32Bity", false, "123", "127", 40},
        Pasmo{"Dlugi32Bity", false, "123", "127", 80},
        Pasmo{"Dokladny125", true, "125", "127", 40},
        Pasmo{"Dokladny125", true, "125", "127", 80},
        Pasmo{"Dokladny36Przez457", true, "36", "457", 40},
        Pasmo{"Dokladny36Przez457", true, "36", "457", 80},
        Pasmo{"DlugiLicznik", true, "123456789012345678901234567890123456789012345678901",
              "246913578024691357802469135780246913578024691357801", 40},
        // Windows no wider than the margin: no margin, and still nothing wider than the window.
        Pasmo{"Dokladny125", true, "125", "127", 1},
        Pasmo{"Dokladny125", true, "125", "127", 2},
        Pasmo{"Dokladny125", true, "125", "127", 3},
        Pasmo{"Dokladny125", true, "125", "127", 4}));

// Where the equation fits, the bands are the rows themselves, trimmed.
TEST(Pasma, MieszczaceSieRownanieToJednoPasmo)
{
    const Rownanie rownanie = rownanie_ulamka(false, "3", "4");
    const int pelna = static_cast<int>(wiersze_rownania(rownanie)[0].size());  // closing spaces included
    EXPECT_FALSE(za_szerokie(kolumny(rownanie), pelna));
    EXPECT_TRUE(za_szerokie(kolumny(rownanie), pelna - 1));
    EXPECT_FALSE(za_szerokie(kolumny(rownanie), 0));  // not a terminal: no limit
    std::vector<Wiersze> czesci = pasma_rownania(rownanie, 80);
    // ASSERT, because the lines below index the vector and must not run if a band is missing.
    ASSERT_EQ(czesci.size(), 1u);
    EXPECT_EQ(czesci[0][0], "   3     1     1     1");
    EXPECT_EQ(czesci[0][1], "   -  =  -  +  -  +  --");
    EXPECT_EQ(czesci[0][2], "   4     2     5     20");
    // Cut after the second column, the next band shows its sign first.
    czesci = pasma_rownania(rownanie, 14);
    ASSERT_EQ(czesci.size(), 2u);
    // The plus and its two spaces fill the three characters that are the blank margin in the first
    // band, so the bars still start at the fourth.
    EXPECT_EQ(czesci[1][1], "+  -  +  --");
}

} // namespace
