// Whole sessions of the built program, scripted through its standard input
// with no terminal: keys and numbers come from the same stream.
#include <gtest/gtest.h>

#include "proces.h"
#include "teksty.h"

namespace {

using namespace teksty;
using namespace std::string_literals;  // "...\0..."s keeps its NUL bytes

struct Sesja {
    const char *nazwa;
    std::string wejscie;
    std::string wyjscie;
    std::vector<std::string> argumenty = {};
};

void PrintTo(const Sesja &s, std::ostream *os)
{
    *os << s.nazwa;
}

class Sesje : public testing::TestWithParam<Sesja> {};

TEST_P(Sesje, WypisujaDokladnieTeTeksty)
{
    Przebieg p = uruchom_bez_terminala(ULAMKI_PROGRAM, GetParam().wejscie, GetParam().argumenty);
    EXPECT_FALSE(p.zawieszony);
    EXPECT_EQ(p.kod_wyjscia, 0);
    EXPECT_EQ(p.wyjscie, GetParam().wyjscie);
    EXPECT_EQ(p.bledy, "");
}

// A conversion chosen from the main menu: the menu, then the prompts.
const std::string ZAMIANA = MENU_GLOWNE + LICZNIK + MIANOWNIK;
// K after a result: the menu's last line is ended for the shell.
const std::string MENU_I_KONIEC = MENU_PO_WYNIKU + "\n";

INSTANTIATE_TEST_SUITE_P(
    Drogi, Sesje,
    testing::Values(
        Sesja{"KoniecWMenuGlownym", "k", MENU_GLOWNE},
        Sesja{"Zamiana34", "z3\n4\nk", ZAMIANA + WYNIK_3_4 + MENU_I_KONIEC},
        Sesja{"DuzeLitery", "Z3\n4\nK", ZAMIANA + WYNIK_3_4 + MENU_I_KONIEC},
        Sesja{"DwieOdmowyIZakres", "z0\n127\n125\n125\n127\nk",
              MENU_GLOWNE + LICZNIK + LICZNIK + MIANOWNIK + LICZNIK + MIANOWNIK + OSTRZEZENIE + MENU_I_KONIEC},
        Sesja{"ZakresANastepnieZwykly", "z125\n127\nn1\n2\nk",
              ZAMIANA + OSTRZEZENIE + MENU_PO_WYNIKU + "\n\n" + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_I_KONIEC},
        Sesja{"NastepnyPodSpodem", "z3\n4\nn1\n2\nk",
              ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU + "\n\n" + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_I_KONIEC},
        // Upper-case N and C after a result, as their lower-case forms.
        Sesja{"DuzeNIC", "z3\n4\nN1\n2\nC3\n4\nk",
              ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU + "\n\n" + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_PO_WYNIKU +
                  "\n" + LICZNIK + MIANOWNIK + WYNIK_3_4 + MENU_I_KONIEC},
        // Where the screen is not cleared, a line end stands for the clear.
        Sesja{"NastepnyNaCzystymEkranie", "z3\n4\nc1\n2\nk",
              ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU + "\n" + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_I_KONIEC},
        // A reducible fraction leaves no reduced column to the next one.
        Sesja{"PoSkracalnymNieskracalny", "z2\n4\nn3\n4\nk",
              ZAMIANA + "\n\n   2     1     1     1   \n   -  =  -  =  -  +  -\n   4     2     3     6   " +
                  MENU_PO_WYNIKU + "\n\n" + LICZNIK + MIANOWNIK + WYNIK_3_4 + MENU_I_KONIEC},
        Sesja{"InformacjaZMenuGlownego", "iqk", MENU_GLOWNE + INFORMACJA + MENU_GLOWNE},
        // The key that leaves the page is not passed on: this k ends the page only.
        Sesja{"KlawiszStronyNieDochodziDoMenu", "ikz3\n4\nk",
              MENU_GLOWNE + INFORMACJA + ZAMIANA + WYNIK_3_4 + MENU_I_KONIEC},
        Sesja{"InformacjaZMenuPoWyniku", "z3\n4\ni k",
              ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU + "\n" + INFORMACJA + MENU_GLOWNE},
        Sesja{"InneKlawiszeNicNieRobia", "x1 \n\x1bqz3\n4\nxz\x1b 5k", ZAMIANA + WYNIK_3_4 + MENU_I_KONIEC},
        // 224 or 0 takes the next code with it, even when that code is a choice.
        Sesja{"KlawiszRozszerzony", "\xe0k\0kk"s, MENU_GLOWNE},
        Sesja{"PrefiksZeroWMenuGlownym", "\0Kz3\n4\nk"s, ZAMIANA + WYNIK_3_4 + MENU_I_KONIEC},
        // F9 on a PC console: 0, then 67, the code of C; it selects nothing.
        Sesja{"PrefiksZeroWMenuPoWyniku", "z3\n4\n\0Cn1\n2\nk"s,
              ZAMIANA + WYNIK_3_4 + MENU_PO_WYNIKU + "\n\n" + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_I_KONIEC}));

// Refused pairs ask again from the numerator prompt without a word; a
// numerator of 0 or a failed numerator read skips the denominator prompt.
INSTANTIATE_TEST_SUITE_P(
    Odmowy, Sesje,
    testing::Values(
        Sesja{"RowneWieksze", "z7\n7\n8\n7\n3\n0\n1\n2\nk",
              ZAMIANA + LICZNIK + MIANOWNIK + LICZNIK + MIANOWNIK + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_I_KONIEC},
        Sesja{"Ujemne", "z-3\n4\n-5\n-4\n3\n-4\n1\n2\nk",
              ZAMIANA + LICZNIK + MIANOWNIK + LICZNIK + MIANOWNIK + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_I_KONIEC},
        Sesja{"PustyWierszCzeka", "z\n\n  \n3\n\n\n4\nk", ZAMIANA + WYNIK_3_4 + MENU_I_KONIEC},
        // The rest of the line answers the next read: no second prompt waits.
        Sesja{"DwieLiczbyWJednymWierszu", "z3 4\nk", ZAMIANA + WYNIK_3_4 + MENU_I_KONIEC},
        Sesja{"Litery", "zabc\n1\n2\nk", MENU_GLOWNE + LICZNIK + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_I_KONIEC}));

// A number is a whole word: an optional sign and decimal digits within the
// mode's range. Anything else refuses the pair and the rest of its line.
struct Slowa {
    const char *nazwa;
    std::string liczby;    // typed after Z; then 1 and 2 follow
    std::string prompty;   // L and M for the prompts shown
};

void PrintTo(const Slowa &s, std::ostream *os)
{
    *os << s.nazwa;
}

class LiczbaToCaleSlowo : public testing::TestWithParam<Slowa> {};

TEST_P(LiczbaToCaleSlowo, AlboCalaPrzyjeta)
{
    std::string oczekiwane = MENU_GLOWNE;
    for (char p : std::string(GetParam().prompty))
        oczekiwane += p == 'L' ? LICZNIK : MIANOWNIK;
    oczekiwane += WYNIK_1_2 + MENU_I_KONIEC;
    for (const char *tryb : {"", "-e"}) {
        std::vector<std::string> argumenty;
        if (*tryb != '\0')
            argumenty.push_back(tryb);
        Przebieg p = uruchom_bez_terminala(ULAMKI_PROGRAM, "z" + GetParam().liczby + "1\n2\nk", argumenty);
        EXPECT_EQ(p.wyjscie, oczekiwane) << tryb;
        EXPECT_EQ(p.kod_wyjscia, 0) << tryb;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slowa, LiczbaToCaleSlowo,
    testing::Values(
        Slowa{"KropkaWMianowniku", "1\n4.5\n", "LMLM"},
        Slowa{"LiteraPoCyfrze", "1\n4x\n", "LMLM"},
        Slowa{"Przecinek", "1\n3,5\n", "LMLM"},
        Slowa{"Wykladnik", "1\n4e9\n", "LMLM"},
        Slowa{"KropkaWLiczniku", "3.5\n", "LLM"},
        Slowa{"UkosnikWLiczniku", "3/7\n", "LLM"},
        Slowa{"SamZnak", "-\n+\n", "LLLM"},
        Slowa{"ResztaWierszaOdrzucona", "1 4x 5 6\n", "LMLM"},
        Slowa{"PlusIZeraWiodace", "+001\n0002\n", "LM"},
        Slowa{"TabulatorRozdziela", "1\t2\n", "LM"}));

// Beyond 32 bits only the exact mode reads a number; past 10,000 digits no mode.
TEST(LiczbaToCaleSlowo, ZakresKazdegoTrybu)
{
    const std::string poza_32 = "1\n2147483648\n";
    const std::string cyfr_10000 = "1" + std::string(9999, '0');
    const std::string cyfr_10001 = cyfr_10000 + "0";
    Przebieg p = uruchom_bez_terminala(ULAMKI_PROGRAM, "z" + poza_32 + "1\n2\nk");
    EXPECT_EQ(p.wyjscie, ZAMIANA + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_I_KONIEC);
    p = uruchom_bez_terminala(ULAMKI_PROGRAM, "z" + poza_32 + "k", {"-e"});
    EXPECT_NE(p.wyjscie.find("2147483649"), std::string::npos);
    p = uruchom_bez_terminala(ULAMKI_PROGRAM, "z1\n" + cyfr_10001 + "\n1\n2\nk", {"-e"});
    EXPECT_EQ(p.wyjscie, ZAMIANA + LICZNIK + MIANOWNIK + WYNIK_1_2 + MENU_I_KONIEC);
    p = uruchom_bez_terminala(ULAMKI_PROGRAM, "z1\n" + cyfr_10000 + "\nk", {"-e"});
    EXPECT_NE(p.wyjscie.find("   1" + std::string(9999 + 5, ' ') + "1"), std::string::npos);
}

// The exact mode through the pipe: the information page's own example in
// full, and the digit limit's warning in place of a result.
INSTANTIATE_TEST_SUITE_P(
    Dokladnie, Sesje,
    testing::Values(
        Sesja{"Ulamek125Przez127", "z125\n127\nk",
              ZAMIANA + "\n\n"
                        "   125     1     1     1     1       1         1             1                    \n"
                        "   ---  =  -  +  -  +  -  +  ---  +  -----  +  ---------  +  ------------------\n"
                        "   127     2     3     7     125     16263     328586523     395886711027921750   " +
                  MENU_I_KONIEC,
              {"-e"}},
        Sesja{"LimitCyfr", "z125\n127\nk",
              ZAMIANA + ramka({std::string(LIMIT_CYFR_POCZATEK) + "5 cyfr" + std::string(LIMIT_CYFR_KONIEC),
                               std::string(LIMIT_CYFR_RADA)}) +
                  MENU_I_KONIEC,
              {"--exact", "--max-digits=5"}},
        // Another method's limits: the same warning, with the option that lifts each.
        Sesja{"LimitCyfrMetody", "z4\n23\nk",
              ZAMIANA + ramka({std::string(LIMIT_CYFR_POCZATEK) + "5 cyfr" + std::string(LIMIT_CYFR_KONIEC),
                               std::string(LIMIT_CYFR_RADA)}) +
                  MENU_I_KONIEC,
              {"-m", "odd-greedy", "--max-digits=5"}},
        Sesja{"LimitWyrazowMetody", "z3\n121\nk",
              ZAMIANA + ramka({"!UWAGA: Rozwiniecie mialoby wiecej niz 2 wyrazy!",
                               "Limit mozna podniesc opcja --max-terms."}) +
                  MENU_I_KONIEC,
              {"-m", "splitting", "--max-terms=2"}},
        Sesja{"Ulamek3Przez4", "z3\n4\nk", ZAMIANA + WYNIK_3_4 + MENU_I_KONIEC, {"-e"}}));

// The end of the input ends the program with status 0, wherever it comes;
// an open line is ended first.
INSTANTIATE_TEST_SUITE_P(
    KoniecWejscia, Sesje,
    testing::Values(
        Sesja{"PusteWejscie", "", MENU_GLOWNE},
        Sesja{"PrzyLiczniku", "z", MENU_GLOWNE + LICZNIK + "\n"},
        Sesja{"PrzyMianowniku", "z3", ZAMIANA + "\n"},
        Sesja{"PoBlednymOdczycie", "zabc", MENU_GLOWNE + LICZNIK + LICZNIK + "\n"},
        Sesja{"WMenuPoWyniku", "z3\n4\n", ZAMIANA + WYNIK_3_4 + MENU_I_KONIEC},
        Sesja{"NaStronieInformacji", "i", MENU_GLOWNE + INFORMACJA + "\n"},
        Sesja{"PoPrefiksie", "\xe0", MENU_GLOWNE}));

// A write that fails, or a read that fails otherwise than by the end of the
// input, ends the program with status 1 and the system's reason.
struct Awaria {
    const char *nazwa;
    Deskryptory deskryptory;
    std::vector<std::string> argumenty;
    std::string bledy;
};

void PrintTo(const Awaria &a, std::ostream *os)
{
    *os << a.nazwa;
}

class Awarie : public testing::TestWithParam<Awaria> {};

TEST_P(Awarie, KonczaSieKodem1IPowodem)
{
    // Endless input would keep a program that ignores the failure busy.
    std::string wejscie = "z";
    for (int i = 0; i < 20000; ++i)
        wejscie += "3\n4\nn";
    Przebieg p = uruchom_bez_terminala(ULAMKI_PROGRAM, wejscie, GetParam().argumenty, GetParam().deskryptory);
    EXPECT_FALSE(p.zawieszony);
    EXPECT_EQ(p.kod_wyjscia, 1);
    EXPECT_EQ(p.bledy, GetParam().bledy);
}

INSTANTIATE_TEST_SUITE_P(
    Deskryptory, Awarie,
    testing::Values(
        Awaria{"PelnyDysk", Deskryptory::WYJSCIE_PELNE, {},
               "ulamki: blad zapisu na standardowe wyjscie: No space left on device\n"},
        Awaria{"ZamknieteWyjscie", Deskryptory::WYJSCIE_ZAMKNIETE, {},
               "ulamki: blad zapisu na standardowe wyjscie: Bad file descriptor\n"},
        Awaria{"RuraBezCzytelnika", Deskryptory::RURA_BEZ_CZYTELNIKA, {},
               "ulamki: blad zapisu na standardowe wyjscie: Broken pipe\n"},
        Awaria{"ZamknieteWejscie", Deskryptory::WEJSCIE_ZAMKNIETE, {}, "ulamki: blad odczytu: Bad file descriptor\n"},
        Awaria{"PelnyDyskWsadowo", Deskryptory::WYJSCIE_PELNE, {"1/2"},
               "ulamki: blad zapisu na standardowe wyjscie: No space left on device\n"},
        Awaria{"ZamknieteWejscieWsadowo", Deskryptory::WEJSCIE_ZAMKNIETE, {"-"},
               "ulamki: blad odczytu: Bad file descriptor\n"},
        Awaria{"PomocNaPelnyDysk", Deskryptory::WYJSCIE_PELNE, {"--help"},
               "ulamki: blad zapisu na standardowe wyjscie: No space left on device\n"}));

} // namespace
