#include "arithmetic/szukanie.h"

#include <algorithm>
#include <numeric>

#include "arithmetic/calkowite.h"
#include "arithmetic/czynniki.h"
#include "arithmetic/filtr_modularny.h"
#include "arithmetic/metody_lista.h"
#include "arithmetic/metody_wspolne.h"
#include "arithmetic/rozklad_dokladny.h"

// One pass walks the expansions term by term in increasing order of the
// denominators, as the enumeration does, with branch and bound on the
// largest denominator B. With the remainder a/b and k terms left, the next
// denominator d has b/a < d < k b/a (the enumeration's range) and also
// d <= B - (k - 1), room for k - 1 larger ones, and a/b - 1/d >= (k - 1)/B,
// as k - 1 terms no larger than B add up to at least that. The last two
// terms come from the divisors t of b^2 (1/x + 1/y = a/b with t = a x - b,
// a y - b = b^2 / t), the largest t first, which gives the smallest y:
// over a short range of x by trial, over a long one from b's factors. Each
// expansion found makes its largest denominator the new B.

namespace {

// Up to this many candidates for x are tried one by one; beyond, b is
// factored and only the divisors are visited.
constexpr std::uint64_t NAJWIECEJ_PROB_X = 256;

struct Przebieg {
    Przebieg(std::size_t wyrazy_, bool nieparzyste_, Zegar &zegar_, std::vector<Liczba> &najlepsze_)
        : wyrazy(wyrazy_), nieparzyste(nieparzyste_), zegar(zegar_), najlepsze(najlepsze_)
    {
    }

    std::size_t wyrazy;
    bool nieparzyste;
    Zegar &zegar;
    std::vector<Liczba> &najlepsze;
    Liczba granica;                   // B, lowered by each expansion found
    std::uint64_t granica_64 = 0;     // B, when below GRANICA_NATYWNA
    bool granica_natywna = false;
    bool przyciete = false;           // some branch was cut by B alone
    // uzyteczne[d]: d may be a denominator at all (see filtr_modularny);
    // empty for bounds above GRANICA_FILTRA.
    std::vector<char> uzyteczne;
    std::vector<Liczba> sciezka;      // the denominators chosen so far
    std::vector<Liczba> kandydat;
    std::vector<Czynnik> czynniki;
    std::vector<Czynnik64> czynniki_64;
    std::vector<Liczba> dzielniki;
};

// Whether d may be a denominator within the bound. The filter depends on
// the bound: a denominator it removes may serve under a larger one, so a
// removal is a cut by the bound, and a pass that made one cannot say that
// no expansion exists at all.
bool uzyteczny(Przebieg &p, std::uint64_t d)
{
    if (p.uzyteczne.empty() || (d < p.uzyteczne.size() && p.uzyteczne[d] != 0))
        return true;
    p.przyciete = true;
    return false;
}

bool uzyteczny(Przebieg &p, const Liczba &d)
{
    std::uint64_t d_64 = 0;
    if (p.uzyteczne.empty())
        return true;
    if (do_64_bitow(d, d_64))
        return uzyteczny(p, d_64);
    p.przyciete = true;
    return false;
}

bool uzyteczny(Przebieg &p, Liczba128 d)
{
    if (d > UINT64_MAX) {
        if (p.uzyteczne.empty())
            return true;
        p.przyciete = true;
        return false;
    }
    return uzyteczny(p, static_cast<std::uint64_t>(d));
}

void ustaw_granice(Przebieg &p, const Liczba &granica)
{
    p.granica = granica;
    p.granica_natywna = do_natywnej(granica, p.granica_64);
}

// The expansion of the chosen denominators with x and y last (y alone for
// a single term), kept when better than the best so far.
void zaproponuj(Przebieg &p, const Liczba &x, const Liczba &y)
{
    if (y > p.granica)
        return;
    if (p.wyrazy == 1) {
        p.kandydat.assign(1, y);
    } else {
        p.kandydat.assign(p.sciezka.begin(), p.sciezka.begin() + static_cast<std::ptrdiff_t>(p.wyrazy - 2));
        p.kandydat.push_back(x);
        p.kandydat.push_back(y);
    }
    if (p.najlepsze.empty() || lepsze(p.kandydat, p.najlepsze)) {
        p.najlepsze = p.kandydat;
        ustaw_granice(p, y);
    }
}

// The search for the largest divisor t of b^2 in [od, do_] that makes
// x = (t + b) / a whole (and x and y odd when asked): the factors of b, and
// for each the most its remaining factors' square can still multiply by.
struct NajwiekszyDzielnikKwadratu64 {
    std::uint64_t a, b, od, do_;
    bool nieparzyste;
    const std::vector<Czynnik64> *czynniki;
    Przebieg *przebieg;
    std::vector<double> reszta_iloczynu;  // product of p^(2e) over factors i.. (approximate)
    std::uint64_t najlepszy = 0;          // 0: none yet
};

void najwiekszy_dzielnik_kwadratu_64(NajwiekszyDzielnikKwadratu64 &s, std::size_t i, std::uint64_t biezacy)
{
    // A margin for the rounding of the products in double.
    constexpr double ZAPAS = 0.999;
    if (static_cast<double>(biezacy) * s.reszta_iloczynu[i] < static_cast<double>(s.od) * ZAPAS ||
        static_cast<double>(biezacy) * s.reszta_iloczynu[i] < static_cast<double>(s.najlepszy) * ZAPAS)
        return;  // even all the remaining factors cannot reach the window or the best so far
    if (i == s.czynniki->size()) {
        if (biezacy < s.od || biezacy <= s.najlepszy || (biezacy + s.b) % s.a != 0)
            return;
        if (s.nieparzyste || !s.przebieg->uzyteczne.empty()) {
            std::uint64_t x = (biezacy + s.b) / s.a;
            Liczba128 y = (static_cast<Liczba128>(s.b) * s.b / biezacy + s.b) / s.a;
            if (s.nieparzyste && ((x & 1) == 0 || (y & 1) == 0))
                return;
            if (!uzyteczny(*s.przebieg, x) || !uzyteczny(*s.przebieg, y))
                return;
        }
        s.najlepszy = biezacy;
        return;
    }
    // The largest multiples first: once a divisor is found, the bound
    // above cuts off most of the smaller ones.
    const Czynnik64 &c = (*s.czynniki)[i];
    constexpr unsigned NAJWIECEJ_POTEG = 128;  // 2e + 1 for e below 64
    std::uint64_t wielokrotne[NAJWIECEJ_POTEG];
    unsigned ile = 0;
    for (std::uint64_t x = biezacy; ile <= 2 * c.wykladnik; ++ile) {
        wielokrotne[ile] = x;
        if (__builtin_mul_overflow(x, c.p, &x) || x > s.do_) {
            ++ile;
            break;
        }
    }
    while (ile-- > 0)
        najwiekszy_dzielnik_kwadratu_64(s, i + 1, wielokrotne[ile]);
}

// ---- unbounded integers ----

void dalej_duze(Przebieg &p, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &od);

// The last two terms, x in [x_od, x_do] (both admissible and of the right
// parity), the best y first.
void dwa_ostatnie_duze(Przebieg &p, const Liczba &a, const Liczba &b, const Liczba &x_od, const Liczba &x_do)
{
    const unsigned krok = p.nieparzyste ? 2 : 1;
    const Liczba kwadrat = b * b;
    const Liczba n = (x_do - x_od) / krok + 1;
    if (n <= NAJWIECEJ_PROB_X) {
        for (Liczba x = x_do; x >= x_od; x -= krok) {
            if (p.zegar.tik())
                return;
            Liczba t = a * x - b;
            if (kwadrat % t != 0)
                continue;
            Liczba y = (kwadrat / t + b) / a;
            if ((p.nieparzyste && parzysta(y)) || !uzyteczny(p, x) || !uzyteczny(p, y))
                continue;
            zaproponuj(p, x, y);
            return;
        }
        return;
    }
    if (!rozloz_na_czynniki(b, p.czynniki, &p.zegar))
        return;  // out of time
    p.dzielniki.clear();
    const auto dopisz = [&p](const Liczba &t) {
        p.dzielniki.push_back(t);
        return true;
    };
    if (!dzielniki_kwadratu(p.czynniki, Liczba(a * x_od - b), Liczba(a * x_do - b), dopisz, &p.zegar))
        return;  // out of time: a number of many primes has very many divisors
    std::sort(p.dzielniki.begin(), p.dzielniki.end());
    for (auto t = p.dzielniki.rbegin(); t != p.dzielniki.rend(); ++t) {
        if (p.zegar.tik())
            return;
        Liczba x = *t + b;
        if (x % a != 0)
            continue;
        x /= a;
        Liczba y = (kwadrat / *t + b) / a;
        if ((p.nieparzyste && (parzysta(x) || parzysta(y))) || !uzyteczny(p, x) || !uzyteczny(p, y))
            continue;
        zaproponuj(p, x, y);
        return;
    }
}

// The step to a/b - 1/d with d chosen, and the walk from there.
void nastepny_duzy(Przebieg &p, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &d)
{
    p.sciezka[p.wyrazy - k] = d;
    Liczba licznik = a * d - b, mianownik = b * d;
    Liczba g = gcd(licznik, mianownik);
    dalej_duze(p, licznik / g, mianownik / g, k - 1, d + 1);
}

void dalej_duze(Przebieg &p, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &od)
{
    if (p.zegar.tik())
        return;
    const Liczba &B = p.granica;
    if (k == 1) {
        if (a != 1 || b < od || (p.nieparzyste && parzysta(b)))
            return;
        if (b > B)
            p.przyciete = true;
        else if (uzyteczny(p, b))
            zaproponuj(p, b, b);
        return;
    }
    // Room below B: a/b - 1/d >= (k - 1)/B for some d needs a B > (k - 1) b.
    const Liczba aB = a * B, reszta_B = b * (k - 1);
    if (aB <= reszta_B) {
        p.przyciete = true;
        return;
    }
    const unsigned krok = p.nieparzyste ? 2 : 1;
    Liczba d_od = std::max(od, Liczba(b / a + 1));
    Liczba z_granicy, reszta;
    sufit_ilorazu(b * B, aB - reszta_B, z_granicy, reszta);
    if (z_granicy > d_od) {
        d_od = z_granicy;
        p.przyciete = true;
    }
    Liczba d_do = (b * k - 1) / a;  // a d < k b
    if (k == 2 && d_do >= B) {
        d_do = B - 1;  // x < y <= B
        p.przyciete = true;
    }
    if (p.nieparzyste && parzysta(d_od))
        ++d_od;
    if (p.nieparzyste && parzysta(d_do))
        --d_do;
    if (d_od > d_do)
        return;
    if (k == 2) {
        dwa_ostatnie_duze(p, a, b, d_od, d_do);
        return;
    }
    for (Liczba d = d_od; d <= d_do && !p.zegar.koniec(); d += krok) {
        if (d + (k - 1) > B) {  // B as lowered meanwhile
            p.przyciete = true;
            return;
        }
        if (uzyteczny(p, d))
            nastepny_duzy(p, a, b, k, d);
    }
}

// ---- native integers ----

Liczba128 w_gore_128(Liczba128 licznik, Liczba128 mianownik)
{
    return licznik / mianownik + (licznik % mianownik != 0 ? 1 : 0);
}

// As dwa_ostatnie_duze, for b below GRANICA_NATYWNA.
void dwa_ostatnie_64(Przebieg &p, std::uint64_t a, std::uint64_t b, std::uint64_t x_od, std::uint64_t x_do)
{
    const std::uint64_t krok = p.nieparzyste ? 2 : 1;
    const Liczba128 kwadrat = static_cast<Liczba128>(b) * b;
    const std::uint64_t n = (x_do - x_od) / krok + 1;
    if (n <= NAJWIECEJ_PROB_X) {
        for (std::uint64_t i = 0, x = x_do; i < n; ++i, x -= krok) {
            if (p.zegar.tik())
                return;
            std::uint64_t t = a * x - b;  // below b
            std::uint64_t r = b % t;
            if (r != 0 && static_cast<Liczba128>(r) * r % t != 0)
                continue;
            Liczba128 y = (kwadrat / t + b) / a;
            if ((p.nieparzyste && (y & 1) == 0) || !uzyteczny(p, x) || !uzyteczny(p, y))
                continue;
            zaproponuj(p, Liczba(x), z_128(y));
            return;
        }
        return;
    }
    // b divides lcm(x, y), so each of its prime powers divides x or y and
    // is at most B.
    if (b / p.granica_64 >= p.granica_64) {
        p.przyciete = true;
        return;
    }
    rozloz_na_czynniki_64(b, p.czynniki_64);
    for (const Czynnik64 &c : p.czynniki_64) {
        std::uint64_t potega = 1;
        for (unsigned e = 0; e < c.wykladnik && potega <= p.granica_64; ++e)
            potega = potega > p.granica_64 / c.p ? p.granica_64 + 1 : potega * c.p;
        if (potega > p.granica_64) {
            p.przyciete = true;
            return;
        }
    }
    NajwiekszyDzielnikKwadratu64 szukanie{a, b, a * x_od - b, a * x_do - b, p.nieparzyste, &p.czynniki_64, &p, {}, 0};
    szukanie.reszta_iloczynu.assign(p.czynniki_64.size() + 1, 1.0);
    for (std::size_t i = p.czynniki_64.size(); i-- > 0;) {
        // Multiplied out rather than std::pow, which alone would bring the
        // maths library into every start of the program.
        double p_e = 1.0;
        for (unsigned e = 0; e < 2 * p.czynniki_64[i].wykladnik; ++e)
            p_e *= static_cast<double>(p.czynniki_64[i].p);
        szukanie.reszta_iloczynu[i] = szukanie.reszta_iloczynu[i + 1] * p_e;
    }
    p.zegar.tik();
    najwiekszy_dzielnik_kwadratu_64(szukanie, 0, 1);
    if (szukanie.najlepszy == 0)
        return;
    const std::uint64_t t = szukanie.najlepszy;
    zaproponuj(p, Liczba((t + b) / a), z_128((kwadrat / t + b) / a));
}

// The walk on native integers: a/b with 0 < a <= b below GRANICA_NATYWNA,
// and B native too (it only falls).
void dalej_64(Przebieg &p, std::uint64_t a, std::uint64_t b, std::size_t k, std::uint64_t od)
{
    if (p.zegar.tik())
        return;
    const std::uint64_t B = p.granica_64;
    if (k == 1) {
        if (a != 1 || b < od || (p.nieparzyste && b % 2 == 0))
            return;
        if (b > B)
            p.przyciete = true;
        else if (uzyteczny(p, b))
            zaproponuj(p, Liczba(b), Liczba(b));
        return;
    }
    const Liczba128 aB = static_cast<Liczba128>(a) * B, reszta_B = static_cast<Liczba128>(b) * (k - 1);
    if (aB <= reszta_B) {
        p.przyciete = true;
        return;
    }
    const std::uint64_t krok = p.nieparzyste ? 2 : 1;
    std::uint64_t d_od = std::max(od, b / a + 1);
    const Liczba128 z_granicy_128 = w_gore_128(static_cast<Liczba128>(b) * B, aB - reszta_B);
    if (z_granicy_128 > B) {
        p.przyciete = true;
        return;
    }
    const auto z_granicy = static_cast<std::uint64_t>(z_granicy_128);
    if (z_granicy > d_od) {
        d_od = z_granicy;
        p.przyciete = true;
    }
    const Liczba128 d_do_128 = (static_cast<Liczba128>(b) * k - 1) / a;
    std::uint64_t d_do = B - (k - 1);  // room for k - 1 larger terms up to B
    if (d_do_128 <= d_do)
        d_do = static_cast<std::uint64_t>(d_do_128);
    else
        p.przyciete = true;
    if (p.nieparzyste && d_od % 2 == 0)
        ++d_od;
    if (p.nieparzyste && d_do % 2 == 0)
        --d_do;
    if (d_od > d_do)
        return;
    if (k == 2) {
        dwa_ostatnie_64(p, a, b, d_od, d_do);
        return;
    }
    const std::size_t poziom = p.wyrazy - k;
    for (std::uint64_t d = d_od; d <= d_do && !p.zegar.koniec(); d += krok) {
        if (d + (k - 1) > p.granica_64)  // B as lowered meanwhile
            return;
        if (!uzyteczny(p, d))
            continue;
        std::uint64_t licznik = 0, mianownik = 0;
        if (!roznica_natywna(a, b, d, licznik, mianownik)) {
            nastepny_duzy(p, Liczba(a), Liczba(b), k, Liczba(d));
            continue;
        }
        p.sciezka[poziom] = d;
        dalej_64(p, licznik, mianownik, k - 1, d + 1);
    }
}

} // namespace

bool lepsze(const std::vector<Liczba> &a, const std::vector<Liczba> &b)
{
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i];
    return false;
}

Liczba najwiekszy_mianownik(std::size_t limit_cyfr)
{
    return boost::multiprecision::pow(Liczba(10), static_cast<unsigned>(limit_cyfr)) - 1;
}

namespace {

// ---- a large prime of the denominator ----
//
// When p^v exactly divides m and p^(v+1) > B, the denominators up to B that
// q = p^v divides are the q j of the modular filter, j <= B/q; the set J
// of those used must satisfy sum 1/j = r (mod p), and the other terms are
// an expansion of l/m - sum 1/(q j) on denominators q does not divide (the
// multiples of a lower power of p stay free for them). With few such j
// every J is tried and the rest searched on its own: the walk
// by increasing denominators would try every small first term before
// learning that no set of multiples of p closes the sum (31/311 waits for
// 311, 1244, 1866, 2799 and 3110 with 1/12 + 1/90 before them).

struct DuzaPierwsza {
    std::uint64_t p = 0, q = 0, r = 0;
};

// The prime of m with the fewest such multiples, when one has at most
// NAJWIECEJ_WPROST of them.
bool duza_pierwsza(const Liczba &l, const Liczba &m, std::uint64_t B, DuzaPierwsza &wynik)
{
    std::uint64_t m_64 = 0;
    if (!do_64_bitow(m, m_64))
        return false;
    std::vector<Czynnik64> czynniki;
    rozloz_na_czynniki_64(m_64, czynniki);
    std::uint64_t najmniej = NAJWIECEJ_WPROST + 1;
    for (const Czynnik64 &c : czynniki) {
        std::uint64_t q = 1;
        for (unsigned e = 0; e < c.wykladnik && q <= B; ++e)
            q = q > B / c.p ? B + 1 : q * c.p;
        if (q > B || q <= B / c.p || B / q >= najmniej)  // p^(v+1) within B, or more multiples
            continue;
        najmniej = B / q;
        wynik.p = c.p;
        wynik.q = q;
        wynik.r = (l % c.p).convert_to<std::uint64_t>() * odwrotnosc_modulo_64(m_64 / q % c.p, c.p) % c.p;
    }
    return najmniej <= NAJWIECEJ_WPROST;
}

WynikPrzebiegu przebieg_bez(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Liczba &granica,
                            bool nieparzyste, bool rozdziel, const std::vector<std::uint64_t> &zakazane, Zegar &zegar,
                            std::vector<Liczba> &najlepsze);

// Every admissible J, the rest searched without multiples of q.
WynikPrzebiegu przez_duza_pierwsza(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Liczba &granica,
                                   bool nieparzyste, std::vector<std::uint64_t> zakazane, const DuzaPierwsza &d,
                                   Zegar &zegar, std::vector<Liczba> &najlepsze)
{
    // Only the multiples of q are settled by the choice of J; those of p
    // alone (when q is a higher power) stay free for the rest.
    zakazane.push_back(d.q);
    const std::uint64_t J = granica.convert_to<std::uint64_t>() / d.q;
    std::vector<std::uint64_t> suma(std::size_t{1} << J, 0);
    for (std::uint64_t j = 1; j <= J; ++j)
        suma[std::size_t{1} << (j - 1)] = odwrotnosc_modulo_64(j, d.p);
    Liczba B = granica, a, b, g;
    std::vector<Liczba> reszta, kandydat;
    for (std::size_t zbior = 1; zbior < suma.size() && !zegar.tik(); ++zbior) {
        suma[zbior] = (suma[zbior & (zbior - 1)] + suma[zbior & (~zbior + 1)]) % d.p;
        const auto ile = static_cast<std::size_t>(__builtin_popcountll(zbior));
        const std::uint64_t najwiekszy = d.q * (64 - static_cast<std::uint64_t>(__builtin_clzll(zbior)));
        if (suma[zbior] != d.r || ile > wyrazy || najwiekszy > B)
            continue;
        kandydat.clear();
        a = l;
        b = m;
        for (std::uint64_t j = 1; j <= J; ++j)
            if ((zbior >> (j - 1)) & 1) {
                kandydat.emplace_back(d.q * j);
                a = a * kandydat.back() - b;
                b *= kandydat.back();
            }
        if (a < 0 || (nieparzyste && std::any_of(kandydat.begin(), kandydat.end(), parzysta)))
            continue;
        if (a != 0) {
            if (ile == wyrazy)
                continue;
            g = gcd(a, b);
            a /= g;
            b /= g;
            if (przebieg_bez(a, b, wyrazy - ile, B, nieparzyste, true, zakazane, zegar, reszta) == WynikPrzebiegu::CZAS)
                break;
            if (reszta.empty())
                continue;
            kandydat.insert(kandydat.end(), reszta.begin(), reszta.end());
            std::sort(kandydat.begin(), kandydat.end());
        } else if (ile != wyrazy) {
            continue;
        }
        if (najlepsze.empty() || lepsze(kandydat, najlepsze)) {
            najlepsze = kandydat;
            B = najlepsze.back();
        }
    }
    if (zegar.koniec())
        return WynikPrzebiegu::CZAS;
    // Sets with a larger j would need a larger bound.
    return najlepsze.empty() ? WynikPrzebiegu::BRAK_W_GRANICY : WynikPrzebiegu::ZNALEZIONE;
}

WynikPrzebiegu przebieg_bez(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Liczba &granica,
                            bool nieparzyste, bool rozdziel, const std::vector<std::uint64_t> &zakazane, Zegar &zegar,
                            std::vector<Liczba> &najlepsze)
{
    najlepsze.clear();
    if (wyrazy == 0)
        return WynikPrzebiegu::BRAK;
    Przebieg p(wyrazy, nieparzyste, zegar, najlepsze);
    ustaw_granice(p, granica);
    p.sciezka.resize(wyrazy);
    std::uint64_t granica_64 = 0;
    if (do_64_bitow(granica, granica_64) && granica_64 <= GRANICA_FILTRA) {
        p.uzyteczne = filtr_modularny(l, m, granica_64);
        for (std::uint64_t z : zakazane)
            for (std::uint64_t w = z; w <= granica_64; w += z)
                p.uzyteczne[w] = 0;
        if (std::find(p.uzyteczne.begin(), p.uzyteczne.end(), 1) == p.uzyteczne.end())
            return WynikPrzebiegu::BRAK_W_GRANICY;
        DuzaPierwsza d;
        if (rozdziel && duza_pierwsza(l, m, granica_64, d))
            return przez_duza_pierwsza(l, m, wyrazy, granica, nieparzyste, zakazane, d, zegar, najlepsze);
    }
    std::uint64_t l_64 = 0, m_64 = 0;
    if (p.granica_natywna && do_natywnej(l, l_64) && do_natywnej(m, m_64))
        dalej_64(p, l_64, m_64, wyrazy, 1);
    else
        dalej_duze(p, l, m, wyrazy, Liczba(1));
    if (zegar.koniec())
        return WynikPrzebiegu::CZAS;
    if (!najlepsze.empty())
        return WynikPrzebiegu::ZNALEZIONE;
    return p.przyciete ? WynikPrzebiegu::BRAK_W_GRANICY : WynikPrzebiegu::BRAK;
}

} // namespace

WynikPrzebiegu przebieg(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Liczba &granica, bool nieparzyste,
                        bool rozdziel, Zegar &zegar, std::vector<Liczba> &najlepsze)
{
    return przebieg_bez(l, m, wyrazy, granica, nieparzyste, rozdziel, {}, zegar, najlepsze);
}

namespace {

// The bound on the largest denominator grows this many times between passes.
constexpr unsigned WZROST_GRANICY = 4;

} // namespace

bool rozwiniecie_zapasowe(const Liczba &l, const Liczba &m, const Granice &granice, std::vector<Liczba> &mianowniki)
{
    mianowniki.clear();
    if (l == 1) {  // a unit fraction is its own best expansion
        if (granice.nieparzyste && parzysta(m))
            return false;
        mianowniki.push_back(m);
        return true;
    }
    if (granice.nieparzyste) {
        Rozwiniecie wynik;
        if (!metoda_nieparzysta(l, m, granice, wynik))
            return false;
        mianowniki = std::move(wynik.mianowniki);
        return true;
    }
    thread_local RozkladDokladny rozklad;
    if (rozloz_dokladnie(l, m, granice.limit_cyfr, rozklad) != WynikDokladny::ROZLOZONY ||
        rozklad.ile > granice.limit_wyrazow)
        return false;
    mianowniki.assign(rozklad.mianowniki.begin(), rozklad.mianowniki.begin() + static_cast<std::ptrdiff_t>(rozklad.ile));
    return true;
}

WynikNajkrotszego szukaj_najkrotszego(const Liczba &l, const Liczba &m, const Granice &granice, Zegar &zegar,
                                      std::vector<Liczba> &najlepsze)
{
    najlepsze.clear();
    if (granice.nieparzyste && parzysta(m))
        return WynikNajkrotszego::BRAK;  // odd denominators add up to an odd one
    // The largest denominator the digit limit allows is 10^limit - 1; it is
    // compared by digit counts, and built only when a bound reaches it (a
    // limit of a billion digits must not cost a billion-digit number).
    const std::size_t limit = granice.limit_cyfr;
    for (std::size_t wyrazy = 1; wyrazy <= granice.limit_wyrazow; ++wyrazy) {
        // K terms no larger than the limit add up to at least K / limit,
        // and so do more terms.
        const Liczba m_wyrazy = m * wyrazy;
        if (za_wiele_cyfr(m_wyrazy, limit) && l * najwiekszy_mianownik(limit) < m_wyrazy)
            break;
        // K terms whose largest is y add up to at least K / y: none has a
        // largest below K m / l.
        Liczba granica, reszta;
        sufit_ilorazu(m_wyrazy, l, granica, reszta);
        granica = std::max(Liczba(2), granica);
        for (;;) {
            const bool na_limicie = za_wiele_cyfr(granica + 1, limit);
            if (na_limicie)
                granica = najwiekszy_mianownik(limit);
            switch (przebieg(l, m, wyrazy, granica, granice.nieparzyste, false, zegar, najlepsze)) {
            case WynikPrzebiegu::ZNALEZIONE:
                return WynikNajkrotszego::UDOWODNIONE;
            case WynikPrzebiegu::CZAS:
                return WynikNajkrotszego::NIEUDOWODNIONE;
            case WynikPrzebiegu::BRAK:
                break;
            case WynikPrzebiegu::BRAK_W_GRANICY:
                if (!na_limicie) {
                    granica *= WZROST_GRANICY;
                    continue;
                }
                break;
            }
            break;
        }
    }
    return WynikNajkrotszego::BRAK;
}

std::string powod_bez_rozwiniecia(const Liczba &m, const Granice &granice)
{
    if (granice.nieparzyste && parzysta(m))
        return POWOD_PARZYSTEGO;
    return std::string(granice.nieparzyste ? "brak rozwiniecia na nieparzyste mianowniki" : "brak rozwiniecia") +
           " w limicie " + cyfr(granice.limit_cyfr) + " i " + wyrazow(granice.limit_wyrazow) +
           "; limity mozna podniesc opcjami --max-digits i --max-terms";
}

std::string powod_bez_czasu(const Granice &granice)
{
    return "nie znaleziono rozwiniecia w " + sekundy_budzetu(granice);
}

// Out of time: the best found so far, or the greedy expansion.
bool bez_dowodu(const Liczba &l, const Liczba &m, const Granice &granice, std::vector<Liczba> &najlepsze,
                Rozwiniecie &wynik)
{
    wynik.udowodniony = false;
    if (!najlepsze.empty() || rozwiniecie_zapasowe(l, m, granice, najlepsze)) {
        wynik.mianowniki = std::move(najlepsze);
        return true;
    }
    wynik.powod = powod_bez_czasu(granice);
    return false;
}
