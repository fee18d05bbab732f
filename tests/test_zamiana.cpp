// One fraction through the conversion every caller uses: the pair and the
// options in, the result out. The rows run one after another on one reused
// result, forwards and backwards, so a value carried from one fraction to
// the next would show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/jeden_wiersz.h"
#include "control/zamiana.h"

namespace {

struct Przypadek {
    bool dokladnie;
    const char *l, *m;
    const char *metoda;
    std::size_t limit_cyfr, limit_wyrazow;
    std::string oczekiwane;  // the one-line result, or "!" and the reason
};

const std::vector<Przypadek> PRZYPADKI = {
    {false, "6", "8", "greedy", DOMYSLNY_LIMIT_CYFR, DOMYSLNY_LIMIT_WYRAZOW, "6/8 = 3/4 = 1/2 + 1/5 + 1/20\n"},
    {false, "7", "15", "greedy", DOMYSLNY_LIMIT_CYFR, DOMYSLNY_LIMIT_WYRAZOW, "7/15 = 1/3 + 1/8 + 1/120\n"},
    {false, "125", "127", "greedy", DOMYSLNY_LIMIT_CYFR, DOMYSLNY_LIMIT_WYRAZOW, "!zakres"},
    {false, "123", "127", "greedy", DOMYSLNY_LIMIT_CYFR, 3,
     "!rozwiniecie mialoby wiecej niz 3 wyrazy; limit mozna podniesc opcja --max-terms"},
    {true, "125", "127", "greedy", DOMYSLNY_LIMIT_CYFR, DOMYSLNY_LIMIT_WYRAZOW,
     "125/127 = 1/2 + 1/3 + 1/7 + 1/125 + 1/16263 + 1/328586523 + 1/395886711027921750\n"},
    {true, "125", "127", "greedy", 5, DOMYSLNY_LIMIT_WYRAZOW,
     "!mianownik przekroczylby limit 5 cyfr; limit mozna podniesc opcja --max-digits"},
    {true, "1", "1000000000000000000000", "greedy", DOMYSLNY_LIMIT_CYFR, DOMYSLNY_LIMIT_WYRAZOW,
     "1/1000000000000000000000 = 1/1000000000000000000001 + 1/1000000000000000000001000000000000000000000\n"},
    {true, "6", "8", "golomb", DOMYSLNY_LIMIT_CYFR, DOMYSLNY_LIMIT_WYRAZOW, "6/8 = 3/4 = 1/2 + 1/6 + 1/12\n"},
    {true, "5", "121", "golomb", DOMYSLNY_LIMIT_CYFR, DOMYSLNY_LIMIT_WYRAZOW,
     "5/121 = 1/25 + 1/1225 + 1/3577 + 1/7081 + 1/11737\n"},
    {true, "2", "4", "shortest", DOMYSLNY_LIMIT_CYFR, DOMYSLNY_LIMIT_WYRAZOW, "2/4 = 1/2 = 1/2\n"},
    {true, "3", "7", "pairing", DOMYSLNY_LIMIT_CYFR, 2,
     "!rozwiniecie mialoby wiecej niz 2 wyrazy; limit mozna podniesc opcja --max-terms"},
};

std::string zamien_przypadek(const Przypadek &p, Para &para, Zamiana &zamiana)
{
    para.dokladna = p.dokladnie;
    EXPECT_EQ(wczytaj_liczbe(p.l, false, para), Liczbowe::LICZBA);
    EXPECT_EQ(wczytaj_liczbe(p.m, true, para), Liczbowe::LICZBA);
    EXPECT_TRUE(para_przyjeta(para));
    Granice granice;
    granice.limit_cyfr = p.limit_cyfr;
    granice.limit_wyrazow = p.limit_wyrazow;
    zamien(para, *znajdz_metode(p.metoda), granice, zamiana);
    std::string wynik;
    switch (zamiana.wynik) {
    case Wynik::ROWNANIE:
        dopisz_wiersz(para, zamiana, wynik);
        break;
    case Wynik::ZAKRES:
        wynik = "!zakres";
        break;
    case Wynik::ODMOWA:
        wynik = "!" + zamiana.powod;
        break;
    }
    return wynik;
}

TEST(Zamiana, KazdaDrogaIBezPamieciMiedzyUlamkami)
{
    for (const bool wstecz : {false, true}) {
        Para para;
        Zamiana zamiana;
        for (std::size_t i = 0; i < PRZYPADKI.size(); ++i) {
            const Przypadek &p = PRZYPADKI[wstecz ? PRZYPADKI.size() - 1 - i : i];
            EXPECT_EQ(zamien_przypadek(p, para, zamiana), p.oczekiwane) << p.l << "/" << p.m << " " << p.metoda;
        }
    }
}

// The three-row form and the numbers for the steps come from the same result.
TEST(Zamiana, RownanieILiczbyZTegoSamegoWyniku)
{
    for (const bool dokladnie : {false, true}) {
        Para para;
        para.dokladna = dokladnie;
        ASSERT_EQ(wczytaj_liczbe("6", false, para), Liczbowe::LICZBA);
        ASSERT_EQ(wczytaj_liczbe("8", true, para), Liczbowe::LICZBA);
        Zamiana zamiana;
        zamien(para, metoda_zachlanna(), Granice{}, zamiana);
        ASSERT_EQ(zamiana.wynik, Wynik::ROWNANIE);
        const Rownanie r = rownanie(para, zamiana);
        EXPECT_EQ(r.licznik + "/" + r.mianownik, "6/8");
        EXPECT_TRUE(r.skrocony);
        EXPECT_EQ(r.licznik_u + "/" + r.mianownik_u, "3/4");
        EXPECT_EQ(r.mianowniki, (std::vector<std::string>{"2", "5", "20"}));
        const LiczbyRownania liczby = liczby_rownania(para, zamiana);
        EXPECT_EQ(liczby.l_u, 3);
        EXPECT_EQ(liczby.m_u, 4);
        EXPECT_EQ(liczby.mianowniki, (std::vector<Liczba>{2, 5, 20}));
    }
}

} // namespace

// The line formatter gathers pieces in a buffer of its own: lines longer
// than it, 32-bit runs of terms among unbounded numbers, and a line read
// before its end (zapisz) come out as the pieces written one by one would.
TEST(JedenWiersz, DlugieWierszeJakKawalkiPoKolei)
{
    for (std::size_t ile : {0U, 1U, 47U, 48U, 63U, 64U, 65U, 300U}) {
        std::vector<std::int32_t> mianowniki(ile);
        std::string oczekiwany = "1/2000000000";
        for (std::size_t i = 0; i < ile; ++i) {
            mianowniki[i] = 2147483647 - static_cast<std::int32_t>(i);
            oczekiwany += (i == 0 ? " = 1/" : " + 1/") + std::to_string(mianowniki[i]);
        }
        const Liczba duzy("123456789012345678901234567890");
        oczekiwany += (ile == 0 ? " = 1/" : " + 1/") + std::string("123456789012345678901234567890") + " + 1/7";
        std::string tekst = "przed|";
        {
            JedenWiersz wiersz(tekst);
            wiersz.ulamek(1, 2000000000);
            wiersz.wyrazy(mianowniki.data(), mianowniki.size());
            wiersz.wyraz(duzy);
            wiersz.wyraz(std::int32_t{7});
            wiersz.zapisz();
            EXPECT_EQ(tekst, "przed|" + oczekiwany) << ile;
            wiersz.koniec();
        }
        EXPECT_EQ(tekst, "przed|" + oczekiwany + "\n") << ile;
    }
}
