// The command line: options, fractions as arguments and from the standard
// input, what goes to each stream and the exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "proces.h"

namespace {

// One row of the tables below: the arguments and standard input given to one run of the program,
// and the output, error text and exit status expected from it. The rows are aggregates filled by
// position, so a new field belongs at the end, with a default, or the existing rows no longer fit.
// The one parameterized test takes each row, runs the program once and compares.
struct Wywolanie {
    // Seen only when googletest prints the parameter. The tables pass no name generator, so the
    // tests themselves are numbered by position: a row put in the middle shifts the numbers after
    // it, and the same name may stand in two tables.
    const char *nazwa;
    // The program's arguments without its own name, one string each, so no shell splits or
    // unquotes them: "--budget= 5" reaches the program as a single argument with the space in it.
    std::vector<std::string> argumenty;
    std::string wejscie;
    std::string wyjscie;
    std::string bledy;
    int kod;
    // The default lets most rows end at the exit status. Rows set it where the rest of the output
    // is long or depends on the time the run had, as with --budget=0.
    bool poczatek_wyjscia = false;   // `wyjscie` is only how the output begins
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Wywolanie. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const Wywolanie &w, std::ostream *os)
{
    *os << w.nazwa;
}

// The fixture holds nothing: each case starts a process of its own, so the cases share no state
// and their order does not matter.
class WierszPolecen : public testing::TestWithParam<Wywolanie> {};

TEST_P(WierszPolecen, WyjscieBledyIKod)
{
    const Wywolanie &w = GetParam();
    // The input comes before the arguments in this call, the other way round than in Wywolanie.
    // Both are strings or lists of strings, so mind the order when editing.
    Przebieg p = uruchom_bez_terminala(ULAMKI_PROGRAM, w.wejscie, w.argumenty);
    // The checks are EXPECT and not ASSERT so that one failing case reports its output, error text
    // and exit status together.
    EXPECT_FALSE(p.zawieszony);
    // With the flag set an empty `wyjscie` would match any output, so such a row needs some text
    // to begin with. EXPECT_TRUE alone would say only "false", hence the whole output is added to
    // the message.
    if (w.poczatek_wyjscia) {
        EXPECT_TRUE(p.wyjscie.starts_with(w.wyjscie)) << p.wyjscie;
    } else {
        EXPECT_EQ(p.wyjscie, w.wyjscie);
    }
    // Standard error is compared whole even when only the beginning of the output is, so one extra
    // warning fails the row.
    EXPECT_EQ(p.bledy, w.bledy);
    EXPECT_EQ(p.kod_wyjscia, w.kod);
}

// Three text lines: numerators, bars and denominators. A bar is as long as its denominator, so 20
// gets two dashes, and the numerator stands over the first of them; no line has trailing spaces.
// The third term is 1/5 and not 1/4 because the greedy rule takes floor(M/L) + 1: the remainder
// 1/4 gives 4 + 1 = 5, and 1/4 - 1/5 = 1/20. The empty line between two equations is not part of
// the constant; the rows put it in.
const std::string ROWNANIE_3_4 =
    "   3     1     1     1\n"
    "   -  =  -  +  -  +  --\n"
    "   4     2     5     20\n";
// A fraction that can be reduced is shown as given, then reduced, then expanded. One already in
// lowest terms, like 3/4 above, has no middle step.
const std::string ROWNANIE_6_8 =
    "   6     3     1     1     1\n"
    "   -  =  -  =  -  +  -  +  --\n"
    "   8     4     2     5     20\n";
// The one-line constants carry their own newline, so a row expecting several answers simply joins
// them in order.
const std::string JEDEN_3_4 = "3/4 = 1/2 + 1/5 + 1/20\n";
const std::string JEDEN_6_8 = "6/8 = 3/4 = 1/2 + 1/5 + 1/20\n";
// The last denominator has 18 digits, which sets the two limit rows: --max-digits 17 refuses this
// fraction and 18 lets it through. It is also far beyond 32 bits, so without -e the same fraction
// ends in the ZAKRES message.
const std::string JEDEN_125_127 = "125/127 = 1/2 + 1/3 + 1/7 + 1/125 + 1/16263 + 1/328586523 + 1/395886711027921750\n";
// Like the other message constants without the program's name in them, this is only the tail; the
// rows put "ulamki: " and the quoted fraction before it.
const std::string ZAKRES = "Zostal przekroczony zakres obliczen dla komputera (w 32 bitach musza sie miescic takze "
                           "iloczyny przed skroceniem); opcja -e liczy dokladnie\n";
// For the methods that need a value strictly between 0 and 1: it meets 3/3, 4/3, 0/5 and -1/2
// alike. Searches, --all and --count take 1/1 and 3/2 as well and refuse 0/5 with another text,
// without the word for a proper fraction.
const std::string NIEWLASCIWY = "to nie jest ulamek wlasciwy liczb dodatnich\n";
// Ends the messages about wrongly used options, which go with exit status 2. A file of
// denominators that can't be read gives status 2 too, but without this hint, since the help would
// not explain it.
const std::string SPROBUJ = "; sprobuj 'ulamki --help'\n";
// A one and 10000 zeros make 10001 digits, one more than the program reads. Leading zeros would
// not do here, as they don't count towards the limit. The row that uses it expects the quoted
// fraction cut to 60 characters, "1/" and 58 digits, before the dots.
const std::string CYFR_10001 = "1" + std::string(10000, '0');

// The refusal of a bad --part.
std::string zla_czesc(const std::string &czesc)
{
    // The same text answers a part out of range (0/4, 5/4), zero parts (1/0), words and a missing
    // slash, with the argument quoted as it was given.
    return "ulamki: nieprawidlowa czesc '" + czesc + "': potrzebne I/N, gdzie 1 <= I <= N <= 1000000" + SPROBUJ;
}

// Help and version end with status 0 even when a fraction follows; each usage error gives status 2
// and an empty output, as all options are checked before the first fraction is worked on. In a
// group of short options the message names both the letter and the group: '-x' in '-1x'. Control
// characters in an option's name come back as a backslash and three octal digits, so the message
// can't send them to a terminal.
INSTANTIATE_TEST_SUITE_P(
    Opcje, WierszPolecen,
    testing::Values(
        Wywolanie{"Pomoc", {"--help"}, "", "Uzycie: ulamki [OPCJA]... [L/M]...\n", "", 0, true},
        Wywolanie{"PomocKrotko", {"-h", "3/4"}, "", "Uzycie: ulamki", "", 0, true},
        Wywolanie{"Wersja", {"--version"}, "", "ulamki 1.1.0\n", "", 0},
        Wywolanie{"WersjaKrotko", {"-V"}, "", "ulamki 1.1.0\n", "", 0},
        Wywolanie{"NieznanaOpcja", {"--foo", "3/4"}, "", "", "ulamki: nieznana opcja '--foo'" + SPROBUJ, 2},
        Wywolanie{"NieznanaKrotka", {"-x"}, "", "", "ulamki: nieznana opcja '-x'" + SPROBUJ, 2},
        Wywolanie{"OpcjaBezArgumentu", {"--one-line=yes", "3/4"}, "", "",
                  "ulamki: opcja '--one-line' nie przyjmuje argumentu" + SPROBUJ, 2},
        Wywolanie{"BrakArgumentu", {"--max-digits"}, "", "", "ulamki: opcja '--max-digits' wymaga argumentu" + SPROBUJ, 2},
        // The option named is the one that was wrong, wherever it stood.
        Wywolanie{"ZlaKrotkaPoDlugiej", {"--exact", "-x1", "3/4"}, "", "", "ulamki: nieznana opcja '-x' w '-x1'" + SPROBUJ, 2},
        Wywolanie{"ZlaKrotkaPoDlugiejZArgumentem", {"-e", "--max-digits=5", "-x1"}, "", "",
                  "ulamki: nieznana opcja '-x' w '-x1'" + SPROBUJ, 2},
        Wywolanie{"ZlaKrotkaNaKoncuGrupy", {"-1x", "3/4"}, "", "", "ulamki: nieznana opcja '-x' w '-1x'" + SPROBUJ, 2},
        Wywolanie{"MinusWGrupie", {"-e-1", "3/4"}, "", "", "ulamki: nieznana opcja '-' w '-e-1'" + SPROBUJ, 2},
        Wywolanie{"DlugaBezNazwy", {"--=3"}, "", "", "ulamki: nieznana opcja '--=3'" + SPROBUJ, 2},
        Wywolanie{"SterujaceWNazwie", {"--\033]0;X\007"}, "", "", "ulamki: nieznana opcja '--\\033]0;X\\007'" + SPROBUJ, 2},
        Wywolanie{"LimitBezObliczenDokladnych", {"--max-digits=5", "3/4"}, "", "",
                  "ulamki: opcja '--max-digits' dziala tylko z obliczeniami dokladnymi (-e albo metoda inna niz greedy)" +
                      SPROBUJ, 2},
        Wywolanie{"ZlyLimitCyfr", {"--max-digits=0", "3/4"}, "", "",
                  "ulamki: nieprawidlowy limit cyfr '0': potrzebna liczba od 1 do 1000000000" + SPROBUJ, 2},
        // Nothing is read after a usage error, not even with - given.
        Wywolanie{"BladUzyciaNicNieCzyta", {"-", "--foo"}, "3/4\n", "", "ulamki: nieznana opcja '--foo'" + SPROBUJ, 2}));

// Fractions are handled one by one: a refused one writes its line to standard error and the next
// still gets its answer, but the status becomes 1. Options count wherever they stand, until "--",
// after which -1/2 is a fraction. For the limit on printed denominators take 83495/86387: after
// 1/2 the remainder is 80603/172774, six digits, yet --max-digits=5 accepts the result, whose
// longest denominator is 16856.
INSTANTIATE_TEST_SUITE_P(
    Argumenty, WierszPolecen,
    testing::Values(
        Wywolanie{"TrzyWiersze", {"3/4", "6/8"}, "", ROWNANIE_3_4 + "\n" + ROWNANIE_6_8, "", 0},
        Wywolanie{"JedenWiersz", {"-1", "3/4", "6/8"}, "", JEDEN_3_4 + JEDEN_6_8, "", 0},
        Wywolanie{"DlugaOpcjaPoUlamku", {"6/8", "--one-line"}, "", JEDEN_6_8, "", 0},
        Wywolanie{"ZakresAInnePotem", {"-1", "6/8", "125/127", "3/4"}, "", JEDEN_6_8 + JEDEN_3_4,
                  "ulamki: '125/127': " + ZAKRES, 1},
        Wywolanie{"Odmowy", {"-1", "3/3", "4/3", "0/5", "abc", "3/4x", "1/", "1/2/3", "1/99999999999"}, "", "",
                  "ulamki: '3/3': " + NIEWLASCIWY + "ulamki: '4/3': " + NIEWLASCIWY + "ulamki: '0/5': " +
                      NIEWLASCIWY + "ulamki: 'abc': nieczytelny ulamek\n" +
                      "ulamki: '3/4x': nieczytelny ulamek\nulamki: '1/': nieczytelny ulamek\n" +
                      "ulamki: '1/2/3': nieczytelny ulamek\n" +
                      "ulamki: '1/99999999999': liczba spoza zakresu 32 bitow; opcja -e liczy dokladnie\n",
                  1},
        Wywolanie{"UjemnyPoPodwojnymMinusie", {"-1", "--", "-1/2"}, "", "", "ulamki: '-1/2': " + NIEWLASCIWY, 1},
        // Between two equations one empty line, also when a refused one stood between them.
        Wywolanie{"OdmowaMiedzyRownaniami", {"3/4", "x", "6/8"}, "", ROWNANIE_3_4 + "\n" + ROWNANIE_6_8,
                  "ulamki: 'x': nieczytelny ulamek\n", 1},
        Wywolanie{"Dokladnie", {"-e", "-1", "125/127", "6/8"}, "", JEDEN_125_127 + JEDEN_6_8, "", 0},
        Wywolanie{"DokladnieDuzeLiczby", {"-e", "-1", "99999999999/100000000000"}, "",
                  "99999999999/100000000000 = 1/2 + 1/3 + 1/7 + 1/43 + 1/1807 + 1/3263549 + 1/21473831430665", "", 0, true},
        Wywolanie{"LimitCyfr", {"-e", "--max-digits", "17", "-1", "125/127", "3/4"}, "", JEDEN_3_4,
                  "ulamki: '125/127': mianownik przekroczylby limit 17 cyfr; limit mozna podniesc opcja "
                  "--max-digits\n",
                  1},
        // The limit holds for the printed denominators; the remainders' may be longer.
        Wywolanie{"LimitTylkoDlaMianownikowRozkladu", {"-e", "-1", "--max-digits=5", "83495/86387"}, "",
                  "83495/86387 = 1/2 + 1/3 + 1/8 + 1/123 + 1/16856\n", "", 0},
        Wywolanie{"LimitJednejCyfry", {"-e", "-1", "--max-digits=1", "3/4"}, "", "",
                  "ulamki: '3/4': mianownik przekroczylby limit 1 cyfry; limit mozna podniesc opcja --max-digits\n", 1},
        // Leading zeros are no digits of the value.
        Wywolanie{"ZeraWiodace", {"-e", "-1", std::string(10000, '0') + "1/3"}, "", "1/3 = 1/4 + 1/12\n", "", 0, true},
        Wywolanie{"LimitCyfrWystarczy", {"-e", "--max-digits", "18", "-1", "125/127"}, "", JEDEN_125_127, "", 0},
        Wywolanie{"ZaDlugaLiczba", {"-e", "-1", "1/" + CYFR_10001}, "", "",
                  "ulamki: '1/" + CYFR_10001.substr(0, 58) + "...': liczba dluzsza niz 10000 cyfr\n", 1}));

// It is joined from SPROBUJ while the program starts. Strings in one source file are built in the
// order they stand, so this one must stay below SPROBUJ.
const std::string POROWNANIE_WYKLUCZA = "ulamki: opcja '--compare' wyklucza sie z -1, -m i -s" + SPROBUJ;
// Despite its name the text is common to the greedy steps; each row adds the numbers. Step 1 for
// 4/17 adds "17/4) + 1 = 5": floor(4.25) is 4, so c = 5, and 4/17 - 1/5 = 3/85 is what step 2
// starts from.
const std::string KROK_4_17 = "c = podloga(M/L) + 1 = podloga(";
// Closes each greedy step but the last, where the remainder is itself a unit fraction and becomes
// the final term.
const std::string NAJWIEKSZY = ": najwiekszy ulamek egipski mniejszy od reszty\n";

// In the comparison table the second column is the number of terms and the third the digits of the
// largest denominator: splitting gives 3/4 seven terms up to 1/420, so 7 and 3. Each method that
// ties for the best gets the star. A method that can't expand the fraction shows dashes and its
// reason, and the status stays 0, while the same refusal through -m gives 1. The Golomb step
// checks by hand: 3/7 - 1/35 = 14/35 = 2/5.
INSTANTIATE_TEST_SUITE_P(
    Metody, WierszPolecen,
    testing::Values(
        Wywolanie{"Kroki", {"-s", "-1", "4/17"}, "",
                  "Krok 1: 4/17 - 1/5 = 3/85; " + KROK_4_17 + "17/4) + 1 = 5" + NAJWIEKSZY +
                      "Krok 2: 3/85 - 1/29 = 2/2465; " + KROK_4_17 + "85/3) + 1 = 29" + NAJWIEKSZY +
                      "Krok 3: 2/2465 - 1/1233 = 1/3039345; " + KROK_4_17 + "2465/2) + 1 = 1233" + NAJWIEKSZY +
                      "Krok 4: 1/3039345 jest ulamkiem egipskim, ostatnim wyrazem\n"
                      "4/17 = 1/5 + 1/29 + 1/1233 + 1/3039345\n",
                  "", 0},
        Wywolanie{"KrokiWTrzechWierszach", {"-m", "golomb", "-s", "3/7"}, "",
                  "Krok 1: c = L' * M = 5 * 7 = 35; L' = 5 to odwrotnosc 3 modulo 7 (3 * 5 = 2 * 7 + 1)\n"
                  "   3     1      2\n"
                  "   -  -  --  =  -\n"
                  "   7     35     5\n",
                  "", 0, true},
        // Every method but greedy computes exactly, without -e.
        Wywolanie{"MetodaLiczyDokladnie", {"-m", "fibonacci", "-1", "3/4", "125/127"}, "",
                  "3/4 = 1/2 + 1/4\n" + JEDEN_125_127,
                  "", 0},
        Wywolanie{"Porownanie", {"--compare", "5/121"}, "",
                  "5/121\nmetoda               wyrazy   cyfry   rozklad\n"
                  "greedy                    5      25   1/25 + 1/757 + 1/763309 + 1/873960180913 + "
                  "1/1527612795642093418846225\n",
                  "", 0, true},
        // The searches join the table, the best of each column marked.
        Wywolanie{"PorownanieCale", {"--compare", "3/4"}, "",
                  "3/4\n"
                  "metoda               wyrazy   cyfry   rozklad\n"
                  "greedy                    3       2   1/2 + 1/5 + 1/20\n"
                  "fibonacci                 2*      1*  1/2 + 1/4\n"
                  "odd-greedy                -       -   parzysty mianownik: nie ma rozkladu na nieparzyste mianowniki\n"
                  "golomb                    3       2   1/2 + 1/6 + 1/12\n"
                  "pairing                   2*      1*  1/2 + 1/4\n"
                  "splitting                 7       3   1/4 + 1/5 + 1/6 + 1/20 + 1/21 + 1/30 + 1/420\n"
                  "engel                     2*      1*  1/2 + 1/4\n"
                  "continued-fraction        3       2   1/2 + 1/6 + 1/12\n"
                  "binary                    2*      1*  1/2 + 1/4\n"
                  "reverse-greedy            2*      1*  1/2 + 1/4\n"
                  "shortest                  2*      1*  1/2 + 1/4\n"
                  "smallest                  2*      1*  1/2 + 1/4\n"
                  "least-sum                 2*      1*  1/2 + 1/4\n",
                  "", 0},
        Wywolanie{"NieznanaMetoda", {"-m", "best", "3/4"}, "", "",
                  "ulamki: nieznana metoda 'best'; metody: greedy, fibonacci, odd-greedy, golomb, pairing, splitting, "
                  "engel, continued-fraction, binary, reverse-greedy, shortest, smallest, least-sum" + SPROBUJ,
                  2},
        // A table has every method's row, each on one line.
        Wywolanie{"PorownanieZJednymWierszem", {"--compare", "-1", "3/4"}, "", "", POROWNANIE_WYKLUCZA, 2},
        Wywolanie{"PorownanieZMetoda", {"-m", "greedy", "--compare", "3/4"}, "", "", POROWNANIE_WYKLUCZA, 2},
        Wywolanie{"PorownanieZKrokami", {"--compare", "-s", "-m", "pairing", "3/4"}, "", "", POROWNANIE_WYKLUCZA, 2},
        Wywolanie{"KrokiBezKrokow", {"-m", "pairing", "-s", "3/7"}, "", "",
                  "ulamki: metoda 'pairing' nie ma krokow; kroki maja metody: greedy, fibonacci, odd-greedy, golomb, "
                  "engel" + SPROBUJ,
                  2},
        Wywolanie{"LimitWyrazow", {"-m", "splitting", "--max-terms=254", "-1", "8/11", "3/7"}, "",
                  "3/7 = 1/7 + 1/8 + 1/9 + 1/56 + 1/57 + 1/72 + 1/3192\n",
                  "ulamki: '8/11': rozwiniecie mialoby wiecej niz 254 wyrazy; limit mozna podniesc opcja --max-terms\n",
                  1},
        // Every method's refusal by a limit names the option that lifts it.
        Wywolanie{"LimitWyrazowZOpcja", {"-m", "splitting", "-1", "--max-terms=5", "5/121"}, "", "",
                  "ulamki: '5/121': rozwiniecie mialoby wiecej niz 5 wyrazow; limit mozna podniesc opcja --max-terms\n",
                  1},
        Wywolanie{"LimitCyfrMetody", {"-m", "odd-greedy", "-1", "3/179"}, "", "",
                  "ulamki: '3/179': mianownik przekroczylby limit 100000 cyfr; limit mozna podniesc opcja "
                  "--max-digits\n",
                  1},
        // The term limit holds for the result, not for the terms in hand on the way.
        Wywolanie{"LimitWyrazowParowania", {"-m", "pairing", "-1", "--max-terms", "2", "31/60"}, "",
                  "31/60 = 1/2 + 1/60\n", "", 0},
        Wywolanie{"OdmowaMetody", {"-m", "odd-greedy", "-1", "3/4"}, "", "",
                  "ulamki: '3/4': parzysty mianownik: nie ma rozkladu na nieparzyste mianowniki\n",
                  1}));

// Two such fractions show why: 1/3 + 1/5 = 8/15. Over an odd common denominator each numerator is
// odd, an even number of them adds up to an even one, and reducing by an odd factor leaves it
// even. So twelve terms can't make 1/1.
const std::string PARZYSTA_LICZBA = "nie ma rozwiniecia: parzysta liczba ulamkow o nieparzystych mianownikach daje po "
                                     "skroceniu ulamek o parzystym liczniku\n";
// Three terms for 1/2 do exist, 1/4 + 1/6 + 1/12 among them, but each such expansion needs a
// denominator of two digits, so the answer holds only within the limit. The number of cut branches
// is part of the text: a change in how the search walks can alter it while the answer stays right.
const std::string BRAK_W_JEDNEJ_CYFRZE = "nie ma rozwiniecia przy --terms=3 wsrod mianownikow do 1 cyfry (limit "
                                         "--max-digits przycial 2 galezie przeszukiwania)\n";
// Shared by --count and --all. Counting prints nothing for the refused fraction, whereas listing
// has already printed the expansions it reached before the limit.
const std::string LIMIT_2_CYFR = "mianownik przekroczylby limit 2 cyfr; limit mozna podniesc opcja --max-digits\n";
// Goes with an answer and not instead of one: the expansion is still on standard output, but the
// status is 1.
const std::string BEZ_DOWODU = "nie udowodniono, ze to najlepszy rozklad: skonczyl sie czas (--budget)\n";

// Expansions have distinct terms, which fixes the counts. For two terms 1/N = 1/x + 1/y means (x -
// N)(y - N) = N^2, so each pair of different divisors of N^2 gives one expansion: for N = 10^18,
// N^2 has 37 * 37 = 1369 divisors, and (1369 - 1) / 2 = 684. The rows with unreadable denominator
// files expect the system's own error texts in English, so they depend on the C library and
// locale.
INSTANTIATE_TEST_SUITE_P(
    Szukanie, WierszPolecen,
    testing::Values(
        Wywolanie{"Najkrotsze", {"-m", "shortest", "-1", "732/733", "5/121", "8/11"}, "",
                  "732/733 = 1/2 + 1/3 + 1/7 + 1/45 + 1/7330 + 1/20524 + 1/26388\n5/121 = 1/33 + 1/121 + 1/363\n"
                  "8/11 = 1/2 + 1/6 + 1/22 + 1/66\n",
                  "", 0},
        Wywolanie{"NajmniejszeINieparzyste", {"-m", "smallest", "-1", "7/19"}, "", "7/19 = 1/3 + 1/38 + 1/114\n", "", 0},
        Wywolanie{"NajkrotszeNieparzyste", {"-m", "shortest", "--odd", "-1", "3/179", "4/5"}, "",
                  "3/179 = 1/63 + 1/1611 + 1/3759\n4/5 = 1/3 + 1/5 + 1/7 + 1/15 + 1/21 + 1/105\n", "", 0},
        // Out of time: the best found so far, said not to be proven, status 1.
        Wywolanie{"BudzetWyczerpany", {"-m", "shortest", "--budget=0", "-1", "732/733"}, "", "732/733 = 1/2 + 1/3 + ",
                  "ulamki: '732/733': " + BEZ_DOWODU, 1, true},
        // The table as ever, then the search's message once for the
        // fraction, though both searches ran out of time.
        Wywolanie{"PorownanieBudzetWyczerpany", {"--compare", "--budget=0", "732/733"}, "",
                  "732/733\nmetoda               wyrazy   cyfry   rozklad\n", "ulamki: '732/733': " + BEZ_DOWODU, 1,
                  true},
        // The digit limit is compared by digits: a billion of them costs
        // nothing (10^1000000000 - 1 was once built first). A unit fraction
        // is its own shortest and smallest expansion; odd denominators with
        // no time left fall back on odd greedy, distinct terms.
        Wywolanie{"SzukanieZLimitemMiliardaCyfr", {"-1", "-m", "shortest", "--max-digits=1000000000", "2/3", "1/2"},
                  "", "2/3 = 1/2 + 1/6\n1/2 = 1/2\n", "", 0},
        Wywolanie{"NajmniejszeJednostkowe", {"-1", "-m", "smallest", "1/7", "2/4", "13/50"}, "",
                  "1/7 = 1/7\n2/4 = 1/2 = 1/2\n13/50 = 1/5 + 1/25 + 1/50\n", "", 0},
        Wywolanie{"PorownanieJednostkowego", {"--compare", "1/2"}, "",
                  "1/2\n"
                  "metoda               wyrazy   cyfry   rozklad\n"
                  "greedy                    2       1*  1/3 + 1/6\n"
                  "fibonacci                 1*      1*  1/2\n"
                  "odd-greedy                -       -   parzysty mianownik: nie ma rozkladu na nieparzyste mianowniki\n"
                  "golomb                    1*      1*  1/2\n"
                  "pairing                   1*      1*  1/2\n"
                  "splitting                 1*      1*  1/2\n"
                  "engel                     1*      1*  1/2\n"
                  "continued-fraction        1*      1*  1/2\n"
                  "binary                    1*      1*  1/2\n"
                  "reverse-greedy            1*      1*  1/2\n"
                  "shortest                  1*      1*  1/2\n"
                  "smallest                  1*      1*  1/2\n"
                  "least-sum                 1*      1*  1/2\n",
                  "", 0},
        Wywolanie{"NieparzysteBezCzasu", {"-1", "-m", "shortest", "--odd", "--budget=0", "2/3"}, "",
                  "2/3 = 1/3 + 1/5 + 1/9 + 1/45\n", "ulamki: '2/3': " + BEZ_DOWODU, 1},
        Wywolanie{"Liczenie", {"--count=3", "5/19", "4/13", "1/1"}, "", "5/19: 11\n4/13: 4\n1/1: 1\n", "", 0},
        // A fraction above 1 too, with 1/1 as a term.
        Wywolanie{"WszystkieZWejscia", {"--all=2", "-"}, "5 19\n2/3\n3/2\n0/5\n",
                  "5/19 = 1/4 + 1/76\n2/3 = 1/2 + 1/6\n3/2 = 1/1 + 1/2\n",
                  "ulamki: '0/5': to nie jest ulamek liczb dodatnich\n", 1},
        // A walk that would need a denominator past --max-digits has no count;
        // the lines listed before it are expansions all the same.
        Wywolanie{"LiczenieLimitCyfr", {"--count=3", "--max-digits=2", "1/2", "5/11", "3/4"}, "", "1/2: 6\n3/4: 3\n",
                  "ulamki: '5/11': " + LIMIT_2_CYFR, 1},
        Wywolanie{"WszystkieLimitCyfr", {"--all=3", "--max-digits=2", "5/11"}, "",
                  "5/11 = 1/3 + 1/9 + 1/99\n5/11 = 1/3 + 1/11 + 1/33\n", "ulamki: '5/11': " + LIMIT_2_CYFR, 1},
        Wywolanie{"DwaWyrazyPonad2Do61", {"--count=2", "1/3129887182459501488", "1/1000000000000000000"}, "",
                  "1/3129887182459501488: 364\n1/1000000000000000000: 684\n", "", 0},
        Wywolanie{"NieparzysteBezSzukania", {"--odd", "3/4"}, "", "",
                  "ulamki: opcja '--odd' dziala tylko z szukaniami (-m shortest, smallest, least-sum), --all, --count i "
                  "--compare" + SPROBUJ,
                  2},
        Wywolanie{"LiczenieZMetoda", {"--count=3", "-m", "golomb", "3/4"}, "", "",
                  "ulamki: opcje '--all' i '--count' wykluczaja sie z -m, -s i --compare" + SPROBUJ, 2},
        Wywolanie{"ZlyBudzet", {"--budget=x", "3/4"}, "", "",
                  "ulamki: nieprawidlowy budzet 'x': potrzebna liczba sekund od 0 do 1000000000" + SPROBUJ, 2},
        // Every option's number is read alike: plain decimal digits, the
        // budget's with a decimal point; no space, sign, exponent or base.
        Wywolanie{"BudzetUlamkowy", {"-m", "shortest", "--budget=2.5", "-1", "3/4", "1/2"}, "",
                  "3/4 = 1/2 + 1/4\n1/2 = 1/2\n", "", 0},
        Wywolanie{"BudzetZeSpacja", {"--budget= 5", "3/4"}, "", "",
                  "ulamki: nieprawidlowy budzet ' 5': potrzebna liczba sekund od 0 do 1000000000" + SPROBUJ, 2},
        Wywolanie{"BudzetSzesnastkowy", {"--budget=0x1p-1074", "3/4"}, "", "",
                  "ulamki: nieprawidlowy budzet '0x1p-1074': potrzebna liczba sekund od 0 do 1000000000" + SPROBUJ, 2},
        Wywolanie{"BudzetZWykladnikiem", {"--budget=1e3", "3/4"}, "", "",
                  "ulamki: nieprawidlowy budzet '1e3': potrzebna liczba sekund od 0 do 1000000000" + SPROBUJ, 2},
        Wywolanie{"WatkiZeZnakiem", {"-j", "+2", "-"}, "", "",
                  "ulamki: nieprawidlowa liczba watkow '+2': potrzebna liczba od 1 do 256" + SPROBUJ, 2},
        Wywolanie{"LimitWyrazowZeZnakiem", {"--max-terms=+5", "3/4"}, "", "",
                  "ulamki: nieprawidlowy limit wyrazow '+5': potrzebna liczba od 1 do 1000000000" + SPROBUJ, 2},
        Wywolanie{"LiczbaWyrazowZUlamkiem", {"--count=2.0", "3/4"}, "", "",
                  "ulamki: nieprawidlowa liczba wyrazow '2.0': potrzebna liczba od 1 do 100 albo any" + SPROBUJ, 2},
        Wywolanie{"ZeraWiodaceOpcji", {"--count=002", "3/4"}, "", "3/4: 1\n", "", 0},
        // Sets of denominators, from the command line and from a batch.
        Wywolanie{"Kwadraty", {"-1", "-m", "smallest", "--terms=10", "--squares", "1/2"}, "",
                  "1/2 = 1/4 + 1/9 + 1/16 + 1/25 + 1/49 + 1/144 + 1/225 + 1/400 + 1/784 + 1/1225\n", "", 0},
        Wywolanie{"KwadratyDowolnieWeWsadzie", {"--count=any", "--squares", "--max-denominator=2025", "-"},
                  "1/2\n1/3\n", "1/2: 3\n1/3: 4\n", "", 0},
        Wywolanie{"DowolnaLista", {"--all=any", "--max-denominator=12", "1/2"}, "",
                  "1/2 = 1/2\n1/2 = 1/3 + 1/6\n1/2 = 1/4 + 1/6 + 1/12\n", "", 0},
        Wywolanie{"GladkieBezCzynnika", {"-m", "shortest", "--smooth=5", "3/14"}, "", "",
                  "ulamki: '3/14': nie ma rozwiniecia: mianownik ma czynnik pierwszy wiekszy niz 5, a zaden dozwolony "
                  "mianownik go nie ma\n", 1},
        Wywolanie{"PustyZbior", {"-m", "shortest", "--odd", "--multiple-of=4", "1/3"}, "", "",
                  "ulamki: '1/3': nie ma rozwiniecia: zaden mianownik nie spelnia --multiple-of=4\n", 1},
        // Odd denominators only: K of them make a numerator of K's parity,
        // proven at once; a count of the other parity is 0 without a walk.
        Wywolanie{"NieparzysteParzyscieWyrazow", {"-1", "-m", "smallest", "--odd", "--terms=12", "1/1"}, "", "",
                  "ulamki: '1/1': " + PARZYSTA_LICZBA, 1},
        Wywolanie{"NieparzysteTrzyWyrazyZeZbioru", {"-1", "-m", "least-sum", "--odd", "--multiple-of=3", "--terms=3", "2/9"},
                  "", "",
                  "ulamki: '2/9': nie ma rozwiniecia: nieparzysta liczba ulamkow o nieparzystych mianownikach daje po "
                  "skroceniu ulamek o nieparzystym liczniku\n",
                  1},
        Wywolanie{"NieparzysteLiczenieParzystosci", {"--count=4", "--odd", "1/1", "2/5"}, "", "1/1: 0\n2/5: 22\n", "", 0},
        // A proof of none says how far it holds: at every size, exit 1;
        // only within the digit limit, with what the limit cut, exit 3,
        // unless some other fraction failed otherwise. A largest
        // denominator is part of the question, not a limit.
        Wywolanie{"BrakTylkoWLimicieCyfr", {"-1", "-m", "shortest", "--terms=3", "--max-digits=1", "1/2"}, "", "",
                  "ulamki: '1/2': " + BRAK_W_JEDNEJ_CYFRZE, 3},
        Wywolanie{"BrakPrzyKazdejWielkosci", {"-1", "-m", "shortest", "--terms=2", "--max-digits=3", "1/1"}, "", "",
                  "ulamki: '1/1': nie ma rozwiniecia przy --terms=2 (dla mianownikow dowolnej wielkosci)\n", 1},
        Wywolanie{"BrakNieparzystychPrzyKazdejWielkosci",
                  {"-1", "-m", "shortest", "--odd", "--terms=3", "--max-digits=2", "1/1"}, "", "",
                  "ulamki: '1/1': nie ma rozwiniecia na nieparzyste mianowniki przy --terms=3 (dla mianownikow dowolnej "
                  "wielkosci)\n",
                  1},
        Wywolanie{"BrakZNajwiekszymMianownikiem",
                  {"-1", "-m", "smallest", "--terms=2", "--max-digits=1", "--max-denominator=10", "1/1"}, "", "",
                  "ulamki: '1/1': nie ma rozwiniecia przy --terms=2 --max-denominator=10 (niezaleznie od limitu cyfr)\n",
                  1},
        Wywolanie{"BrakWLimicieIZnalezione", {"-1", "-m", "shortest", "--terms=3", "--max-digits=1", "1/2", "3/4"}, "",
                  "3/4 = 1/3 + 1/4 + 1/6\n", "ulamki: '1/2': " + BRAK_W_JEDNEJ_CYFRZE, 3},
        Wywolanie{"BrakWLimicieIPrzyKazdejWielkosci",
                  {"-1", "-m", "shortest", "--terms=3", "--max-digits=1", "1/2", "2/1"}, "", "",
                  "ulamki: '1/2': " + BRAK_W_JEDNEJ_CYFRZE +
                      "ulamki: '2/1': nie ma rozwiniecia przy --terms=3 (dla mianownikow dowolnej wielkosci)\n",
                  1},
        Wywolanie{"WsadBrakWLimicie", {"-1", "-m", "shortest", "--terms=3", "--max-digits=1", "-"}, "1/2\n3/4\n",
                  "3/4 = 1/3 + 1/4 + 1/6\n", "ulamki: '1/2': " + BRAK_W_JEDNEJ_CYFRZE, 3},
        Wywolanie{"WsadBrakWLimicieIInnyBlad", {"-1", "-m", "shortest", "--terms=3", "--max-digits=1", "-"},
                  "1/2\n0/5\n", "", "ulamki: '1/2': " + BRAK_W_JEDNEJ_CYFRZE + "ulamki: '0/5': to nie jest ulamek liczb dodatnich\n",
                  1},
        // Fewer terms ruled out within the limit only: the answer, and a note.
        Wywolanie{"NajkrotszeZUwagaOLimicie", {"-1", "-m", "shortest", "--odd", "--max-digits=2", "4/5"}, "",
                  "4/5 = 1/3 + 1/5 + 1/11 + 1/15 + 1/21 + 1/33 + 1/55 + 1/77\n",
                  "ulamki: '4/5': krotszego rozwiniecia nie ma wsrod mianownikow do 2 cyfr (limit --max-digits "
                  "przycial 7 galezi przeszukiwania); wiekszych nie sprawdzono\n",
                  0},
        Wywolanie{"Sprawdzenie", {"--count", "4", "--max-denominator=60", "--verify", "1/1"}, "", "1/1: 6\n",
                  "ulamki: '1/1': 6 rozwiniec: potwierdzone niezaleznie\n", 0},
        Wywolanie{"KwadratyBezSzukania", {"--squares", "1/2"}, "", "",
                  "ulamki: opcje '--squares', '--multiple-of', '--smooth' i '--denominators-from' dzialaja tylko z "
                  "szukaniami (-m shortest, smallest, least-sum), --all i --count" + SPROBUJ, 2},
        Wywolanie{"DowolnieBezGranicy", {"--count=any", "--squares", "1/2"}, "", "",
                  "ulamki: '--all=any' i '--count=any' potrzebuja skonczonego zbioru mianownikow: --max-denominator "
                  "albo --denominators-from" + SPROBUJ, 2},
        Wywolanie{"DowolnieZCzescia", {"--count=any", "--max-denominator=9", "--part=1/2", "1/2"}, "", "",
                  "ulamki: opcja '--part' dziala z --all=K i --count=K, nie z dowolna liczba wyrazow" + SPROBUJ, 2},
        Wywolanie{"SprawdzenieBezPytania", {"--verify", "1/2"}, "", "",
                  "ulamki: opcja '--verify' dziala tylko z szukaniami (-m shortest, smallest, least-sum) i --count" +
                      SPROBUJ, 2},
        Wywolanie{"ZlaWielokrotnosc", {"--multiple-of=0", "--count=2", "1/2"}, "", "",
                  "ulamki: nieprawidlowa wielokrotnosc '0': potrzebna liczba od 1 do 999999999999999" + SPROBUJ, 2},
        Wywolanie{"ZlaGladkosc", {"--smooth=1000001", "--count=2", "1/2"}, "", "",
                  "ulamki: nieprawidlowa granica dzielnikow pierwszych '1000001': potrzebna liczba od 1 do 1000000" +
                      SPROBUJ, 2},
        Wywolanie{"ZbiorNieczytelny", {"--denominators-from=/nonexistent/zbior", "--count=2", "1/2"}, "", "",
                  "ulamki: nie mozna odczytac '/nonexistent/zbior': No such file or directory\n", 2},
        Wywolanie{"ZbiorKatalogiem", {"--denominators-from=/", "--count=2", "1/2"}, "", "",
                  "ulamki: nie mozna odczytac '/': Is a directory\n", 2},
        Wywolanie{"ZleWatki", {"-j", "0", "-"}, "", "",
                  "ulamki: nieprawidlowa liczba watkow '0': potrzebna liczba od 1 do 256" + SPROBUJ, 2},
        Wywolanie{"ZaDuzoWatkow", {"--jobs=257", "-"}, "", "",
                  "ulamki: nieprawidlowa liczba watkow '257': potrzebna liczba od 1 do 256" + SPROBUJ, 2},
        Wywolanie{"CzescZero", {"--count=7", "--part=0/4", "1/1"}, "", "", zla_czesc("0/4"), 2},
        Wywolanie{"CzescPozaCzesciami", {"--count=7", "--part=5/4", "1/1"}, "", "", zla_czesc("5/4"), 2},
        Wywolanie{"CzesciZero", {"--count=7", "--part=1/0", "1/1"}, "", "", zla_czesc("1/0"), 2},
        Wywolanie{"CzescSlowami", {"--all=7", "--part=jedna/cztery", "1/1"}, "", "", zla_czesc("jedna/cztery"), 2},
        Wywolanie{"CzescBezKreski", {"--count=7", "--part=4", "1/1"}, "", "", zla_czesc("4"), 2},
        Wywolanie{"CzescBezWyliczania", {"-m", "shortest", "--part=1/4", "3/4"}, "", "",
                  "ulamki: opcje '--part' i '--estimate' dzialaja tylko z --all i --count" + SPROBUJ, 2},
        Wywolanie{"SzacunekCzesci", {"--count=7", "--estimate", "--part=1/4", "1/1"}, "", "",
                  "ulamki: opcja '--estimate' szacuje cale wyliczenie i wyklucza sie z --part" + SPROBUJ, 2},
        // Parts with nothing in them are empty, not errors.
        Wywolanie{"CzescDwochWyrazow", {"--count=2", "--part=3/3", "1/2"}, "", "1/2: 0\n", "", 0}));

// Blank lines are skipped, spaces or tabs can stand for the slash, and the last line needs no
// newline. "-" is read at its place among the arguments: with 6/8, -, 3/4 the answers from the
// input come between the two. A line with a third field is refused and quoted only up to the
// second, so "3 / 4" is shown as '3 /...'. An empty input is no error and gives status 0.
INSTANTIATE_TEST_SUITE_P(
    ZWejscia, WierszPolecen,
    testing::Values(
        Wywolanie{"Wiersze", {"-1", "-"}, "3/4\n\n  6 8  \n\t3\t4\t\n \n6/8", JEDEN_3_4 + JEDEN_6_8 + JEDEN_3_4 + JEDEN_6_8,
                  "", 0},
        Wywolanie{"TrzyWiersze", {"-"}, "3/4\n6/8\n", ROWNANIE_3_4 + "\n" + ROWNANIE_6_8, "", 0},
        Wywolanie{"ZArgumentamiWKolejnosci", {"-1", "6/8", "-", "3/4"}, "125/127\n1 2\n",
                  JEDEN_6_8 + "1/2 = 1/3 + 1/6\n" + JEDEN_3_4, "ulamki: '125/127': " + ZAKRES, 1},
        Wywolanie{"ZleWiersze", {"-1", "-"}, "1 2 3\nx\n3 / 4\n3/4\n", JEDEN_3_4,
                  "ulamki: '1 2...': nieczytelny ulamek\nulamki: 'x': nieczytelny ulamek\n"
                  "ulamki: '3 /...': nieczytelny ulamek\n",
                  1},
        Wywolanie{"ZaDlugiWiersz", {"-e", "-1", "-"}, "1/" + std::string(30000, '9') + "\n3/4\n", JEDEN_3_4,
                  "ulamki: '1/" + std::string(58, '9') + "...': nieczytelny ulamek albo liczba dluzsza niz 10000 cyfr\n",
                  1},
        // However many leading zeros a line's numbers have.
        Wywolanie{"ZeraWiodaceWWierszu", {"-e", "-1", "-"},
                  std::string(50000, '0') + "3 " + std::string(50000, '0') + "4\n+" + std::string(20000, '0') + "1/" +
                      std::string(20000, '0') + "2\n",
                  JEDEN_3_4 + "1/2 = 1/3 + 1/6\n", "", 0},
        Wywolanie{"PusteWejscie", {"-1", "-"}, "", "", "", 0}));

// A failed write to standard error ends the program, even while its input
// never ends: here standard error is a pipe whose reader is gone, with
// SIGPIPE ignored, and the input is endless.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Z_SANITYZEREM = true;  // its shadow memory needs more address space than any cap
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The inner #if is separate on purpose: a compiler without __has_feature can't parse the call,
// even behind a defined() on the same line.
constexpr bool Z_SANITYZEREM = true;
#else
constexpr bool Z_SANITYZEREM = false;
#endif
#else
// Neither way of asking reports a sanitizer, so WieleWyrazowWMalejPamieci runs under its memory
// cap.
constexpr bool Z_SANITYZEREM = false;
#endif

// --estimate: one line per fraction, the count and the time each with its
// standard error. A walk too small to cut is one subtree, which every
// draw takes: its count is then exact.
TEST(Szacunek, JedenWiersz)
{
    // Both counts can be checked by hand. Two distinct terms make 1/2 only as 1/3 + 1/6, since 1/4
    // + 1/4 repeats a term, so the estimate is 1; 1/1 would need 1/2 twice, so it is 0.
    const Przebieg p = uruchom_bez_terminala(ULAMKI_PROGRAM, "", {"--estimate", "--count=2", "1/2", "1/1"});
    EXPECT_EQ(p.kod_wyjscia, 0);
    EXPECT_EQ(p.bledy, "");
    const std::size_t koniec = p.wyjscie.find('\n');
    // The test must stop here when there is no newline: koniec + 1 would wrap round to 0 and the
    // second line would become the whole output.
    ASSERT_NE(koniec, std::string::npos) << p.wyjscie;
    // The first line loses its newline and the second keeps it, which the last checks on each rely
    // on.
    const std::string pierwszy = p.wyjscie.substr(0, koniec), drugi = p.wyjscie.substr(koniec + 1);
    // The seconds vary from run to run; the rest of the line does not.
    EXPECT_EQ(pierwszy.rfind("1/2: okolo 1 rozwiniec (+-0%), okolo ", 0), 0u) << pierwszy;
    // These pieces surround the changing numbers, so each is searched for anywhere in the line and
    // their order is not checked.
    EXPECT_NE(pierwszy.find(" s czasu procesora (+-"), std::string::npos) << pierwszy;
    EXPECT_NE(pierwszy.find("%); probka: "), std::string::npos) << pierwszy;
    EXPECT_NE(pierwszy.find(" z 1 poddrzew, "), std::string::npos) << pierwszy;
    // With the newline cut off, the last character is the unit of the closing time.
    EXPECT_EQ(pierwszy.back(), 's') << pierwszy;
    // rfind with position 0 can match only at the start, so it returns 0 exactly when the line
    // begins with this text.
    EXPECT_EQ(drugi.rfind("1/1: okolo 0 rozwiniec (+-0%), okolo ", 0), 0u) << drugi;
    // The first newline is also the last character, so nothing follows the second fraction's line.
    // An empty rest is caught by the check above, not here: find and size() - 1 would then both be
    // npos.
    EXPECT_EQ(drugi.find('\n'), drugi.size() - 1) << drugi;
}

// A count or listing into 100 terms, the most taken, ends by itself at the
// digit limit with that message, in a small address space: the numbers of
// its first branch, whose digits double with each term, once filled any
// memory there was. The cap only keeps a failing program from taking the
// machine; the program's own end is what the test waits for.
TEST(Awarie, WieleWyrazowWMalejPamieci)
{
    // The limit of 100000 digits is the program's default, as the test passes no --max-digits.
    const std::string LIMIT = "mianownik przekroczylby limit 100000 cyfr; limit mozna podniesc opcja --max-digits\n";
    for (const char *opcja : {"--count=100", "--all=100"}) {
        // sh -c takes the argument after the command as $0 and the rest as "$@", so this runs the
        // program with the option and the two fractions, with no quoting of its path needed.
        // ulimit -v counts in units of 1024 bytes, about 195 MiB here, and && keeps the program
        // from running uncapped if the limit can't be set. exec replaces the shell, so the exit
        // status is the program's own.
        const std::string polecenie = std::string(Z_SANITYZEREM ? "" : "ulimit -v 200000 && ") + "exec \"$0\" \"$@\"";
        Przebieg p = uruchom_bez_terminala("/bin/sh", "", {"-c", polecenie, ULAMKI_PROGRAM, opcja, "1/2", "999/1000"},
                                           Deskryptory::ZWYKLE, 25);
        EXPECT_FALSE(p.zawieszony) << opcja;
        // Listing prints nothing either: the limit is met on the first branch, before any
        // expansion is complete.
        EXPECT_EQ(p.wyjscie, "") << opcja;
        // Two messages, one per fraction: running into the limit on 1/2 must leave the program
        // able to go on to 999/1000.
        EXPECT_EQ(p.bledy, "ulamki: '1/2': " + LIMIT + "ulamki: '999/1000': " + LIMIT) << opcja;
        EXPECT_EQ(p.kod_wyjscia, 1) << opcja;
    }
}

TEST(Awarie, ZamknieteBledyKonczaProgram)
{
    // `yes` repeats 1/1, which the default method refuses, so each input line makes the program
    // write to standard error. 2>&1 sends that into the pipe to `true`, which exits without
    // reading. The ignored signal is inherited, so writes return an error instead of killing the
    // program. Its status is echoed to the outer standard error, past the broken pipe. `yes` has
    // its own errors discarded, or its complaint about the closed pipe would land in the compared
    // text.
    const std::string polecenie = std::string("trap '' PIPE; yes 1/1 2>/dev/null | (") + ULAMKI_PROGRAM +
                                  " -1 - 2>&1; echo \"kod $?\" >&2) | true";
    Przebieg p = uruchom_bez_terminala("/bin/sh", "", {"-c", polecenie});
    EXPECT_FALSE(p.zawieszony);
    // The status is read from the echoed text because the pipeline's own status is that of its
    // last command, `true`.
    EXPECT_EQ(p.bledy, "kod 1\n");
}

// What the program has said reaches standard error before it waits for more
// input, though standard error is no terminal: a refusal shows while the
// input stays open.
TEST(Awarie, ZgloszenieWidacPrzedCzekaniem)
{
    int wejscie[2], bledy[2];
    ASSERT_EQ(pipe(wejscie), 0);
    ASSERT_EQ(pipe(bledy), 0);
    pid_t dziecko = fork();
    if (dziecko == 0) {
        // A session of its own leaves the child without a controlling terminal, so it can't reach
        // the one the tests were started from.
        setsid();
        dup2(wejscie[0], STDIN_FILENO);
        dup2(bledy[1], STDERR_FILENO);
        // The answer for 3/4 goes nowhere, so it can't mix with the test's own output; only
        // standard error is watched.
        int nic = open("/dev/null", O_WRONLY);
        dup2(nic, STDOUT_FILENO);
        // The child must drop its copy of the writing end. Holding it, the program would keep its
        // own input open and never see the end of it.
        close(wejscie[1]);
        close(bledy[0]);
        // The path comes twice, as the file to run and as argv[0]. The closing null is cast
        // because a variadic call does not turn it into a pointer by itself.
        execl(ULAMKI_PROGRAM, ULAMKI_PROGRAM, "-1", "-", static_cast<char *>(nullptr));
        // Reached only when execl fails. _exit leaves out the exit handlers and stream buffers
        // copied from the test process, and 127 fails the status check at the end.
        _exit(127);
    }
    close(wejscie[0]);
    // While the parent held this end, read below could never report that the child had closed its
    // standard error.
    close(bledy[1]);
    // Two lines of four bytes each make the 8. The writing end stays open afterwards, so after 3/4
    // the program has to wait for more and does not meet the end of input.
    ASSERT_EQ(write(wejscie[1], "1/1\n3/4\n", 8), 8);
    const std::string oczekiwane = "ulamki: '1/1': " + NIEWLASCIWY;
    std::string odebrane;
    auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The end is told by length, as an open pipe gives no end of file and the message may arrive
    // in pieces. The steady clock keeps the ten seconds true even if the system time is changed.
    while (odebrane.size() < oczekiwane.size() && std::chrono::steady_clock::now() < koniec) {
        pollfd p{bledy[0], POLLIN, 0};
        // Waiting at most 100 ms at a time brings the loop back to its deadline; a plain read
        // would block for good if the program kept its message back.
        if (poll(&p, 1, 100) > 0) {
            char bufor[256];
            ssize_t n = read(bledy[0], bufor, sizeof bufor);
            // poll also wakes up when the other end is closed. read then returns 0, and leaving
            // the loop avoids spinning until the deadline.
            if (n <= 0)
                break;
            odebrane.append(bufor, static_cast<std::size_t>(n));
        }
    }
    EXPECT_EQ(odebrane, oczekiwane);
    // Only now does the program see the end of its input. Closing it before the loop would let
    // text flushed at exit pass for text written before waiting.
    close(wejscie[1]);
    int status = 0;
    // This must follow the close above, since the child waits for input until then and both
    // processes would wait on each other.
    waitpid(dziecko, &status, 0);
    // The reading end is kept until the child has ended, so that anything it still writes at exit
    // does not fail on a closed pipe.
    close(bledy[0]);
    // The refused 1/1 makes the status 1 although 3/4 was answered. WIFEXITED comes first because
    // WEXITSTATUS means something only after a normal exit, not after a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

} // namespace
