#include "search/przejscie_geste.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "arithmetic/calkowite.h"
#include "arithmetic/zegar.h"

// The allowed denominators fall into levels: d = p^e j, with p the largest
// prime of d and j free of p, belongs to the level (p, e); the levels go
// by p from the largest down, and by e from the largest down for one p
// (1 alone is the last level). Whatever has been chosen, the denominators
// of the levels still to come have at most e factors p, so the remainder
// R they must make up has at most p^e in its denominator, and once the
// level (p, e) is decided, at most p^(e-1): its choice J of j's must have
// sum 1/j = p^e R (mod p). About one set in p does, and they are listed
// ahead by that residue. This is the p-adic argument of the modular filter
// applied to every prime and power at once, level by level.
//
// A state is (level, terms left, R); its answer is the same whatever led
// to it, so each is worked out once and kept: the number of expansions,
// or the best set of the rest. The best set stays the best when one
// level's choice is added to every candidate: sets of the same size
// compare by the largest denominator in one and not the other (lepsze()),
// and the common choice changes no such denominator. A set is a bitmask
// over the allowed denominators, and the smaller mask is the better set.
//
// R = n/m in lowest terms on 128-bit integers: after each level's prime
// is settled the denominator holds only smaller primes, within the powers
// the allowed denominators have, which keeps it small for small bounds.
// A question whose numbers would pass 128 bits is left to the plain walk.

namespace {

// The best set is a bitmask over at most this many denominators.
constexpr std::size_t NAJWIECEJ_DOZWOLONYCH = 512;
constexpr std::size_t SLOWA = NAJWIECEJ_DOZWOLONYCH / 64;
// A level's sets are listed ahead, in two halves of at most
// 2^NAJWIEKSZA_POLOWA sets each (a larger level has its first denominators
// split off into free levels); a question with a level of more than
// NAJWIEKSZY_POZIOM denominators is left to the plain walk.
constexpr std::size_t NAJWIEKSZA_POLOWA = 12;
constexpr std::size_t NAJWIEKSZY_POZIOM = 4 * NAJWIEKSZA_POLOWA;
// States kept, at most; past that they are worked out again when met.
constexpr std::size_t NAJWIECEJ_STANOW = std::size_t{1} << 21;
// The bounds by sums of reciprocals are in long double: they cut only
// with this margin, the exact sums deciding the rest.
constexpr long double ZAPAS = 1e-12L;
// States between looks at the clock, and seconds between reports.
constexpr long CO_ILE_ZEGAR = 4096;
constexpr double CO_ILE_POSTEP = 0.1;

using Zbior = std::array<std::uint64_t, SLOWA>;

bool mniejszy(const Zbior &a, const Zbior &b)
{
    for (std::size_t i = SLOWA; i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i];
    return false;
}

// One half of a level's denominators, with every set of them listed: the
// sum of L/d (so that the set adds up to X/L), the sum of the denominators
// and the residue sum 1/j mod p, by the set (a bitmask); and the sets
// ordered by that residue.
struct Polowa {
    std::vector<Liczba128> X;
    std::vector<std::uint64_t> suma, reszta;
    std::vector<std::uint32_t> maski;
    std::vector<std::uint64_t> reszty;  // of the sets in `maski`
};

struct Poziom {
    std::uint64_t p = 1;  // the largest prime; 1 for the denominator 1
    unsigned e = 0;
    unsigned e_dalej = 0;  // the most factors p in the levels after this one
    std::vector<std::uint64_t> d;         // the denominators, increasing
    std::vector<std::uint32_t> indeks;    // their places among the allowed
    Liczba128 L = 1;                      // their least common multiple
    // A large level's sets are a set of the first half's and one of the
    // second's whose residue completes it: two short lists, not one long.
    std::size_t w_pierwszej = 0;  // how many of d are in the first half
    Polowa pierwsza, druga;
    // A level too large even for two halves has its first denominators
    // split off into levels of their own, taken in every set: only the
    // last part of a level closes it by the residue.
    bool swobodny = false;
    // The denominators of this level and the later ones: by k, the most and
    // the least k of them add up to in reciprocals, and their least sum.
    std::vector<long double> najwiecej, najmniej;
    std::vector<Liczba128> najmniejsza_suma;
};

struct Stan {
    Liczba128 n, m;
    std::uint32_t poziom, k;
    bool operator==(const Stan &s) const { return n == s.n && m == s.m && poziom == s.poziom && k == s.k; }
};

struct HaszStanu {
    std::size_t operator()(const Stan &s) const
    {
        constexpr std::uint64_t MIESZAJ = 0x9e3779b97f4a7c15ULL;
        std::uint64_t h = static_cast<std::uint64_t>(s.n) ^ static_cast<std::uint64_t>(s.n >> 64) * MIESZAJ;
        h = (h ^ static_cast<std::uint64_t>(s.m)) * MIESZAJ;
        h = (h ^ static_cast<std::uint64_t>(s.m >> 64)) * MIESZAJ;
        h = (h ^ (static_cast<std::uint64_t>(s.poziom) << 32 | s.k)) * MIESZAJ;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// The answer of a state: whether the rest can be made up at all, in how
// many ways, and the best way (its sum of denominators, its set).
struct Odpowiedz {
    bool jest = false;
    std::uint64_t ile = 0;
    Liczba128 suma = 0;
    Zbior zbior{};
};

// A kept answer; the set in `zbiory`. Looking for the least sum, a state
// worked out within a budget for its sum that found nothing holds only
// for budgets up to that one.
struct Znana {
    bool jest = false;
    std::uint64_t ile = 0;
    Liczba128 suma = 0;
    Liczba128 budzet = 0;
    std::uint32_t zbior = 0;
};

} // namespace

struct Gesty {
    explicit Gesty(const Pytanie &p) : pytanie(p) {}

    const Pytanie &pytanie;
    Przejscie wynik;
    std::uint64_t a = 0, b = 0;
    std::vector<std::uint64_t> dozwolone;
    Liczba128 budzet = 0;
    bool stosuje_sie = false;
    // The end of this round, and whether it came before the walk's.
    Termin termin;
    bool za_dlugo = false;
    bool liczy = false;  // a count, not a best set
    bool sumuje = false; // the least sum first
    std::vector<Poziom> poziomy;
    std::unordered_map<Stan, Znana, HaszStanu> znane;
    std::vector<Zbior> zbiory;
    bool przerwane = false;
    bool nie_miesci = false;  // a number passed 128 bits or the count 64
    long do_zegara = CO_ILE_ZEGAR;
    std::chrono::steady_clock::time_point nastepny_postep;
    // By level, the count of the choices the state on the walk's path there
    // has finished.
    std::vector<std::uint64_t> na_sciezce;
};

namespace {

Liczba128 nwd(Liczba128 a, Liczba128 b)
{
    while (b != 0 && ((a >> 64) != 0 || (b >> 64) != 0)) {
        a %= b;
        std::swap(a, b);
    }
    if (b == 0)
        return a;
    return std::gcd(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
}

unsigned wykladnik(Liczba128 m, std::uint64_t p)
{
    unsigned e = 0;
    while (m % p == 0) {
        m /= p;
        ++e;
    }
    return e;
}

// The largest prime of d >= 2, by trial division (d is small).
std::uint64_t najwieksza_pierwsza(std::uint64_t d)
{
    std::uint64_t p = 1;
    for (std::uint64_t q = 2; q * q <= d; ++q)
        while (d % q == 0) {
            d /= q;
            p = q;
        }
    return d > 1 ? d : p;
}

// Lists the sets of the level's denominators d[od, od + ile).
void polowa(const Poziom &P, std::uint64_t q, std::size_t od, std::size_t ile, Polowa &h)
{
    const std::size_t n = std::size_t{1} << ile;
    h.X.assign(n, 0);
    h.suma.assign(n, 0);
    h.reszta.assign(n, 0);
    for (std::size_t i = 0; i < ile; ++i) {
        const std::size_t bit = std::size_t{1} << i;
        h.X[bit] = P.L / P.d[od + i];
        h.suma[bit] = P.d[od + i];
        h.reszta[bit] = P.p > 1 ? odwrotnosc_modulo_64(P.d[od + i] / q % P.p, P.p) : 0;
    }
    for (std::size_t maska = 1; maska < n; ++maska) {
        const std::size_t bit = maska & (~maska + 1), reszta_maski = maska & (maska - 1);
        if (reszta_maski == 0)
            continue;
        h.X[maska] = h.X[reszta_maski] + h.X[bit];  // below s L: no wrap
        h.suma[maska] = h.suma[reszta_maski] + h.suma[bit];
        h.reszta[maska] = P.p > 1 ? (h.reszta[reszta_maski] + h.reszta[bit]) % P.p : 0;
    }
    h.maski.resize(n);
    std::iota(h.maski.begin(), h.maski.end(), 0U);
    std::stable_sort(h.maski.begin(), h.maski.end(),
                     [&h](std::uint32_t x, std::uint32_t y) { return h.reszta[x] < h.reszta[y]; });
    h.reszty.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        h.reszty[i] = h.reszta[h.maski[i]];
}

// Lists each level's sets ahead; false when a level is too large or its
// numbers pass 128 bits.
bool zbioruj(Poziom &P)
{
    const std::size_t s = P.d.size();
    for (std::uint64_t d : P.d) {
        const Liczba128 g = nwd(P.L, d);
        if (__builtin_mul_overflow(P.L / g, static_cast<Liczba128>(d), &P.L) || (P.L >> 120) != 0)
            return false;
    }
    std::uint64_t q = 1;
    for (unsigned i = 0; i < P.e; ++i)
        q *= P.p;
    P.w_pierwszej = s > NAJWIEKSZA_POLOWA && !P.swobodny ? s - NAJWIEKSZA_POLOWA : 0;
    polowa(P, q, 0, P.w_pierwszej, P.pierwsza);
    polowa(P, q, P.w_pierwszej, s - P.w_pierwszej, P.druga);
    return true;
}

// Splits the allowed denominators into levels, in the order they are
// decided, with each level's sets and the bounds of the levels left.
bool poziomuj(Gesty &g, const std::vector<std::uint64_t> &dozwolone)
{
    struct Miejsce {
        std::uint64_t p;
        unsigned e;
        std::uint32_t indeks;
    };
    std::vector<Miejsce> miejsca;
    for (std::uint32_t i = 0; i < dozwolone.size(); ++i) {
        const std::uint64_t d = dozwolone[i];
        const std::uint64_t p = d > 1 ? najwieksza_pierwsza(d) : 1;
        miejsca.push_back({p, p > 1 ? wykladnik(d, p) : 0, i});
    }
    std::stable_sort(miejsca.begin(), miejsca.end(), [](const Miejsce &x, const Miejsce &y) {
        return x.p != y.p ? x.p > y.p : x.e > y.e;
    });
    for (const Miejsce &m : miejsca) {
        if (g.poziomy.empty() || g.poziomy.back().p != m.p || g.poziomy.back().e != m.e) {
            g.poziomy.emplace_back();
            g.poziomy.back().p = m.p;
            g.poziomy.back().e = m.e;
        }
        g.poziomy.back().d.push_back(dozwolone[m.indeks]);
        g.poziomy.back().indeks.push_back(m.indeks);
    }
    std::vector<Poziom> podzielone;
    for (Poziom &P : g.poziomy) {
        if (P.d.size() > NAJWIEKSZY_POZIOM)
            return false;
        while (P.d.size() > 2 * NAJWIEKSZA_POLOWA) {
            Poziom czesc;
            czesc.p = P.p;
            czesc.e = P.e;
            czesc.swobodny = true;
            const auto koniec = static_cast<std::ptrdiff_t>(NAJWIEKSZA_POLOWA);
            czesc.d.assign(P.d.begin(), P.d.begin() + koniec);
            czesc.indeks.assign(P.indeks.begin(), P.indeks.begin() + koniec);
            P.d.erase(P.d.begin(), P.d.begin() + koniec);
            P.indeks.erase(P.indeks.begin(), P.indeks.begin() + koniec);
            podzielone.push_back(std::move(czesc));
        }
        podzielone.push_back(std::move(P));
    }
    g.poziomy = std::move(podzielone);
    for (std::size_t i = 0; i < g.poziomy.size(); ++i) {
        Poziom &P = g.poziomy[i];
        if (i + 1 < g.poziomy.size() && g.poziomy[i + 1].p == P.p)
            P.e_dalej = g.poziomy[i + 1].e;
        if (!zbioruj(P))
            return false;
    }
    std::vector<std::uint64_t> dalej;
    for (std::size_t i = g.poziomy.size(); i-- > 0;) {
        Poziom &P = g.poziomy[i];
        dalej.insert(dalej.end(), P.d.begin(), P.d.end());
        std::sort(dalej.begin(), dalej.end());
        const std::size_t n = dalej.size();
        P.najwiecej.assign(n + 1, 0);
        P.najmniej.assign(n + 1, 0);
        P.najmniejsza_suma.assign(n + 1, 0);
        for (std::size_t k = 1; k <= n; ++k) {
            P.najwiecej[k] = P.najwiecej[k - 1] + 1.0L / static_cast<long double>(dalej[k - 1]);
            P.najmniej[k] = P.najmniej[k - 1] + 1.0L / static_cast<long double>(dalej[n - k]);
            P.najmniejsza_suma[k] = P.najmniejsza_suma[k - 1] + dalej[k - 1];
        }
    }
    return true;
}

// Looks at the budget and reports the progress now and then; true once the
// walk is to stop.
bool krok(Gesty &g)
{
    if (g.pytanie.zegar != nullptr && g.pytanie.zegar->tik()) {
        g.wynik.czas = true;
        g.przerwane = true;
        return true;
    }
    if (g.pytanie.postep == nullptr || --g.do_zegara > 0)
        return false;
    g.do_zegara = CO_ILE_ZEGAR;
    const auto teraz = std::chrono::steady_clock::now();
    if (teraz >= g.nastepny_postep) {
        g.nastepny_postep = teraz + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(CO_ILE_POSTEP));
        // Counted so far: the finished choices of every state on the path.
        std::uint64_t ile = 0;
        for (std::uint64_t n : g.na_sciezce)
            ile += n;
        (*g.pytanie.postep)(ile, {});
    }
    return false;
}

// Adds one choice of the level (the set `maska`, with the rest's answer
// `reszta`) to the state's answer so far.
void dolacz(Gesty &g, const Poziom &P, std::uint32_t maska, std::uint64_t suma, const Odpowiedz &reszta,
            Odpowiedz &wynik)
{
    if (g.liczy) {
        if (__builtin_add_overflow(wynik.ile, reszta.ile, &wynik.ile))
            g.nie_miesci = g.przerwane = true;
        wynik.jest = true;
        return;
    }
    Odpowiedz kandydat = reszta;
    kandydat.suma += suma;
    for (std::size_t i = 0; i < P.d.size(); ++i)
        if ((maska >> i) & 1U)
            kandydat.zbior[P.indeks[i] / 64] |= std::uint64_t{1} << (P.indeks[i] % 64);
    if (wynik.jest) {
        const bool lepszy = g.sumuje && kandydat.suma != wynik.suma ? kandydat.suma < wynik.suma
                                                                    : mniejszy(kandydat.zbior, wynik.zbior);
        if (!lepszy)
            return;
    }
    wynik = kandydat;
    wynik.jest = true;
}

Odpowiedz szukaj(Gesty &g, std::uint32_t i, std::uint32_t k, Liczba128 n, Liczba128 m, Liczba128 budzet);

// The choices of level i for the remainder n/m with k terms left, their
// denominators adding up to at most `budzet` when looking for the least
// sum (which falls to the best sum found, ties kept).
Odpowiedz wybory(Gesty &g, std::uint32_t i, std::uint32_t k, Liczba128 n, Liczba128 m, Liczba128 budzet)
{
    Odpowiedz wynik;
    const Poziom &P = g.poziomy[i];
    const unsigned v = P.p > 1 ? wykladnik(m, P.p) : 0;
    if (v > P.e)
        return wynik;  // no denominator left has as many factors p
    std::uint64_t reszta = 0;  // p^e n/m mod p
    if (P.p > 1 && v == P.e && !P.swobodny) {
        Liczba128 m1 = m;
        for (unsigned j = 0; j < v; ++j)
            m1 /= P.p;
        reszta = static_cast<std::uint64_t>(n % P.p) * odwrotnosc_modulo_64(static_cast<std::uint64_t>(m1 % P.p), P.p) %
                 P.p;
    }
    const Polowa &A = P.pierwsza, &B = P.druga;
    g.na_sciezce[i] = 0;
    for (std::uint32_t maska_a = 0; maska_a < A.X.size() && !g.przerwane; ++maska_a) {
        const auto ile_a = static_cast<std::uint32_t>(__builtin_popcount(maska_a));
        if (ile_a > k || (g.sumuje && A.suma[maska_a] > budzet))
            continue;
        const std::uint64_t reszta_b = P.p > 1 ? (reszta + P.p - A.reszta[maska_a]) % P.p : 0;
        auto zakres = std::equal_range(B.reszty.begin(), B.reszty.end(), reszta_b);
        if (P.swobodny)
            zakres = {B.reszty.begin(), B.reszty.end()};
        for (auto r = zakres.first; r != zakres.second && !g.przerwane; ++r) {
            const std::uint32_t maska_b = B.maski[static_cast<std::size_t>(r - B.reszty.begin())];
            const std::uint32_t ile = ile_a + static_cast<std::uint32_t>(__builtin_popcount(maska_b));
            if (g.termin.minal()) {
                g.za_dlugo = g.przerwane = true;
                break;
            }
            const std::uint64_t suma = A.suma[maska_a] + B.suma[maska_b];
            if (ile > k || (g.sumuje && suma > budzet))
                continue;
            Liczba128 nL = 0, Xm = 0, mL = 0;
            if (__builtin_mul_overflow(n, P.L, &nL) || __builtin_mul_overflow(A.X[maska_a] + B.X[maska_b], m, &Xm) ||
                __builtin_mul_overflow(m, P.L, &mL)) {
                g.nie_miesci = g.przerwane = true;
                break;
            }
            if (nL < Xm)
                continue;  // more than the remainder
            Liczba128 n2 = nL - Xm, m2 = mL;
            const Liczba128 d = nwd(n2, m2);
            n2 /= d;
            m2 /= d;
            if (P.p > 1 && m2 % P.p == 0 && wykladnik(m2, P.p) > P.e_dalej)
                continue;  // the rest has too few factors p to make it up
            const Odpowiedz reszta_wyboru = szukaj(g, i + 1, k - ile, n2, m2, budzet - (g.sumuje ? suma : 0));
            if (!reszta_wyboru.jest)
                continue;
            dolacz(g, P, maska_a | maska_b << P.w_pierwszej, suma, reszta_wyboru, wynik);
            g.na_sciezce[i] = wynik.ile;
            if (g.sumuje)
                budzet = std::min(budzet, wynik.suma);
        }
    }
    g.na_sciezce[i] = 0;  // the caller adds it to its own
    return wynik;
}

Odpowiedz szukaj(Gesty &g, std::uint32_t i, std::uint32_t k, Liczba128 n, Liczba128 m, Liczba128 budzet)
{
    if (k == 0) {
        Odpowiedz pusta;
        pusta.jest = n == 0;
        pusta.ile = pusta.jest ? 1 : 0;
        return pusta;
    }
    if (n == 0 || i == g.poziomy.size() || g.przerwane)
        return {};
    const Poziom &P = g.poziomy[i];
    if (k >= P.najwiecej.size())
        return {};
    const long double r = static_cast<long double>(n) / static_cast<long double>(m);
    if (r > P.najwiecej[k] * (1 + ZAPAS) || r < P.najmniej[k] * (1 - ZAPAS))
        return {};
    // k denominators whose reciprocals add up to r add up to at least k^2 / r
    // (Cauchy-Schwarz), and to at least the k smallest left.
    const long double k_2 = static_cast<long double>(k) * k;
    if (g.sumuje && (P.najmniejsza_suma[k] > budzet || k_2 / r > static_cast<long double>(budzet) * (1 + ZAPAS)))
        return {};
    const Stan stan{n, m, i, k};
    const auto znana = g.znane.find(stan);
    if (znana != g.znane.end() && (znana->second.jest || budzet <= znana->second.budzet)) {
        // A state's least sum is its own, whatever the budget it was found
        // within; past this budget, there is none within this one.
        if (g.sumuje && znana->second.jest && znana->second.suma > budzet)
            return {};
        Odpowiedz o;
        o.jest = znana->second.jest;
        o.ile = znana->second.ile;
        o.suma = znana->second.suma;
        o.zbior = g.zbiory[znana->second.zbior];
        return o;
    }
    if (krok(g))
        return {};
    const Odpowiedz wynik = wybory(g, i, k, n, m, budzet);
    if (g.przerwane)
        return {};
    if (znana != g.znane.end() || g.znane.size() < NAJWIECEJ_STANOW) {
        Znana z{wynik.jest, wynik.ile, wynik.suma, budzet, 0};
        if (wynik.jest && !g.liczy) {
            z.zbior = static_cast<std::uint32_t>(g.zbiory.size());
            g.zbiory.push_back(wynik.zbior);
        }
        g.znane[stan] = z;
    }
    return wynik;
}

// Whether K terms from `od` on could make up a/b at all, were there no
// bound: the largest K of them, od, od + 1 (or + 2), ..., add up to it.
bool mozliwe_bez_granicy(std::uint64_t a, std::uint64_t b, const Pytanie &pytanie)
{
    // `od` is native here: the dense walk takes no other question.
    const long double suma =
        pytanie.ograniczenia.najwiecej_odwrotnosci(pytanie.wyrazy, pytanie.od.convert_to<std::uint64_t>());
    return suma * (1 + ZAPAS) >= static_cast<long double>(a) / static_cast<long double>(b);
}

} // namespace

PrzejscieGeste::PrzejscieGeste(std::uint64_t a, std::uint64_t b, const Pytanie &pytanie,
                               std::vector<std::uint64_t> dozwolone)
    : g_(std::make_unique<Gesty>(pytanie))
{
    Gesty &g = *g_;
    if ((pytanie.cel == Cel::WSZYSTKIE && pytanie.wywolanie != nullptr) || dozwolone.size() > NAJWIECEJ_DOZWOLONYCH)
        return;
    g.a = a;
    g.b = b;
    g.dozwolone = std::move(dozwolone);
    g.liczy = pytanie.cel == Cel::WSZYSTKIE;
    g.sumuje = pytanie.cel == Cel::SUMA;
    // The budget stays far from the type's end: the sums below it cannot wrap.
    g.budzet = ~Liczba128{0} >> 2;
    if (g.sumuje && pytanie.suma > 0)
        g.budzet = std::min(g.budzet, do_128(pytanie.suma));
    if (!poziomuj(g, g.dozwolone))
        return;
    g.zbiory.emplace_back();
    g.na_sciezce.assign(g.poziomy.size(), 0);
    g.stosuje_sie = true;
}

PrzejscieGeste::~PrzejscieGeste() = default;

bool PrzejscieGeste::stosuje_sie() const
{
    return g_->stosuje_sie;
}

bool PrzejscieGeste::przejdz(Termin termin, Przejscie &wynik)
{
    Gesty &g = *g_;
    if (!g.stosuje_sie)
        return false;
    g.wynik = Przejscie();
    g.termin = termin;
    g.za_dlugo = g.przerwane = false;
    g.nastepny_postep = std::chrono::steady_clock::now();
    const Odpowiedz o = szukaj(g, 0, static_cast<std::uint32_t>(g.pytanie.wyrazy), g.a, g.b, g.budzet);
    if (g.nie_miesci) {
        g.stosuje_sie = false;
        return false;
    }
    if (g.za_dlugo)
        return false;
    wynik = std::move(g.wynik);
    // The bound left out whatever expansions have larger denominators.
    wynik.przyciete = mozliwe_bez_granicy(g.a, g.b, g.pytanie);
    wynik.ciecia = wynik.przyciete ? 1 : 0;
    if (wynik.czas || !o.jest)
        return true;
    if (g.liczy) {
        wynik.ile = o.ile;
        return true;
    }
    for (std::size_t i = 0; i < g.dozwolone.size(); ++i)
        if ((o.zbior[i / 64] >> (i % 64)) & 1U)
            wynik.najlepsze.emplace_back(g.dozwolone[i]);
    return true;
}
