// Whole sessions of the built program, scripted through its standard input
// with no terminal: keys and numbers come from the same stream.
#include <gtest/gtest.h>

#include "proces.h"
#include "teksty.h"

namespace {

using namespace teksty;

struct Sesja {
    const char *nazwa;
    std::string wejscie;
    std::string wyjscie;
};

void PrintTo(const Sesja &s, std::ostream *os)
{
    *os << s.nazwa;
}

class Sesje : public testing::TestWithParam<Sesja> {};

TEST_P(Sesje, WypisujaDokladnieTeTeksty)
{
    Przebieg p = uruchom_bez_terminala(ULAMKI_PROGRAM, GetParam().wejscie);
    EXPECT_FALSE(p.zawieszony);
    EXPECT_EQ(p.kod_wyjscia, 0);
    EXPECT_EQ(p.wyjscie, GetParam().wyjscie);
}

// A conversion chosen from the main menu: the menu, then the prompts.
const std::string ZAMIANA = MENU_GLOWNE + LICZNIK + MIANOWNIK;

INSTANTIATE_TEST_SUITE_P(
    Drogi, Sesje,
    testing::Values(
        Sesja{"KoniecWMenuGlownym", "k", MENU_GLOWNE},
        Sesja{"Zamiana34", "z3\n4\nk", ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU},
        Sesja{"DuzeLitery", "Z3\n4\nK", ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU},
        Sesja{"DwieOdmowyIZakres", "z0\n127\n125\n125\n127\nk",
              MENU_GLOWNE + LICZNIK + LICZNIK + MIANOWNIK + LICZNIK + MIANOWNIK + OSTRZEZENIE +
                  MENU_PO_WYNIKU},
        Sesja{"ZakresANastepnieZwykly", "z125\n127\nn1\n2\nk",
              ZAMIANA + OSTRZEZENIE + MENU_PO_WYNIKU + "\n\n" + LICZNIK + MIANOWNIK + WYNIK_1_2 +
                  MENU_PO_WYNIKU},
        Sesja{"NastepnyPodSpodem", "z3\n4\nn1\n2\nk",
              ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU + "\n\n" + LICZNIK + MIANOWNIK + WYNIK_1_2 +
                  MENU_PO_WYNIKU},
        Sesja{"NastepnyNaCzystymEkranie", "z3\n4\nc1\n2\nk",
              ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_PO_WYNIKU},
        Sesja{"InformacjaZMenuGlownego", "iqk", MENU_GLOWNE + INFORMACJA + MENU_GLOWNE},
        // The key that leaves the page is not passed on: this k ends the page only.
        Sesja{"KlawiszStronyNieDochodziDoMenu", "ikz3\n4\nk",
              MENU_GLOWNE + INFORMACJA + ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU},
        Sesja{"InformacjaZMenuPoWyniku", "z3\n4\ni k",
              ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU + INFORMACJA + MENU_GLOWNE},
        Sesja{"InneKlawiszeNicNieRobia", "x1 \n\x1bqz3\n4\nxz\x1b 5k",
              ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU},
        // 224 or 0 takes the next code with it, even when that code is a choice.
        Sesja{"KlawiszRozszerzony", std::string("\xe0k\0kk", 5), MENU_GLOWNE}));

// Refused pairs ask again from the numerator prompt without a word; a
// numerator of 0 or a failed numerator read skips the denominator prompt.
INSTANTIATE_TEST_SUITE_P(
    Odmowy, Sesje,
    testing::Values(
        Sesja{"RowneWieksze", "z7\n7\n8\n7\n3\n0\n1\n2\nk",
              ZAMIANA + LICZNIK + MIANOWNIK + LICZNIK + MIANOWNIK + LICZNIK + MIANOWNIK + WYNIK_1_2 +
                  MENU_PO_WYNIKU},
        Sesja{"Ujemne", "z-3\n4\n-5\n-4\n3\n-4\n1\n2\nk",
              ZAMIANA + LICZNIK + MIANOWNIK + LICZNIK + MIANOWNIK + LICZNIK + MIANOWNIK + WYNIK_1_2 +
                  MENU_PO_WYNIKU},
        Sesja{"PustyWierszCzeka", "z\n\n  \n3\n\n\n4\nk", ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU},
        Sesja{"ZnakPlusIZeraWiodace", "z+3\n004\nk", ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU},
        // The rest of the line answers the next read: no second prompt waits.
        Sesja{"DwieLiczbyWJednymWierszu", "z3 4\nk", ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU},
        Sesja{"Litery", "zabc\n1\n2\nk", MENU_GLOWNE + LICZNIK + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_PO_WYNIKU},
        Sesja{"UkosnikIKropka", "z3/7\n3.5\n1\n2\nk",
              ZAMIANA + LICZNIK + MIANOWNIK + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_PO_WYNIKU},
        Sesja{"PozaZakresem32", "z3\n99999999999\n99999999999\n1\n2\nk",
              ZAMIANA + LICZNIK + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_PO_WYNIKU},
        Sesja{"MinusBezCyfr", "z-\n1\n2\nk", MENU_GLOWNE + LICZNIK + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_PO_WYNIKU}));

// The end of the input ends the program with status 0, wherever it comes;
// an open line is ended first.
INSTANTIATE_TEST_SUITE_P(
    KoniecWejscia, Sesje,
    testing::Values(
        Sesja{"PusteWejscie", "", MENU_GLOWNE},
        Sesja{"PrzyLiczniku", "z", MENU_GLOWNE + LICZNIK + "\n"},
        Sesja{"PrzyMianowniku", "z3", ZAMIANA + "\n"},
        Sesja{"PoBlednymOdczycie", "zabc", MENU_GLOWNE + LICZNIK + LICZNIK + "\n"},
        Sesja{"WMenuPoWyniku", "z3\n4\n", ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU + "\n"},
        Sesja{"NaStronieInformacji", "i", MENU_GLOWNE + INFORMACJA + "\n"},
        Sesja{"PoPrefiksie", "\xe0", MENU_GLOWNE}));

} // namespace
