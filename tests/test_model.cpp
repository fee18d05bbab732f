// The program's expansion against an independent model in unbounded integers:
// every fraction with a denominator up to 2000, and a million random ones
// over the whole 32-bit range.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "rozklad_programu.h"

namespace {

// The greedy expansion with exact integers, straight from its definition:
// reduce; take the largest unit fraction strictly below the remainder until the
// remainder is a unit fraction; split a last term equal to the reduced input
// denominator d into 1/(d+1) + 1/(d(d+1)). "Range" as soon as a candidate, a
// new numerator or denominator, d + 1 or d(d + 1) leaves 32 signed bits.
struct Model {
    bool zakres = false;
    std::vector<mpz_class> wyrazy;
    mpz_class l_u, m_u;  // the reduced input fraction
};

bool poza_32_bitami(const mpz_class &x)
{
    return x > 2147483647 || x < -2147483647L - 1;
}

Model model(long l, long m)
{
    Model w;
    mpz_class g = gcd(mpz_class(l), mpz_class(m));
    mpz_class L = l / g, M = m / g;
    w.l_u = L;
    w.m_u = M;
    for (;;) {
        mpz_class c = M / L + 1;
        mpz_class nowy_l = L * c - M, nowy_m = M * c;
        if (poza_32_bitami(c) || poza_32_bitami(nowy_l) || poza_32_bitami(nowy_m)) {
            w.zakres = true;
            return w;
        }
        w.wyrazy.push_back(c);
        g = gcd(nowy_l, nowy_m);
        L = nowy_l / g;
        M = nowy_m / g;
        if (L == 1)
            break;
    }
    if (M != w.m_u) {
        w.wyrazy.push_back(M);
        return w;
    }
    mpz_class d = M;
    if (poza_32_bitami(d + 1) || poza_32_bitami(d * (d + 1))) {
        w.zakres = true;
        return w;
    }
    w.wyrazy.push_back(d + 1);
    w.wyrazy.push_back(d * (d + 1));
    return w;
}

struct Liczniki {
    long sukcesy = 0;
    long ostrzezenia = 0;
    std::size_t najdluzszy = 0;
    long najdluzszy_l = 0, najdluzszy_m = 0;
};

// Compares one fraction; returns a description of the first difference, or "".
std::string porownaj(long l, long m, Liczniki &liczniki)
{
    Model oczekiwany = model(l, m);
    Rozklad r = rozloz(static_cast<std::int32_t>(l), static_cast<std::int32_t>(m));
    std::string ulamek = std::to_string(l) + "/" + std::to_string(m);
    if (oczekiwany.zakres || r.zakres) {
        ++liczniki.ostrzezenia;
        return oczekiwany.zakres == r.zakres ? "" : ulamek + ": range warning differs";
    }
    ++liczniki.sukcesy;
    if (r.wyrazy.size() > liczniki.najdluzszy) {
        liczniki.najdluzszy = r.wyrazy.size();
        liczniki.najdluzszy_l = l;
        liczniki.najdluzszy_m = m;
    }
    if (r.wyrazy.size() != oczekiwany.wyrazy.size())
        return ulamek + ": number of terms differs";
    mpq_class suma = 0;
    for (std::size_t i = 0; i < r.wyrazy.size(); ++i) {
        if (r.wyrazy[i] != oczekiwany.wyrazy[i])
            return ulamek + ": term " + std::to_string(i + 1) + " differs";
        suma += mpq_class(1, r.wyrazy[i]);
    }
    if (suma != mpq_class(oczekiwany.l_u, oczekiwany.m_u))
        return ulamek + ": the terms do not add up to the fraction";
    bool skrocony = oczekiwany.l_u != l;
    if (r.skrocenie != (skrocony ? 1 : 0) || r.m_u != oczekiwany.m_u || (skrocony && r.l_u != oczekiwany.l_u))
        return ulamek + ": reduced fraction differs";
    return "";
}

void wypisz(const char *nazwa, const Liczniki &l)
{
    std::printf("%s: %ld results, %ld range warnings, longest expansion %zu terms (%ld/%ld)\n", nazwa, l.sukcesy,
                l.ostrzezenia, l.najdluzszy, l.najdluzszy_l, l.najdluzszy_m);
}

TEST(Model, KazdyUlamekDoMianownika2000)
{
    Liczniki liczniki;
    for (long m = 2; m <= 2000; ++m)
        for (long l = 1; l < m; ++l)
            ASSERT_EQ(porownaj(l, m, liczniki), "");
    wypisz("denominators up to 2000", liczniki);
    EXPECT_EQ(liczniki.sukcesy + liczniki.ostrzezenia, 1999L * 2000 / 2);
}

TEST(Model, MilionLosowychZCalegoZakresu)
{
    std::mt19937_64 los(20261215);
    Liczniki liczniki;
    for (int i = 0; i < 1000000; ++i) {
        // The denominator's size first, so small and large values both occur.
        int bity = std::uniform_int_distribution<int>(2, 31)(los);
        long od = 1L << (bity - 1), do_ = std::min((1L << bity) - 1, 2147483647L);
        long m = std::uniform_int_distribution<long>(od, do_)(los);
        long l = std::uniform_int_distribution<long>(1, m - 1)(los);
        ASSERT_EQ(porownaj(l, m, liczniki), "");
    }
    wypisz("random pairs", liczniki);
    EXPECT_GT(liczniki.sukcesy, 0);
    EXPECT_GT(liczniki.ostrzezenia, 0);
}

} // namespace
