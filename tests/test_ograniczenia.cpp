// The constraints value against its definition, number by number, and the
// step's bounds against every small expansion they must let through: a
// bound that is too tight cuts real expansions, and the walks' answers
// would then be wrong without any test of a whole search noticing where.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <tuple>
#include <vector>

#include "search/granice_kroku.h"
#include "control/zbior_z_pliku.h"
#include "search/ograniczenia.h"

namespace {

struct Zestaw {
    std::uint64_t od, do_;
    bool nieparzyste;
    std::vector<std::uint64_t> wykluczone;
    // The sets: squares, multiples of n (1: any), p-smooth (0: any), and
    // the members of a list (empty: any).
    bool kwadraty = false;
    std::uint64_t n = 1, p = 0;
    std::vector<std::uint64_t> zbior = {};

    bool ze_zbiorem() const { return kwadraty || n > 1 || p > 0 || !zbior.empty(); }
};

// The lists the rows point to, kept for the whole run.
const ZbiorMianownikow *lista(const std::vector<std::uint64_t> &liczby)
{
    static std::vector<std::unique_ptr<ZbiorMianownikow>> listy;
    listy.push_back(std::make_unique<ZbiorMianownikow>());
    listy.back()->nazwa = "zbior.txt";
    listy.back()->liczby = liczby;
    return listy.back().get();
}

Ograniczenia zbuduj(const Zestaw &z)
{
    Ograniczenia o;
    o.ustaw_od(z.od);
    o.ustaw_do(z.do_);
    if (z.nieparzyste)
        o.ustaw_nieparzyste();
    for (std::uint64_t q : z.wykluczone)
        o.wyklucz_wielokrotnosci(q);
    if (z.kwadraty)
        o.ustaw_kwadraty();
    if (z.n > 1)
        o.ustaw_wielokrotnosc(z.n);
    if (z.p > 0) {
        // Half of the smooth rows jump through the listed smooth numbers.
        ZbiorMianownikow gladkie;
        const bool z_lista = z.p % 2 == 1 && lista_gladkich(z.p, 1000000, 1000000, gladkie);
        o.ustaw_gladkie(z.p, z_lista ? lista(gladkie.liczby) : nullptr);
    }
    if (!z.zbior.empty())
        o.ustaw_zbior(lista(z.zbior));
    return o;
}

// The definition, written out.
bool z_definicji(const Zestaw &z, std::uint64_t d)
{
    if (d < std::max<std::uint64_t>(z.od, 1) || (z.do_ != 0 && d > z.do_) || (z.nieparzyste && d % 2 == 0))
        return false;
    for (std::uint64_t q : z.wykluczone)
        if (d % q == 0)
            return false;
    if (d % z.n != 0)
        return false;
    if (z.kwadraty) {
        std::uint64_t k = 0;
        while (k * k < d)
            ++k;
        if (k * k != d)
            return false;
    }
    if (z.p > 0) {
        std::uint64_t reszta = d;
        for (std::uint64_t q = 2; q <= reszta; ++q)
            while (reszta % q == 0) {
                if (q > z.p)
                    return false;
                reszta /= q;
            }
    }
    return z.zbior.empty() || std::find(z.zbior.begin(), z.zbior.end(), d) != z.zbior.end();
}

const std::vector<std::uint64_t> Z_PLIKU = {2, 3, 4, 6, 8, 9, 12, 15, 18, 20, 24, 30, 45, 60, 90, 105, 120};

const Zestaw ZESTAWY[] = {
    {1, 0, false, {}},       {1, 0, true, {}},     {7, 0, false, {}},    {8, 0, true, {}},
    {1, 60, false, {}},      {3, 45, true, {}},    {1, 0, false, {7}},   {2, 90, true, {5, 9}},
    {10, 100, false, {11}},  {0, 1, false, {}},
    {1, 0, false, {}, true},                 {1, 0, true, {}, true},           {5, 110, false, {}, true},
    {1, 0, false, {}, false, 3},             {1, 0, true, {}, false, 5},       {20, 0, false, {7}, false, 6},
    {1, 0, false, {}, false, 1, 5},          {1, 0, true, {}, false, 1, 7},    {1, 100, false, {}, false, 1, 2},
    {1, 0, false, {}, true, 6},              {1, 0, true, {}, true, 3},        {1, 0, false, {}, true, 1, 3},
    {1, 0, false, {}, false, 4, 3},          {1, 0, false, {}, false, 1, 0, Z_PLIKU},
    {3, 100, true, {}, false, 1, 0, Z_PLIKU}, {1, 0, false, {}, true, 1, 0, Z_PLIKU},
    {1, 0, false, {}, false, 6, 5, Z_PLIKU},
};

constexpr std::uint64_t DO_ILU = 130;

TEST(Ograniczenia, JakDefinicja)
{
    for (const Zestaw &z : ZESTAWY) {
        const Ograniczenia o = zbuduj(z);
        SCOPED_TRACE(::testing::Message() << "od " << z.od << " do " << z.do_ << " nieparzyste " << z.nieparzyste);
        for (std::uint64_t d = 1; d <= DO_ILU; ++d) {
            ASSERT_EQ(o.dozwolony(d), z_definicji(z, d)) << d;
            ASSERT_EQ(o.dozwolony(static_cast<Liczba128>(d)), z_definicji(z, d)) << d;
            ASSERT_EQ(o.dozwolony(Liczba(d)), z_definicji(z, d)) << d;
            // Every allowed number lies on the candidates' progression.
            if (z_definicji(z, d)) {
                const std::uint64_t pierwszy = o.pierwszy_od(std::uint64_t{1});
                ASSERT_LE(pierwszy, d);
                ASSERT_EQ((d - pierwszy) % o.odstep(), 0U) << d;
                ASSERT_EQ(o.pierwszy_od(d), d);
                ASSERT_EQ(o.ostatni_do(static_cast<Liczba128>(d)), d);
                ASSERT_EQ(o.pierwszy_od(Liczba(d)), d);
                ASSERT_EQ(o.ostatni_do(Liczba(d)), d);
            }
        }
        EXPECT_EQ(o.caly_zakres(), !z.nieparzyste && z.wykluczone.empty() && !z.ze_zbiorem());
        EXPECT_EQ(o.zawezone(), z.od > 1 || z.do_ > 0 || z.ze_zbiorem());
        // The candidates from the first on, one after another, pass by no
        // allowed number; the last one up to d is at least any allowed one.
        std::vector<std::uint64_t> dozwolone;
        for (std::uint64_t d = 1; d <= DO_ILU; ++d)
            if (z_definicji(z, d))
                dozwolone.push_back(d);
        std::size_t i = 0;
        for (std::uint64_t c = o.pierwszy_od(std::uint64_t{1}); c <= DO_ILU && i < dozwolone.size(); c = o.kolejny(c)) {
            ASSERT_LE(c, dozwolone[i]);
            if (c == dozwolone[i])
                ++i;
        }
        EXPECT_EQ(i, dozwolone.size());
        for (std::uint64_t d = 1; d <= DO_ILU; ++d) {
            const auto najwiekszy = std::find_if(dozwolone.rbegin(), dozwolone.rend(), [d](std::uint64_t x) { return x <= d; });
            if (najwiekszy != dozwolone.rend()) {
                EXPECT_GE(o.ostatni_do(static_cast<Liczba128>(d)), *najwiekszy) << d;
                EXPECT_GE(o.ostatni_do(Liczba(d)), *najwiekszy) << d;
            }
            EXPECT_LE(o.ostatni_do(static_cast<Liczba128>(d)), d);
        }
        if (z.ze_zbiorem())
            continue;
        // Past 64 bits: parity and the multiples still hold, a largest
        // denominator rules everything out.
        const Liczba128 duza = (static_cast<Liczba128>(1) << 64) * 1155 + 1;  // odd, prime to 5, 7, 9 and 11
        const Liczba128 wielokrotnosc = duza * (5 * 7 * 9 * 11);                 // odd, a multiple of each
        EXPECT_EQ(o.dozwolony(duza), z.do_ == 0);
        EXPECT_EQ(o.dozwolony(z_128(duza)), z.do_ == 0);
        EXPECT_EQ(o.dozwolony(duza + 1), z.do_ == 0 && !z.nieparzyste);
        EXPECT_EQ(o.dozwolony(wielokrotnosc), z.do_ == 0 && z.wykluczone.empty());
        EXPECT_EQ(o.dozwolony(z_128(wielokrotnosc)), z.do_ == 0 && z.wykluczone.empty());
    }
}

TEST(Ograniczenia, Lista)
{
    std::vector<char> filtr(DO_ILU + 1, 0);
    for (std::uint64_t d = 1; d <= DO_ILU; ++d)
        filtr[d] = d % 3 != 0 ? 1 : 0;
    const std::vector<char> *filtry[] = {nullptr, &filtr};
    for (const Zestaw &z : ZESTAWY)
        for (const std::vector<char> *f : filtry) {
            const Ograniczenia o = zbuduj(z);
            const std::uint64_t od = 4, B = 100;
            const ListaDozwolonych l = o.lista(od, B, f);
            std::vector<std::uint64_t> oczekiwane;
            for (std::uint64_t d = od; d <= B; ++d)
                if (z_definicji(z, d) && (f == nullptr || (*f)[d] != 0))
                    oczekiwane.push_back(d);
            ASSERT_EQ(l.dozwolone, oczekiwane);
            double odwrotnosci = 0;
            for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
                EXPECT_EQ(l.pozycja(oczekiwane[i]), i);
                odwrotnosci += 1.0 / static_cast<double>(oczekiwane[i]);
                EXPECT_NEAR(l.odwrotnosci[i + 1], odwrotnosci, 1e-12);
            }
            EXPECT_EQ(l.pozycja(B + 1), oczekiwane.size());
            // What the filter took from a window of what the constraints allow.
            for (std::uint64_t a = od; a <= B; a += 7)
                for (std::uint64_t b = a; b <= B; b += 11) {
                    bool wziete = false;
                    for (std::uint64_t d = a; d <= b; ++d)
                        wziete = wziete || (z_definicji(z, d) && f != nullptr && (*f)[d] == 0);
                    EXPECT_EQ(l.przyciety(a, b), wziete) << a << ".." << b;
                }
        }
}

TEST(Ograniczenia, NajwiecejOdwrotnosciIWykluczenie)
{
    for (const Zestaw &z : ZESTAWY) {
        const Ograniczenia o = zbuduj(z);
        for (std::uint64_t d : {1, 2, 9}) {
            // The k smallest allowed from d on, were there no largest.
            Zestaw bez_najwiekszego = z;
            bez_najwiekszego.do_ = 0;
            long double suma = 0;
            std::size_t k = 0;
            constexpr std::uint64_t DALEJ = 100000;
            for (std::uint64_t x = d; k < 5 && x < DALEJ; ++x)
                if (z_definicji(bez_najwiekszego, x)) {
                    suma += 1.0L / static_cast<long double>(x);
                    ++k;
                }
            EXPECT_NEAR(static_cast<double>(o.najwiecej_odwrotnosci(5, d)), static_cast<double>(suma), 1e-15);
        }
        if (!z.ze_zbiorem()) {
            for (unsigned m : {1U, 2U, 9U, 10U})
                EXPECT_EQ(o.wykluczaja(Liczba(1), Liczba(m), 0), z.nieparzyste && m % 2 == 0) << m;
        }
    }
    EXPECT_EQ(zbuduj({12, 99, false, {}}).opcje_zakresu(), " --min-denominator=12 --max-denominator=99");
    EXPECT_EQ(zbuduj({1, 0, true, {}}).opcje_zakresu(), "");
}

// Every set of k + 1 distinct denominators up to B (k + 1 <= 4, B <= 13):
// the bounds the step puts on what the first one, d, leaves.
template <typename F> void kazdy_zbior(std::uint64_t B, std::size_t ile, F &&f)
{
    std::vector<std::uint64_t> zbior;
    const auto dalej = [&](auto &&samo, std::uint64_t od) -> void {
        if (zbior.size() == ile) {
            f(zbior);
            return;
        }
        for (std::uint64_t d = od; d <= B; ++d) {
            zbior.push_back(d);
            samo(samo, d + 1);
            zbior.pop_back();
        }
    };
    dalej(dalej, 1);
}

// The sum of the reciprocals of zbior[od..], in lowest terms.
void suma(const std::vector<std::uint64_t> &zbior, std::size_t od, std::uint64_t &a, std::uint64_t &b)
{
    a = 0;
    b = 1;
    for (std::size_t i = od; i < zbior.size(); ++i) {
        a = a * zbior[i] + b;
        b *= zbior[i];
        const std::uint64_t g = std::gcd(a, b);
        a /= g;
        b /= g;
    }
}

TEST(GraniceKroku, NieTnaPrawdziwychRozwiniec)
{
    using namespace spacer;
    for (std::uint64_t B = 2; B <= 13; ++B)
        for (std::size_t k = 1; k <= 3; ++k)
            kazdy_zbior(B, k + 1, [&](const std::vector<std::uint64_t> &z) {
                std::uint64_t a = 0, b = 0;
                suma(z, 0, a, b);  // k + 1 terms from d = z[0]
                const std::uint64_t d = z[0];
                ASSERT_TRUE(miesci_mianownik(b, B, k + 1)) << a << "/" << b;
                ASSERT_TRUE(miesci_mianownik(Liczba(b), Liczba(B), k + 1)) << a << "/" << b;
                ASSERT_TRUE(miesci_licznik(a, B, k + 1)) << a << "/" << b;
                // The next term d leaves k terms up to B: the numerator and
                // the common factor of b and d bound it.
                if (k >= 2) {
                    const Liczba128 L = licznik_reszty_do(a, B, k);
                    const Liczba128 g = std::gcd(b, d);
                    if (L != 0) {
                        ASSERT_LT(static_cast<Liczba128>(a) * d - b, L * g * g) << a << "/" << b << " d " << d;
                    }
                }
                ASSERT_LE(wspolny_dzielnik_od(b, B, k), std::gcd(b, d)) << a << "/" << b << " d " << d;
                // k + 1 distinct terms from d reach a/b only below the
                // harmonic bound.
                const double h = harmoniczny(static_cast<double>(a) / static_cast<double>(b), k + 1);
                if (h > 0) {
                    ASSERT_LE(static_cast<double>(d), h) << a << "/" << b;
                }
                // The whole range of the step, within B and the set's own
                // sum as S, in both widths alike: d is in it.
                const std::size_t K = k + 1;
                const std::uint64_t S = std::accumulate(z.begin(), z.end(), std::uint64_t{0});
                Ograniczenia o;
                const Liczba128 B128 = B, S128 = S;
                ZakresKroku<Liczba128> w;
                ASSERT_TRUE((zakres_kroku<std::uint64_t, Liczba128>(a, b, K, 1, &B128, &S128, 0, o, w))) << a << "/" << b;
                ASSERT_LE(w.od, d);
                ASSERT_GE(w.do_, d);
                const Liczba B_duze(B), S_duze(S);
                ZakresKroku<Liczba> v;
                ASSERT_TRUE((zakres_kroku<Liczba, Liczba>(Liczba(a), Liczba(b), K, Liczba(1), &B_duze, &S_duze, Liczba(0), o, v)));
                ASSERT_EQ(v.od, z_128(w.od));
                ASSERT_EQ(v.do_, z_128(w.do_));
                ASSERT_EQ(v.przyciety, w.przyciety);
            });
    EXPECT_EQ(w_gore(Liczba128{10}, Liczba128{3}), 4U);
    EXPECT_EQ(ostatni_przed_k(std::uint64_t{1} << 62, 7, 3), (static_cast<Liczba128>(7) << 62) / 3);
    EXPECT_EQ(w_gore(Liczba(9), Liczba(3)), 3);
    EXPECT_EQ(w_gore_128(9, 3), 3U);
}

} // namespace

TEST(Ograniczenia, ZbioryPonad64BityIWykluczenie)
{
    const Liczba128 k = (static_cast<Liczba128>(1) << 40) + 1;
    const Liczba128 dwa_do_65 = static_cast<Liczba128>(1) << 65;
    struct Wiersz {
        Zestaw z;
        Liczba128 tak, nie;  // allowed, and not, past 64 bits
    };
    const Wiersz wiersze[] = {
        {{1, 0, false, {}, true}, k * k, k * k + 1},
        {{1, 0, false, {}, false, 6}, dwa_do_65 * 3, dwa_do_65 + 6},
        {{1, 0, false, {}, false, 1, 5}, dwa_do_65 * 243, dwa_do_65 * 7},
        {{1, 0, false, {}, true, 1, 3}, dwa_do_65 * 2 * 9, dwa_do_65 * 9},
        {{1, 0, false, {}, false, 1, 0, Z_PLIKU}, 0, dwa_do_65 * 3},
    };
    for (const Wiersz &w : wiersze) {
        const Ograniczenia o = zbuduj(w.z);
        if (w.tak != 0) {
            EXPECT_TRUE(o.dozwolony(w.tak));
            EXPECT_TRUE(o.dozwolony(z_128(w.tak)));
            EXPECT_EQ(o.pierwszy_od(z_128(w.tak)), z_128(w.tak));
        }
        EXPECT_FALSE(o.dozwolony(w.nie));
        EXPECT_FALSE(o.dozwolony(z_128(w.nie)));
    }
    // What the constraints alone rule out, as a proof: a prime power of
    // the denominator that no allowed one has, or nothing allowed at all.
    struct Wykluczenie {
        Zestaw z;
        unsigned m;
        bool wykluczaja;
    };
    const Wykluczenie wykluczenia[] = {
        {{1, 0, false, {}, false, 1, 5}, 7, true},   {{1, 0, false, {}, false, 1, 5}, 120, false},
        {{1, 0, false, {}, false, 1, 0, {2, 3, 4}}, 8, true},  {{1, 0, false, {}, false, 1, 0, {2, 3, 4}}, 12, false},
        {{1, 0, true, {}, false, 2}, 3, true},       {{1, 0, false, {}, false, 14, 5}, 1, true},
        {{1, 0, false, {}, true}, 1000003, false},   {{10, 20, false, {}, true}, 1, false},
        {{10, 15, false, {}, true}, 1, true},        {{1, 0, false, {}, false, 1, 0, {5, 10}}, 2, false},
        {{6, 0, false, {}, false, 1, 0, {5, 10}}, 5, false}, {{11, 0, false, {}, false, 1, 0, {5, 10}}, 5, true},
    };
    for (const Wykluczenie &w : wykluczenia)
        EXPECT_EQ(zbuduj(w.z).wykluczaja(Liczba(1), Liczba(w.m), 0), w.wykluczaja)
            << zbuduj(w.z).opcje_zakresu() << " m " << w.m;
    EXPECT_EQ(zbuduj({2, 0, true, {}, true, 3, 7, Z_PLIKU}).opcje_zakresu(),
              " --min-denominator=2 --squares --multiple-of=3 --smooth=7 --denominators-from=zbior.txt");
}

// The parity of the number of terms. Where every allowed denominator is
// odd, K of them add up, in lowest terms, to a numerator of K's parity:
// K of the other parity than l is ruled out for l/m, m odd. Whether every
// allowed one is odd against the definition; then every expansion into at
// most 4 allowed denominators up to 45, of every set: the constraints rule
// out none of the fractions they make with that many terms.
TEST(Ograniczenia, ParzystoscWyrazow)
{
    constexpr std::uint64_t DO = 45;
    constexpr std::size_t NAJWIECEJ = 4;
    for (const Zestaw &z : ZESTAWY) {
        const Ograniczenia o = zbuduj(z);
        SCOPED_TRACE(::testing::Message() << "od " << z.od << " do " << z.do_ << " nieparzyste " << z.nieparzyste
                                          << o.opcje_zakresu());
        bool parzysty = false;  // an even allowed number within DO_ILU
        for (std::uint64_t d = 1; d <= DO_ILU; ++d)
            parzysty = parzysty || (d % 2 == 0 && z_definicji(z, d));
        const bool skonczony = z.do_ != 0 ? z.do_ <= DO_ILU : !z.zbior.empty();
        if (o.same_nieparzyste()) {
            EXPECT_FALSE(parzysty);
        }
        if (z.nieparzyste || skonczony) {
            EXPECT_EQ(o.same_nieparzyste(), !parzysty);
        }

        std::vector<std::uint64_t> d;
        for (std::uint64_t x = 1; x <= DO; ++x)
            if (z_definicji(z, x))
                d.push_back(x);
        struct Suma {
            std::uint64_t l, m;
            std::size_t k;
            bool operator<(const Suma &s) const { return std::tie(l, m, k) < std::tie(s.l, s.m, s.k); }
            bool operator==(const Suma &s) const { return std::tie(l, m, k) == std::tie(s.l, s.m, s.k); }
        };
        std::vector<Suma> sumy;
        // The sums of the subsets from position i on, depth first: at most
        // 4 terms, their lcm below 45^4.
        const auto dalej = [&](const auto &self, std::size_t i, std::uint64_t l, std::uint64_t m,
                               std::size_t k) -> void {
            if (k > 0)
                sumy.push_back({l, m, k});
            if (k == NAJWIECEJ)
                return;
            for (std::size_t j = i; j < d.size(); ++j) {
                const std::uint64_t nowy_m = std::lcm(m, d[j]);
                const std::uint64_t nowy_l = l * (nowy_m / m) + nowy_m / d[j];
                const std::uint64_t g = std::gcd(nowy_l, nowy_m);
                self(self, j + 1, nowy_l / g, nowy_m / g, k + 1);
            }
        };
        dalej(dalej, 0, 0, 1, 0);
        std::sort(sumy.begin(), sumy.end());
        sumy.erase(std::unique(sumy.begin(), sumy.end()), sumy.end());
        for (const Suma &s : sumy) {
            ASSERT_FALSE(o.wykluczaja(Liczba(s.l), Liczba(s.m), s.k)) << s.l << "/" << s.m << " K " << s.k;
            ASSERT_FALSE(o.wykluczaja(Liczba(s.l), Liczba(s.m), 0)) << s.l << "/" << s.m;
            if (o.same_nieparzyste()) {
                ASSERT_EQ(s.l % 2, s.k % 2) << s.l << "/" << s.m << " K " << s.k;
            }
        }
    }

    // What is ruled out, and what only looks alike.
    const std::vector<std::uint64_t> NIEPARZYSTE = {3, 5, 7, 9, 15, 21, 45};
    const struct {
        Zestaw z;
        unsigned l, m;
        std::size_t k;
        bool wykluczaja;
    } wiersze[] = {
        {{1, 0, true, {}}, 1, 1, 12, true},  // --odd
        {{1, 0, true, {}}, 1, 1, 11, false},
        {{1, 0, true, {}}, 2, 3, 3, true},
        {{1, 0, true, {}}, 2, 3, 4, false},
        {{1, 0, true, {}}, 2, 3, 0, false},                               // any length
        {{1, 0, false, {}}, 1, 1, 12, false},                             // even ones allowed
        {{1, 0, false, {}, false, 3}, 1, 3, 2, false},                    // --multiple-of=3 alone
        {{1, 0, true, {}, false, 3}, 1, 3, 2, true},                      // and --odd
        {{1, 0, true, {}, true}, 1, 1, 4, true},                          // --squares --odd
        {{1, 0, false, {2}}, 1, 3, 2, true},                              // settled multiples of 2
        {{5, 5, false, {}}, 1, 5, 2, true},                               // a range of one odd number
        {{1, 0, false, {}, false, 1, 0, NIEPARZYSTE}, 1, 1, 2, true},     // a set of odd numbers
        {{1, 0, false, {}, false, 1, 0, NIEPARZYSTE}, 1, 1, 3, false},
        {{1, 0, false, {}, false, 1, 0, Z_PLIKU}, 1, 1, 2, false},
    };
    for (const auto &w : wiersze)
        EXPECT_EQ(zbuduj(w.z).wykluczaja(Liczba(w.l), Liczba(w.m), w.k), w.wykluczaja)
            << zbuduj(w.z).opcje_zakresu() << " " << w.l << "/" << w.m << " K " << w.k;
    const Ograniczenia nieparzyste = zbuduj({1, 0, true, {}});
    EXPECT_EQ(nieparzyste.powod_wykluczenia(Liczba(1), Liczba(1), 12),
              "nie ma rozwiniecia: parzysta liczba ulamkow o nieparzystych mianownikach daje po skroceniu ulamek o "
              "parzystym liczniku");
    EXPECT_EQ(nieparzyste.powod_wykluczenia(Liczba(2), Liczba(3), 3),
              "nie ma rozwiniecia: nieparzysta liczba ulamkow o nieparzystych mianownikach daje po skroceniu ulamek o "
              "nieparzystym liczniku");
}
