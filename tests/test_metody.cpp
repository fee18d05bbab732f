// The methods of the table in metody.cpp: published expansions, sympy's
// expansions for every fraction with a denominator up to 30, a sweep that
// checks every method's sum exactly in GMP's rationals with its proven
// bounds, the refusals, and the explanations of the steps.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "arithmetic/metody.h"
#include "arithmetic/metody_lista.h"
#include "liczby_gmp.h"

namespace {

Liczba z_tekstu(const std::string &tekst)
{
    Liczba wynik;
    liczba_z_cyfr(tekst, wynik);
    return wynik;
}

std::string napis(const std::vector<Liczba> &mianowniki)
{
    std::string wynik;
    for (const Liczba &m : mianowniki) {
        if (!wynik.empty())
            wynik += ' ';
        wynik += z_liczby(m).get_str();
    }
    return wynik;
}

const OpisMetody &metoda(const char *nazwa)
{
    const OpisMetody *opis = znajdz_metode(nazwa);
    if (opis == nullptr)
        throw std::runtime_error(std::string("no method ") + nazwa);
    return *opis;
}

// The expansion of l/m by the method of that name, as text, or its refusal
// as "!" and the reason.
std::string rozwin(const char *nazwa, const Liczba &l, const Liczba &m, const Granice &granice = {})
{
    Rozwiniecie wynik;
    if (!metoda(nazwa).metoda(l, m, granice, wynik))
        return "!" + wynik.powod;
    return napis(wynik.mianowniki);
}

// The first fault of an expansion of l/m: terms not strictly increasing,
// or not adding up to l/m exactly. "" when there is none.
std::string sprawdz_sume(const mpz_class &l, const mpz_class &m, const std::vector<Liczba> &mianowniki)
{
    mpq_class suma = 0;
    mpz_class poprzedni = 1;
    for (const Liczba &wyraz : mianowniki) {
        mpz_class mianownik = z_liczby(wyraz);
        if (mianownik <= poprzedni)
            return "not strictly increasing at " + mianownik.get_str();
        poprzedni = mianownik;
        suma += mpq_class(1, mianownik);
    }
    mpq_class ulamek(l, m);
    ulamek.canonicalize();
    return suma == ulamek ? "" : "the terms add up to " + suma.get_str();
}

// Published expansions: the examples of sympy's documentation and of
// Eppstein's notebook, Wikipedia's Engel expansion of 1.175 (7/40), and
// this program's own greedy.
TEST(Metody, OpublikowaneRozwiniecia)
{
    struct {
        const char *metoda;
        long l, m;
        const char *mianowniki;
    } przypadki[] = {
        {"greedy", 3, 4, "2 5 20"},
        {"greedy", 1, 5, "6 30"},
        {"fibonacci", 3, 4, "2 4"},
        {"fibonacci", 11, 12, "2 3 12"},
        {"fibonacci", 1, 5, "5"},
        {"fibonacci", 5, 121, "25 757 763309 873960180913 1527612795642093418846225"},
        {"odd-greedy", 2, 3, "3 5 9 45"},
        {"odd-greedy", 4, 23, "7 33 1329 2353659"},
        {"odd-greedy", 1, 7, "7"},
        {"golomb", 3, 7, "3 15 35"},
        {"golomb", 8, 11, "2 6 21 77"},
        {"golomb", 1, 9, "9"},
        {"pairing", 3, 7, "4 7 28"},
        {"pairing", 18, 23, "2 6 12 35 276 2415"},
        {"pairing", 3, 8, "4 8"},
        {"splitting", 3, 7, "7 8 9 56 57 72 3192"},
        {"splitting", 1, 6, "6"},
        {"engel", 3, 4, "2 4"},
        {"engel", 7, 40, "6 120"},
        {"continued-fraction", 7, 15, "3 15 35 63 99 143 195"},
        {"continued-fraction", 18, 23, "2 6 12 36 207"},
        {"continued-fraction", 1, 2, "2"},
        // Eppstein's example, in its own unreduced form (the method does not
        // need lowest terms).
        {"binary", 117, 129, "2 4 8 32 2064 4128"},
        {"binary", 1, 7, "7"},
        {"binary", 5, 8, "2 8"},
        {"reverse-greedy", 31, 311, "16 28 688 93611"},
        {"reverse-greedy", 163, 431, "3 42 55 350 118525"},
        {"reverse-greedy", 23, 231, "11 116 26796"},  // 1/11 + 1/231 + 1/231 before pairing
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(rozwin(p.metoda, p.l, p.m), p.mianowniki) << p.metoda << " " << p.l << "/" << p.m;

    // 8/11 splits into 2^8 - 1 terms.
    Rozwiniecie wynik;
    ASSERT_TRUE(metoda("splitting").metoda(8, 11, {}, wynik));
    EXPECT_EQ(wynik.mianowniki.size(), 255u);
    EXPECT_EQ(sprawdz_sume(8, 11, wynik.mianowniki), "");
}

// 3/179 by the odd greedy: 19 terms, the last of 439,492 digits.
TEST(Metody, NieparzystaDlugieRozwiniecie)
{
    Granice granice;
    granice.limit_cyfr = 500000;
    Rozwiniecie wynik;
    ASSERT_TRUE(metoda("odd-greedy").metoda(3, 179, granice, wynik)) << wynik.powod;
    ASSERT_EQ(wynik.mianowniki.size(), 19u);
    std::string ostatni;
    tekst_liczby(wynik.mianowniki.back(), ostatni);
    EXPECT_EQ(ostatni.size(), 439492u);
    EXPECT_EQ(ostatni.back() % 2, 1);  // odd, as all of them
}

// sympy's egyptian_fraction for every fraction with a denominator up to
// 30 (tests/dane/sympy_metody.py wrote the file).
TEST(Metody, ZgodnoscZSympy)
{
    std::ifstream plik(ULAMKI_DANE_SYMPY);
    ASSERT_TRUE(plik) << ULAMKI_DANE_SYMPY;
    std::string wiersz;
    std::size_t sprawdzone = 0;
    while (std::getline(plik, wiersz)) {
        std::istringstream pola(wiersz);
        std::string nazwa, l, m, oczekiwane, mianownik;
        pola >> nazwa >> l >> m;
        while (pola >> mianownik)
            oczekiwane += (oczekiwane.empty() ? "" : " ") + mianownik;
        EXPECT_EQ(rozwin(nazwa.c_str(), z_tekstu(l), z_tekstu(m)), oczekiwane) << nazwa << " " << l << "/" << m;
        ++sprawdzone;
    }
    EXPECT_EQ(sprawdzone, 933u);
}

// Every method on every fraction with a denominator up to 60: the exact sum,
// strictly increasing terms, and each method's proven bounds.
TEST(Metody, KazdyUlamekDoMianownika60)
{
    constexpr long NAJWIEKSZY_MIANOWNIK = 60;
    constexpr long NAJWIEKSZY_LICZNIK_PODZIALU = 8;  // 2^l - 1 terms
    for (const OpisMetody &opis : metody()) {
        const std::string nazwa = opis.nazwa;
        if (opis.rodzaj == RodzajMetody::SZUKANIE)
            continue;  // the searches have a sweep of their own, against a slow search
        for (long m = 2; m <= NAJWIEKSZY_MIANOWNIK; ++m) {
            for (long l = 1; l < m; ++l) {
                if (std::gcd(l, m) != 1)
                    continue;
                if (nazwa == "odd-greedy" && m % 2 == 0)
                    continue;
                if (nazwa == "splitting" && l > NAJWIEKSZY_LICZNIK_PODZIALU)
                    continue;
                Rozwiniecie wynik;
                ASSERT_TRUE(opis.metoda(l, m, {}, wynik)) << nazwa << " " << l << "/" << m << ": " << wynik.powod;
                const auto &d = wynik.mianowniki;
                ASSERT_EQ(sprawdz_sume(l, m, d), "") << nazwa << " " << l << "/" << m;
                const auto wyrazy = static_cast<long>(d.size());
                if (nazwa == "fibonacci" || nazwa == "golomb" || nazwa == "pairing" || nazwa == "engel") {
                    EXPECT_LE(wyrazy, l) << nazwa << " " << l << "/" << m;
                }
                if (nazwa == "greedy") {  // the final split adds one
                    EXPECT_LE(wyrazy, l + 1) << l << "/" << m;
                }
                if (nazwa == "golomb") {
                    EXPECT_LE(z_liczby(d.back()), m * (m - 1)) << l << "/" << m;
                }
                if (nazwa == "splitting") {  // as sympy's documentation states
                    EXPECT_EQ(wyrazy, (1L << l) - 1) << l << "/" << m;
                }
                if (nazwa == "odd-greedy") {
                    for (const Liczba &wyraz : d)
                        EXPECT_TRUE(boost::multiprecision::bit_test(wyraz, 0)) << l << "/" << m;
                }
                if (nazwa == "engel") {  // products of a1 <= a2 <= ...
                    mpz_class poprzedni = 1, czynnik = 1;
                    for (const Liczba &wyraz : d) {
                        mpz_class iloczyn = z_liczby(wyraz);
                        ASSERT_TRUE(mpz_divisible_p(iloczyn.get_mpz_t(), poprzedni.get_mpz_t())) << l << "/" << m;
                        EXPECT_GE(iloczyn / poprzedni, czynnik) << l << "/" << m;
                        czynnik = iloczyn / poprzedni;
                        poprzedni = iloczyn;
                    }
                }
                if (nazwa == "binary") {  // 2^k >= m: at most 2k + 1 terms, below 2m²
                    const long k = static_cast<long>(mpz_sizeinbase(mpz_class(m - 1).get_mpz_t(), 2));
                    EXPECT_LE(wyrazy, 2 * k + 1) << l << "/" << m;
                    EXPECT_LT(z_liczby(d.back()), 2 * m * m) << l << "/" << m;
                }
                if (nazwa == "continued-fraction") {
                    EXPECT_LT(z_liczby(d.back()), m * m) << l << "/" << m;
                }
            }
        }
    }
}

// Golomb's method and the continued fraction method are two derivations of
// the same expansion (Bleicher 1972; sympy's documentation says as much),
// so each checks the other on every fraction with a denominator up to 200.
TEST(Metody, GolombRownyUlamkomLancuchowym)
{
    constexpr long NAJWIEKSZY_MIANOWNIK = 200;
    for (long m = 2; m <= NAJWIEKSZY_MIANOWNIK; ++m)
        for (long l = 1; l < m; ++l)
            if (std::gcd(l, m) == 1) {
                ASSERT_EQ(rozwin("continued-fraction", l, m), rozwin("golomb", l, m)) << l << "/" << m;
            }
}

// Golomb's method counts its terms before it makes them once the numerator
// is past the term limit: at a limit of exactly the number of terms it must
// still give the expansion, and one below refuse for the terms.
TEST(Metody, GolombNaGranicyWyrazow)
{
    constexpr long NAJWIEKSZY_MIANOWNIK = 60;
    for (long m = 2; m <= NAJWIEKSZY_MIANOWNIK; ++m)
        for (long l = 1; l < m; ++l)
            if (std::gcd(l, m) == 1) {
                Rozwiniecie pelne;
                ASSERT_TRUE(metoda("golomb").metoda(l, m, {}, pelne)) << l << "/" << m;
                const std::size_t wyrazy = pelne.mianowniki.size();
                Granice granice;
                granice.limit_wyrazow = wyrazy;
                EXPECT_EQ(rozwin("golomb", l, m, granice), napis(pelne.mianowniki)) << l << "/" << m;
                granice.limit_wyrazow = wyrazy - 1;
                EXPECT_EQ(rozwin("golomb", l, m, granice).rfind("!rozwiniecie mialoby wiecej niz ", 0), 0u)
                    << l << "/" << m;
            }
}

// Every method that can refuse, at the edge of each limit it has.
TEST(Metody, Odmowy)
{
    // Every refusal by a limit names the option that lifts it.
    const std::string za_dlugi = "mianownik przekroczylby limit ";
    const std::string za_wiele = "rozwiniecie mialoby wiecej niz ";
    const std::string cyfr = " cyfr; limit mozna podniesc opcja --max-digits";
    const std::string wyrazow = " wyrazow; limit mozna podniesc opcja --max-terms";
    const std::string wyrazy = " wyrazy; limit mozna podniesc opcja --max-terms";
    // (10^9999 - 1)/(10^9999 + 1): Golomb's first term, the largest, has
    // 19,998 digits, and the expansion about 10^9999 / 4 terms; each term
    // costs a modular inverse of 10,000-digit numbers.
    const std::string dziewiatki(9999, '9');
    std::string duzy_nieparzysty(10000, '0');
    duzy_nieparzysty.front() = duzy_nieparzysty.back() = '1';
    struct {
        const char *metoda;
        std::string l, m;
        std::size_t limit_cyfr, limit_wyrazow;
        std::string wynik;  // the expansion, or "!" and the reason
    } przypadki[] = {
        {"greedy", "125", "127", 17, 10000, "!" + za_dlugi + "17" + cyfr},
        {"fibonacci", "5", "121", 24, 10000, "!" + za_dlugi + "24" + cyfr},
        {"fibonacci", "5", "121", 25, 10000, "25 757 763309 873960180913 1527612795642093418846225"},
        {"fibonacci", "5", "121", 100, 4, "!" + za_wiele + "4" + wyrazy},
        {"odd-greedy", "1", "2", 100, 100, "!parzysty mianownik: nie ma rozkladu na nieparzyste mianowniki"},
        {"odd-greedy", "3", "179", 100000, 10000, "!" + za_dlugi + "100000" + cyfr},
        {"odd-greedy", "4", "23", 6, 10000, "!" + za_dlugi + "6" + cyfr},
        {"golomb", "3", "7", 1, 10000, "!" + za_dlugi + "1 cyfry; limit mozna podniesc opcja --max-digits"},
        {"golomb", "8", "11", 2, 3, "!" + za_wiele + "3" + wyrazy},
        {"golomb", "8", "11", 1, 3, "!" + za_dlugi + "1 cyfry; limit mozna podniesc opcja --max-digits"},
        // Numerators past the term limit: both limits are settled from the
        // first term and the count before the rest is made, the digits
        // first, as when the terms are made one by one.
        {"golomb", dziewiatki, duzy_nieparzysty, 19997, 10000, "!" + za_dlugi + "19997" + cyfr},
        {"golomb", dziewiatki, duzy_nieparzysty, 19998, 10000, "!" + za_wiele + "10000" + wyrazow},
        {"golomb", dziewiatki, duzy_nieparzysty, 100000, 1000000000000, "!" + za_wiele + "1000000000000" + wyrazow},
        {"golomb", "1000000000000000000000000000001", "2000000000000000000000000000001", 100000, 2,
         "2 4000000000000000000000000000002"},
        {"golomb", "1000000000000000000000000000001", "2000000000000000000000000000001", 100000, 1,
         "!" + za_wiele + "1 wyraz; limit mozna podniesc opcja --max-terms"},
        {"pairing", "18", "23", 3, 10000, "!" + za_dlugi + "3" + cyfr},
        {"pairing", "18", "23", 4, 5, "!" + za_wiele + "5" + wyrazow},
        {"pairing", "18", "23", 4, 6, "2 6 12 35 276 2415"},
        // More terms in hand on the way than in the result: refused only
        // when the result is longer.
        {"pairing", "31", "60", 100000, 2, "2 60"},
        {"pairing", "31", "60", 100000, 1, "!" + za_wiele + "1 wyraz; limit mozna podniesc opcja --max-terms"},
        {"pairing", "31", "120", 100000, 2, "4 120"},
        {"pairing", "61", "120", 100000, 2, "2 120"},
        {"pairing", "47", "62", 100000, 3, "2 4 124"},
        {"pairing", "255", "508", 100000, 2, "2 508"},
        {"splitting", "8", "11", 100000, 254, "!" + za_wiele + "254" + wyrazy},
        {"splitting", "5", "121", 100000, 12, "!" + za_wiele + "12" + wyrazow},
        {"splitting", "5", "121", 100000, 22, "!" + za_wiele + "22" + wyrazy},
        {"splitting", "5", "121", 100000, 30, "!" + za_wiele + "30" + wyrazow},
        {"splitting", "3", "7", 3, 10000, "!" + za_dlugi + "3" + cyfr},
        // p far beyond any term limit: refused before anything is built.
        {"splitting", "123456789012345678901234567890", "123456789012345678901234567891", 100000, 10000,
         "!" + za_wiele + "10000" + wyrazow},
        {"engel", "7", "40", 2, 10000, "!" + za_dlugi + "2" + cyfr},
        {"engel", "7", "40", 3, 1, "!" + za_wiele + "1 wyraz; limit mozna podniesc opcja --max-terms"},
        {"continued-fraction", "7", "15", 2, 10000, "!" + za_dlugi + "2" + cyfr},
        {"binary", "117", "129", 3, 10000, "!" + za_dlugi + "3" + cyfr},
        {"binary", "117", "129", 4, 5, "!" + za_wiele + "5" + wyrazow},
        {"reverse-greedy", "31", "311", 4, 10000, "!" + za_dlugi + "4" + cyfr},
        {"reverse-greedy", "31", "311", 5, 3, "!" + za_wiele + "3" + wyrazy},
        // 1 - 1/m has m - 1 terms: refused by count before any is made.
        {"continued-fraction", "999999999999", "1000000000000", 100000, 10000, "!" + za_wiele + "10000" + wyrazow},
    };
    for (const auto &p : przypadki) {
        Granice granice;
        granice.limit_cyfr = p.limit_cyfr;
        granice.limit_wyrazow = p.limit_wyrazow;
        EXPECT_EQ(rozwin(p.metoda, z_tekstu(p.l), z_tekstu(p.m), granice), p.wynik)
            << p.metoda << " " << p.l << "/" << p.m;
    }
}

// A proper factor of the composite n, by Pollard's rho in Floyd's form.
mpz_class dzielnik_rho(const mpz_class &n)
{
    for (unsigned long c = 1;; ++c) {
        mpz_class x = 2, y = 2, g = 1;
        while (g == 1) {
            x = (x * x + c) % n;
            y = (y * y + c) % n;
            y = (y * y + c) % n;
            g = gcd(mpz_class(x - y), n);
        }
        if (g != n)
            return g;
    }
}

// The primes of n > 1 with their exponents, into `czynniki`: small ones by
// trial division, the rest split by rho until GMP takes each for a prime.
void czynniki_pierwsze(mpz_class n, std::map<mpz_class, unsigned> &czynniki)
{
    constexpr unsigned long PROBNE = 10000;
    for (unsigned long p = 2; p < PROBNE && mpz_class(p) * p <= n; ++p)
        while (mpz_divisible_ui_p(n.get_mpz_t(), p) != 0) {
            n /= p;
            ++czynniki[p];
        }
    if (n == 1)
        return;
    if (mpz_probab_prime_p(n.get_mpz_t(), 40) != 0) {
        ++czynniki[n];
        return;
    }
    const mpz_class d = dzielnik_rho(n);
    czynniki_pierwsze(d, czynniki);
    czynniki_pierwsze(n / d, czynniki);
}

// Every divisor of y², all in GMP's integers.
std::vector<mpz_class> dzielniki_kwadratu(const mpz_class &y)
{
    std::vector<mpz_class> wynik{1};
    std::map<mpz_class, unsigned> czynniki;
    if (y > 1)
        czynniki_pierwsze(y, czynniki);
    for (const auto &[p, wykladnik] : czynniki) {
        const std::size_t dotychczas = wynik.size();
        for (std::size_t i = 0; i < dotychczas; ++i) {
            mpz_class dzielnik = wynik[i];
            for (unsigned k = 0; k < 2 * wykladnik; ++k)
                wynik.push_back(dzielnik *= p);
        }
    }
    return wynik;
}

// Whether x/y - x2/y2 is a unit fraction for some x2 > 0: the definition
// of a reverse greedy step, tried for every numerator; the least such d =
// x·y2 - x2·y, or 0 when there is none.
mpz_class najmniejsze_d_z_definicji(const mpz_class &x, const mpz_class &y, const mpz_class &y2)
{
    mpz_class najmniejsze = 0;
    for (mpz_class x2 = 1; x2 * y < x * y2; ++x2) {
        const mpz_class d = x * y2 - x2 * y;
        if (mpz_divisible_p(mpz_class(y * y2).get_mpz_t(), d.get_mpz_t()) != 0 && (najmniejsze == 0 || d < najmniejsze))
            najmniejsze = d;
    }
    return najmniejsze;
}

// The reverse greedy expansion of x/y by a model in GMP's integers: each
// step takes the least new denominator y' (then the least d) over the
// divisors d of y²; where the new denominator is small, every y' below the
// one taken is also checked from the definition to give no step (the
// steps so checked counted in `z_definicji`). The terms before pairing, as
// copies per denominator; "" or the first fault found.
std::string odwrotnie_zachlanna_model(mpz_class x, mpz_class y, std::map<Liczba, Liczba> &wyrazy, mpz_class &ile,
                                      int *z_definicji = nullptr)
{
    constexpr long NAJWIEKSZY_SPRAWDZANY_Z_DEFINICJI = 1000;
    const mpz_class g = gcd(x, y);
    x /= g;
    y /= g;
    ile = 0;
    while (x != 1) {
        mpz_class odwrotna, najlepszy_y = 0, najlepszy_d = 0;
        mpz_invert(odwrotna.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
        for (const mpz_class &d : dzielniki_kwadratu(y)) {
            const mpz_class nowy_y = d % y * odwrotna % y;
            if (nowy_y == 0 || x * nowy_y <= d)
                continue;
            if (najlepszy_y == 0 || nowy_y < najlepszy_y || (nowy_y == najlepszy_y && d < najlepszy_d)) {
                najlepszy_y = nowy_y;
                najlepszy_d = d;
            }
        }
        if (najlepszy_y <= NAJWIEKSZY_SPRAWDZANY_Z_DEFINICJI) {
            if (z_definicji != nullptr)
                ++*z_definicji;
            for (mpz_class y2 = 1; y2 < najlepszy_y; ++y2)
                if (najmniejsze_d_z_definicji(x, y, y2) != 0)
                    return "a step to " + y2.get_str() + " missed from " + x.get_str() + "/" + y.get_str();
            if (najmniejsze_d_z_definicji(x, y, najlepszy_y) != najlepszy_d)
                return "not the least d from " + x.get_str() + "/" + y.get_str();
        }
        const mpz_class u = y * najlepszy_y / najlepszy_d;
        wyrazy[z_mpz(u)] += 1;
        ++ile;
        x = (x * najlepszy_y - najlepszy_d) / y;
        y = najlepszy_y;
        const mpz_class dzielnik = gcd(x, y);
        x /= dzielnik;
        y /= dzielnik;
    }
    wyrazy[z_mpz(y)] += 1;
    ++ile;
    return "";
}

// Reverse greedy at every size it takes, 1 to 12 digits: the exact sum,
// strictly increasing terms, and each step's least new denominator, against
// the model above (the divisors of y² pass 2^64 from y = 2^32 on).
TEST(Metody, OdwrotnieZachlannaKazdejWielkosci)
{
    std::vector<std::pair<long, long>> ulamki = {
        {4218677925, 6141663443},
        {415401792172, 500075517353},
        {3196006375, 4703981361},
        {999999999988, 999999999989},
        {2, 999999999989},
        {1, 999999999999},
        {999999999998, 999999999999},
    };
    constexpr int NA_LICZBE_CYFR = 50;
    std::mt19937_64 losowe(20240611);
    for (long najmniejszy = 1; najmniejszy < 1000000000000; najmniejszy *= 10) {
        const long najwiekszy = najmniejszy * 10 - 1;
        for (int i = 0; i < NA_LICZBE_CYFR; ++i) {
            const long m = std::uniform_int_distribution<long>(std::max(najmniejszy, 2L), najwiekszy)(losowe);
            const long l = std::uniform_int_distribution<long>(1, m - 1)(losowe);
            const long g = std::gcd(l, m);
            ulamki.emplace_back(l / g, m / g);
        }
    }
    for (const auto &[l, m] : ulamki) {
        Rozwiniecie wynik;
        ASSERT_TRUE(metoda("reverse-greedy").metoda(l, m, {}, wynik)) << l << "/" << m << ": " << wynik.powod;
        EXPECT_EQ(sprawdz_sume(l, m, wynik.mianowniki), "") << l << "/" << m;
        std::map<Liczba, Liczba> wyrazy;
        mpz_class ile;
        ASSERT_EQ(odwrotnie_zachlanna_model(l, m, wyrazy, ile), "") << l << "/" << m;
        Rozwiniecie oczekiwane;
        ASSERT_TRUE(sparuj_powtorzenia(wyrazy, z_mpz(ile), {}, oczekiwane)) << l << "/" << m;
        EXPECT_EQ(napis(wynik.mianowniki), napis(oczekiwane.mianowniki)) << l << "/" << m;
    }
}

// Reverse greedy past 12 digits, where it once refused: two 10-digit
// primes, 12 and 13 digits, a 25-digit prime and 10^24 + 13 (7 times a
// 6-digit and a 19-digit prime), each with a small and a large numerator;
// the sum exact, the terms increasing, each step's least new denominator as
// the model finds it (and from the definition where it is small). With no
// budget at all it refuses at once.
TEST(Metody, OdwrotnieZachlannaPonad12Cyfr)
{
    const char *mianowniki[] = {
        "99999999100000000357",       // 9999999967 * 9999999943
        "9999999999961000000000319",  // 999999999989 * 9999999999971
        "1000000000000000000000007",
        "1000000000000000000000013",
    };
    std::mt19937_64 losowe(20261215);
    for (const char *m_tekst : mianowniki) {
        for (mpz_class l : {mpz_class(3), mpz_class(mpz_class(m_tekst) * 5 / 7 + losowe() % 1000)}) {
            mpz_class m(m_tekst);
            const mpz_class g = gcd(l, m);
            l /= g;
            m /= g;
            Rozwiniecie wynik;
            ASSERT_TRUE(metoda("reverse-greedy").metoda(z_mpz(l), z_mpz(m), {}, wynik)) << l << "/" << m << ": " << wynik.powod;
            EXPECT_EQ(sprawdz_sume(l, m, wynik.mianowniki), "") << l << "/" << m;
            std::map<Liczba, Liczba> wyrazy;
            mpz_class ile;
            int z_definicji = 0;
            ASSERT_EQ(odwrotnie_zachlanna_model(l, m, wyrazy, ile, &z_definicji), "") << l << "/" << m;
            if (l > 3) {  // its last steps come down to new denominators the definition can check
                EXPECT_GT(z_definicji, 0) << l << "/" << m;
            }
            Rozwiniecie oczekiwane;
            ASSERT_TRUE(sparuj_powtorzenia(wyrazy, z_mpz(ile), {}, oczekiwane)) << l << "/" << m;
            EXPECT_EQ(napis(wynik.mianowniki), napis(oczekiwane.mianowniki)) << l << "/" << m;
        }
    }
    // No budget: refused on 64 bits (at the first divisor) and beyond (in
    // the factoring); below 2^32, where a step takes microseconds, no clock
    // is kept.
    Granice bez_czasu;
    bez_czasu.budzet_sekund = 0;
    for (const char *m : {"1000000016000000063", "99999999100000000357"}) {  // 1000000007 * 1000000009
        Rozwiniecie wynik;
        EXPECT_FALSE(metoda("reverse-greedy").metoda(3, z_tekstu(m), bez_czasu, wynik)) << m;
        EXPECT_EQ(wynik.powod, "ta metoda nie skonczyla w 0 s: rozklada mianowniki na czynniki; czas mozna "
                               "wydluzyc opcja --budget")
            << m;
    }
    Rozwiniecie wynik;
    EXPECT_TRUE(metoda("reverse-greedy").metoda(31, 311, bez_czasu, wynik)) << wynik.powod;
}

// The counts in the reasons, in the case each phrase takes: after "limit"
// (cyfr, wyrazow) and after "wiecej niz" (wyrazy).
TEST(Metody, LiczebnikiPowodow)
{
    struct {
        std::size_t ile;
        const char *cyfr, *wyrazow, *wyrazy;
    } przypadki[] = {
        {1, "1 cyfry", "1 wyrazu", "1 wyraz"},        {2, "2 cyfr", "2 wyrazow", "2 wyrazy"},
        {4, "4 cyfr", "4 wyrazow", "4 wyrazy"},       {5, "5 cyfr", "5 wyrazow", "5 wyrazow"},
        {11, "11 cyfr", "11 wyrazow", "11 wyrazow"},  {12, "12 cyfr", "12 wyrazow", "12 wyrazow"},
        {14, "14 cyfr", "14 wyrazow", "14 wyrazow"},  {21, "21 cyfr", "21 wyrazow", "21 wyrazow"},
        {22, "22 cyfr", "22 wyrazow", "22 wyrazy"},   {112, "112 cyfr", "112 wyrazow", "112 wyrazow"},
        {10003, "10003 cyfr", "10003 wyrazow", "10003 wyrazy"},
    };
    for (const auto &p : przypadki) {
        EXPECT_EQ(cyfr(p.ile), p.cyfr);
        EXPECT_EQ(wyrazow(p.ile), p.wyrazow);
        EXPECT_EQ(wyrazy(p.ile), p.wyrazy);
    }
}

// Pairing with a numerator of hundreds of digits ends (in an expansion or
// a refusal) without p copies being made.
TEST(Metody, ParowanieDuzegoLicznika)
{
    const std::string l = "1" + std::string(299, '0') + "7", m = "3" + std::string(299, '0') + "1";
    Granice granice;
    granice.limit_cyfr = 5000;
    std::string wynik = rozwin("pairing", z_tekstu(l), z_tekstu(m), granice);
    EXPECT_EQ(wynik.substr(0, 1), "!") << wynik.substr(0, 200);
    std::printf("pairing %s.../%s...: %s\n", l.substr(0, 5).c_str(), m.substr(0, 5).c_str(), wynik.substr(0, 80).c_str());
}

// The explanation of each step, by the methods that take one term at a time.
TEST(Metody, Uzasadnienia)
{
    struct {
        const char *metoda;
        long l, m, c;
        const char *tekst;
    } przypadki[] = {
        {"greedy", 3, 4, 2, "c = podloga(M/L) + 1 = podloga(4/3) + 1 = 2: najwiekszy ulamek egipski mniejszy od reszty"},
        {"greedy", 1, 4, 5, "c = M + 1 = 5: 1/4 powtorzyloby mianownik ulamka, wiec 1/4 = 1/5 + 1/20"},
        {"greedy", 1, 20, 20, "reszta 1/20 jest ulamkiem egipskim: ostatni wyraz"},
        {"fibonacci", 4, 17, 5, "c = sufit(M/L) = sufit(17/4) = 5: najmniejsze c, dla ktorego 1/c nie przekracza reszty"},
        {"odd-greedy", 1, 45, 45,
         "c = sufit(M/L) = sufit(45/1) = 45: najmniejsze nieparzyste c, dla ktorego 1/c nie przekracza reszty"},
        {"odd-greedy", 2, 3, 3,
         "c = sufit(M/L) + 1 = sufit(3/2) + 1 = 3: sufit(3/2) = 2 jest parzyste; najmniejsze nieparzyste c, dla "
         "ktorego 1/c nie przekracza reszty"},
        {"golomb", 8, 11, 77,
         "c = L' * M = 7 * 11 = 77; L' = 7 to odwrotnosc 8 modulo 11 (8 * 7 = 5 * 11 + 1)"},
        {"engel", 3, 7, 3, "c = P * a = 1 * 3 = 3, gdzie P to poprzedni mianownik, a a = sufit(M/(L*P)) = sufit(7/3)"},
        {"odd-greedy", 1, 3, 5,
         "c = 5: najmniejsze nieparzyste c wieksze od poprzedniego mianownika (sufit(3/1) = 3 nie jest wieksze)"},
    };
    for (const auto &p : przypadki) {
        Uzasadnienie uzasadnienie = metoda(p.metoda).uzasadnienie;
        ASSERT_NE(uzasadnienie, nullptr) << p.metoda;
        EXPECT_EQ(uzasadnienie(p.l, p.m, p.c, Liczba(0)), p.tekst) << p.metoda << " " << p.l << "/" << p.m;
    }
    for (const char *nazwa : {"pairing", "splitting", "continued-fraction", "binary", "reverse-greedy"})
        EXPECT_EQ(metoda(nazwa).uzasadnienie, nullptr) << nazwa;
}

} // namespace
