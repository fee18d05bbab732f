// The greedy expansion: worked examples, the 32-bit boundaries, and an exact
// check of every fraction with a small denominator.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <vector>

#include "rozklad_programu.h"

namespace {

struct Przypadek {
    std::int32_t l, m;
    std::vector<std::int32_t> wyrazy;  // empty: the range warning
    std::int32_t skrocenie, l_u, m_u;
};

void PrintTo(const Przypadek &p, std::ostream *os)
{
    *os << p.l << "/" << p.m;
}

class Rozklady : public testing::TestWithParam<Przypadek> {};

TEST_P(Rozklady, DajaWyrazyIUlamekSkrocony)
{
    const Przypadek &p = GetParam();
    Rozklad r = rozloz(p.l, p.m);
    if (p.wyrazy.empty()) {
        EXPECT_TRUE(r.zakres);
        return;
    }
    ASSERT_FALSE(r.zakres);
    EXPECT_EQ(r.wyrazy, p.wyrazy);
    EXPECT_EQ(r.skrocenie, p.skrocenie);
    EXPECT_EQ(r.m_u, p.m_u);
    if (p.skrocenie == 1) {
        EXPECT_EQ(r.l_u, p.l_u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Przyklady, Rozklady,
    testing::Values(
        Przypadek{3, 4, {2, 5, 20}, 0, 0, 4},
        Przypadek{6, 8, {2, 5, 20}, 1, 3, 4},
        Przypadek{2, 4, {3, 6}, 1, 1, 2},
        Przypadek{1, 2, {3, 6}, 0, 0, 2},
        Przypadek{1, 5, {6, 30}, 0, 0, 5},
        Przypadek{5, 8, {2, 9, 72}, 0, 0, 8},
        Przypadek{7, 15, {3, 8, 120}, 0, 0, 15},
        Przypadek{4, 5, {2, 4, 20}, 0, 0, 5},
        Przypadek{5, 6, {2, 3}, 0, 0, 6},
        Przypadek{11, 12, {2, 3, 13, 156}, 0, 0, 12},
        Przypadek{24, 100, {5, 26, 650}, 1, 6, 25},
        Przypadek{123, 127, {2, 3, 8, 99, 14370, 240898680}, 0, 0, 127},
        Przypadek{124, 127, {2, 3, 7, 5334}, 0, 0, 127},
        Przypadek{126, 127, {2, 3, 7, 63, 16002}, 0, 0, 127},
        Przypadek{5, 121, {}, 0, 0, 0},
        Przypadek{125, 127, {}, 0, 0, 0}));

// The largest values that still fit, and the first ones that do not. Each
// range case here would, with wrapping arithmetic, either show terms that do
// not add up or never end.
INSTANTIATE_TEST_SUITE_P(
    Granice32Bitow, Rozklady,
    testing::Values(
        Przypadek{1, 46340, {46341, 2147441940}, 0, 0, 46340},
        Przypadek{23171, 46340, {2, 46341, 2147441940}, 0, 0, 46340},
        Przypadek{1, 46341, {}, 0, 0, 0},
        Przypadek{1, 2147483647, {}, 0, 0, 0},
        Przypadek{2147483646, 2147483647, {}, 0, 0, 0},
        Przypadek{5, 31, {}, 0, 0, 0},
        Przypadek{66, 67, {}, 0, 0, 0},
        Przypadek{23173, 46344, {}, 0, 0, 0},
        Przypadek{9, 1073741824, {}, 0, 0, 0}));

TEST(NajWspDz, SkracaPrzezNajwiekszyWspolnyDzielnik)
{
    struct { std::int32_t a, b, licznik, mianownik; } przypadki[] = {
        {2, 8, 1, 4}, {8, 2, 4, 1}, {6, 8, 3, 4}, {7, 7, 1, 1},
        {1, 2147483647, 1, 2147483647}, {2147483646, 2147483647, 2147483646, 2147483647},
        {1073741824, 2147483647, 1073741824, 2147483647}, {1073741824, 536870912, 2, 1},
    };
    for (const auto &p : przypadki) {
        naj_wsp_dz(p.a, p.b);
        EXPECT_EQ(stan.licznik, p.licznik) << p.a << "/" << p.b;
        EXPECT_EQ(stan.mianownik, p.mianownik) << p.a << "/" << p.b;
    }
}

// A full list of terms never runs past the end of m or of the column widths:
// the expansion gives up with the range warning instead.
TEST(Pojemnosc, PelnaListaKonczySieOstrzezeniem)
{
    zeruj_stan();
    stan.sterowanie = NASTEPNY_ULAMEK;
    stan.l = 6;
    stan.m[0] = 8;                        // reducible: one more layout column
    stan.liczenie = POJEMNOSC - 3;        // room for one term, the expansion needs three
    rozloz_ulamek();
    EXPECT_EQ(stan.sterowanie, ZAKRES_PRZEKROCZONY);
    EXPECT_LE(stan.liczenie + stan.skrocenie, POJEMNOSC - 1);
}

// Every fraction with a denominator up to 500: each success gives strictly
// increasing denominators whose reciprocals add up exactly to the fraction,
// and the reduced fraction is recorded exactly when it differs.
TEST(Przeglad, KazdyUlamekDoMianownika500)
{
    int sukcesy = 0, ostrzezenia = 0;
    for (std::int32_t m = 2; m <= 500; ++m) {
        for (std::int32_t l = 1; l < m; ++l) {
            Rozklad r = rozloz(l, m);
            if (r.zakres) {
                ++ostrzezenia;
                continue;
            }
            ++sukcesy;
            ASSERT_GE(r.wyrazy.size(), 2u) << l << "/" << m;
            mpq_class suma = 0;
            for (std::size_t i = 0; i < r.wyrazy.size(); ++i) {
                if (i > 0) {
                    ASSERT_LT(r.wyrazy[i - 1], r.wyrazy[i]) << l << "/" << m;
                }
                suma += mpq_class(1, r.wyrazy[i]);
            }
            mpq_class ulamek(l, m);
            ulamek.canonicalize();
            ASSERT_EQ(suma, ulamek) << l << "/" << m;
            mpz_class nwd = gcd(mpz_class(l), mpz_class(m));
            ASSERT_EQ(r.skrocenie, nwd > 1 ? 1 : 0) << l << "/" << m;
            ASSERT_EQ(r.m_u, ulamek.get_den()) << l << "/" << m;
        }
    }
    EXPECT_GT(sukcesy, 0);
    EXPECT_GT(ostrzezenia, 0);
}

} // namespace
