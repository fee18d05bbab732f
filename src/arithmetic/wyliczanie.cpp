#include "arithmetic/wyliczanie.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <numeric>
#include <queue>

#include "arithmetic/calkowite.h"
#include "arithmetic/czynniki.h"
#include "arithmetic/metody_wspolne.h"

// The expansions are walked term by term in increasing order of the
// denominators. With the remainder a/b (lowest terms) and k terms left, the
// next denominator d lies in b/a < d < k b/a: below, 1/d would exceed the
// remainder; above, k distinct terms from 1/d on could not reach it. The
// last two terms come at once: 1/x + 1/y = a/b with x < y holds exactly
// when t = a x - b divides b^2 (then a y - b = b^2 / t), and x < y means
// x < 2b/a.
//
// Values below GRANICA_NATYWNA run on 64-bit integers (128-bit products);
// a branch whose numbers outgrow them continues in unbounded integers.
//
// The numbers grow fast along a branch: 1/2 into K terms has 1/3 + 1/7 +
// 1/43 + 1/1807 + ... (Sylvester's sequence, the digits doubling with each
// term) as its first branch, so K = 40 would need numbers of gigabytes.
// The digit limit stops the walk before it builds any denominator past it,
// and no remainder's denominator gets far past the next candidate, so a
// walk's memory is bounded by the limit and K however large K is.

namespace {

// Denominators of the branch shown with the progress, walks between looks
// at the clock, and seconds between reports.
constexpr std::size_t POCZATEK_POSTEPU = 3;
constexpr long CO_ILE_ZEGAR = 4096;
constexpr double CO_ILE_POSTEP = 0.1;

struct Wyliczanie {
    std::size_t wyrazy = 0;
    bool nieparzyste = false;
    const WywolanieWyliczania *wywolanie = nullptr;  // nullptr: count only
    std::vector<Liczba> mianowniki;                  // the current list, when listing
    std::uint64_t ile = 0;
    bool przerwane = false;
    const PostepWyliczania *postep = nullptr;
    std::vector<Liczba> poczatek;  // the first denominators of the branch, for the progress
    std::vector<Czynnik64> czynniki;     // of b, for the last two terms
    std::vector<std::uint64_t> dzielniki;
    std::vector<Czynnik> czynniki_duze;  // of b in unbounded integers
    long do_zegara = CO_ILE_ZEGAR;
    std::chrono::steady_clock::time_point nastepny_postep;
    std::size_t limit_cyfr = DOMYSLNY_LIMIT_CYFR;
    // The largest denominator within the limit, for the native path; the
    // type's largest value where the limit is beyond it.
    Liczba128 najwiekszy_128 = std::numeric_limits<Liczba128>::max();
    std::uint64_t najwiekszy_64 = std::numeric_limits<std::uint64_t>::max();
    bool poza_limitem = false;
};

// The walk would need a denominator past the digit limit: it stops, its
// count no longer the number of expansions.
void poza_limitem(Wyliczanie &w)
{
    w.poza_limitem = true;
    w.przerwane = true;
}

bool za_duzy(Wyliczanie &w, const Liczba &x)
{
    if (!za_wiele_cyfr(x, w.limit_cyfr))
        return false;
    poza_limitem(w);
    return true;
}

// Called for each denominator tried with two or more terms after it; now
// and then looks at the clock and reports.
inline void krok_postepu(Wyliczanie &w)
{
    if (w.postep == nullptr || --w.do_zegara > 0)
        return;
    w.do_zegara = CO_ILE_ZEGAR;
    const auto teraz = std::chrono::steady_clock::now();
    if (teraz < w.nastepny_postep)
        return;
    w.nastepny_postep = teraz + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(CO_ILE_POSTEP));
    (*w.postep)(w.ile, w.poczatek);
}

// Keeps the first denominators of the branch for the progress.
template <typename T> inline void na_poczatku(Wyliczanie &w, std::size_t poziom, const T &d)
{
    if (w.postep != nullptr && poziom < w.poczatek.size())
        w.poczatek[poziom] = d;
}

// Counts one expansion whose last denominator is `y`, the others being in
// `w.mianowniki` already, and hands it over when listing.
void znalezione(Wyliczanie &w, const Liczba &y)
{
    ++w.ile;
    if (w.wywolanie == nullptr)
        return;
    w.mianowniki.back() = y;
    if (!(*w.wywolanie)(w.mianowniki))
        w.przerwane = true;
}

// Beyond this many candidates for x, factoring b costs less than trying them.
constexpr std::uint64_t NAJWIECEJ_PROB_X = 2048;

// One x whose t = a x - b divides b^2 (`kwadrat`), in unbounded integers.
void para_duza(Wyliczanie &w, const Liczba &a, const Liczba &b, const Liczba &x, const Liczba &t,
               const Liczba &kwadrat)
{
    const Liczba y = (kwadrat / t + b) / a;
    if ((w.nieparzyste && parzysta(y)) || za_duzy(w, y))
        return;
    if (w.wywolanie != nullptr)
        w.mianowniki[w.wyrazy - 2] = x;
    znalezione(w, y);
}

// The divisors of the square of some of the factors of b, each at most
// `do_`, in any order.
void dzielniki_czesci(const std::vector<const Czynnik *> &czesc, std::size_t i, const Liczba &biezacy,
                      const Liczba &do_, std::vector<Liczba> &wynik)
{
    if (i == czesc.size()) {
        wynik.push_back(biezacy);
        return;
    }
    Liczba x = biezacy;
    for (unsigned e = 0; e <= 2 * czesc[i]->wykladnik && x <= do_; ++e, x *= czesc[i]->p)
        dzielniki_czesci(czesc, i + 1, x, do_, wynik);
}

// Two terms left over a long range of x, in unbounded integers: only the
// divisors t of b^2 from a x - b to b - 1 (x < y) are visited, in
// increasing order, so the listing keeps its order. b's prime powers are
// split in two parts of about equally many divisors; each divisor of b^2 is
// one of the first part's times one of the second's, and a heap holding
// each first-part divisor's next product yields them in order. Memory goes
// with the square root of the number of divisors, not with the number.
void dwa_ostatnie_z_dzielnikow_duze(Wyliczanie &w, const Liczba &a, const Liczba &b, const Liczba &x,
                                    const Liczba &kwadrat)
{
    rozloz_na_czynniki(b, w.czynniki_duze);
    std::vector<const Czynnik *> czesci[2];
    double dzielnikow[2] = {1, 1};
    std::vector<const Czynnik *> po_wykladnikach;
    for (const Czynnik &c : w.czynniki_duze)
        po_wykladnikach.push_back(&c);
    std::sort(po_wykladnikach.begin(), po_wykladnikach.end(),
              [](const Czynnik *p, const Czynnik *q) { return p->wykladnik > q->wykladnik; });
    for (const Czynnik *c : po_wykladnikach) {
        const int i = dzielnikow[0] <= dzielnikow[1] ? 0 : 1;
        czesci[i].push_back(c);
        dzielnikow[i] *= 2.0 * c->wykladnik + 1;
    }
    const Liczba od = a * x - b, do_ = b - 1;
    std::vector<Liczba> u, v;
    dzielniki_czesci(czesci[0], 0, Liczba(1), do_, u);
    dzielniki_czesci(czesci[1], 0, Liczba(1), do_, v);
    std::sort(v.begin(), v.end());

    struct Nastepny {
        Liczba t;
        std::size_t i, j;  // t = u[i] v[j]
        bool operator>(const Nastepny &n) const { return t > n.t; }
    };
    std::priority_queue<Nastepny, std::vector<Nastepny>, std::greater<Nastepny>> kolejka;
    for (std::size_t i = 0; i < u.size(); ++i) {
        const Liczba najmniejszy_v = (od + u[i] - 1) / u[i];
        const auto j = static_cast<std::size_t>(std::lower_bound(v.begin(), v.end(), najmniejszy_v) - v.begin());
        if (j < v.size() && u[i] * v[j] <= do_)
            kolejka.push({u[i] * v[j], i, j});
    }
    Liczba x_t, reszta;
    while (!kolejka.empty() && !w.przerwane) {
        krok_postepu(w);  // b^2 may have billions of divisors
        Nastepny n = kolejka.top();
        kolejka.pop();
        divide_qr(Liczba(n.t + b), a, x_t, reszta);
        if (reszta == 0 && !(w.nieparzyste && parzysta(x_t)))
            para_duza(w, a, b, x_t, n.t, kwadrat);
        if (++n.j < v.size()) {
            n.t = u[n.i] * v[n.j];
            if (n.t <= do_)
                kolejka.push(std::move(n));
        }
    }
}

// Two terms left, in unbounded integers: x from `x` on while a x < 2b.
void dwa_ostatnie_duze(Wyliczanie &w, const Liczba &a, const Liczba &b, Liczba x)
{
    const Liczba gorna = 2 * b;
    if (a * x >= gorna)
        return;
    const unsigned krok = w.nieparzyste ? 2 : 1;
    const Liczba kwadrat = b * b;
    // Factoring b may take about b^(1/4) steps (Pollard's rho on two
    // factors of half its size each), so fewer candidates than that are
    // tried rather than risk it.
    const Liczba kandydatow = ((gorna - 1) / a - x) / krok + 1;
    if (kandydatow >= NAJWIECEJ_PROB_X && kandydatow * kandydatow * kandydatow * kandydatow >= b) {
        dwa_ostatnie_z_dzielnikow_duze(w, a, b, x, kwadrat);
        return;
    }
    Liczba t;
    for (; a * x < gorna && !w.przerwane; x += krok) {
        t = a * x - b;
        if (kwadrat % t == 0)
            para_duza(w, a, b, x, t, kwadrat);
    }
}

void nastepny_duzy(Wyliczanie &w, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &d);

// The walk in unbounded integers.
void dalej_duze(Wyliczanie &w, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &od)
{
    std::size_t poziom = w.wyrazy - k;
    if (k == 1) {
        if (a == 1 && b >= od && !(w.nieparzyste && parzysta(b)) && !za_duzy(w, b))
            znalezione(w, b);
        return;
    }
    Liczba d = b / a + 1;
    if (d < od)
        d = od;
    if (w.nieparzyste && parzysta(d))
        ++d;
    if (k == 2)
        return dwa_ostatnie_duze(w, a, b, d);
    const unsigned krok = w.nieparzyste ? 2 : 1;
    const Liczba gorna = b * k;  // a d < k b
    // More than two terms left: any candidate may lead to expansions, so
    // the walk stops before the first one past the limit is needed, at
    // once, as the candidates below it could take for ever.
    if (a * d < gorna && za_wiele_cyfr(gorna, w.limit_cyfr) && za_duzy(w, (gorna - 1) / a))
        return;
    for (; a * d < gorna && !w.przerwane; d += krok) {
        if (w.wywolanie != nullptr)
            w.mianowniki[poziom] = d;
        krok_postepu(w);
        na_poczatku(w, poziom, d);
        nastepny_duzy(w, a, b, k, d);
    }
}

// The step from a/b to a/b - 1/d, d kept in the list, and the walk from
// there, in unbounded integers.
void nastepny_duzy(Wyliczanie &w, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &d)
{
    Liczba licznik = a * d - b, mianownik = b * d;
    Liczba g = gcd(licznik, mianownik);
    dalej_duze(w, licznik / g, mianownik / g, k - 1, d + 1);
}

// Whether t divides b^2; `kwadrat` is b^2 when b is below 2^32, else 0.
inline bool dzieli_kwadrat(std::uint64_t t, std::uint64_t b, std::uint64_t kwadrat)
{
    if (kwadrat != 0)
        return kwadrat % t == 0;
    // b^2 mod t from b mod t: the square of a value below t fits in 128 bits.
    std::uint64_t r = b % t;
    return r == 0 || static_cast<Liczba128>(r) * r % t == 0;
}

// One x whose t = a x - b divides b^2: y = (b^2 / t + b) / a.
void para(Wyliczanie &w, std::uint64_t a, std::uint64_t b, std::uint64_t x, std::uint64_t t)
{
    // y is needed only to list it, for its parity, or when it may pass
    // the digit limit.
    const bool z_limitem = w.najwiekszy_128 != std::numeric_limits<Liczba128>::max();
    if (w.wywolanie == nullptr && !w.nieparzyste && !z_limitem) {
        ++w.ile;
        return;
    }
    Liczba128 y = (static_cast<Liczba128>(b) * b / t + b) / a;
    if (w.nieparzyste && (y & 1) == 0)
        return;
    if (y > w.najwiekszy_128)
        return poza_limitem(w);
    if (w.wywolanie == nullptr) {
        ++w.ile;
        return;
    }
    w.mianowniki[w.wyrazy - 2] = x;
    znalezione(w, z_128(y));
}

// Small primes whose absence from b rules out candidates: a divisor of b^2
// has no prime that b lacks. t runs through an arithmetic progression, so
// a prime p not in b, nor in its step, rules out every p-th candidate.
constexpr std::uint64_t MALE_PIERWSZE[] = {2, 3, 5, 7};

// Counting only: the candidates need no order, so they are taken by classes
// of their index modulo the product of those primes, each class that can
// hold a divisor at once. n candidates from t on, `przyrost` apart.
void dwa_ostatnie_klasami(Wyliczanie &w, std::uint64_t a, std::uint64_t b, std::uint64_t x, std::uint64_t t,
                          std::uint64_t n, std::uint64_t krok, std::uint64_t kwadrat)
{
    const std::uint64_t przyrost = a * krok;
    std::uint64_t okres = 1;
    for (std::uint64_t p : MALE_PIERWSZE)
        if (b % p != 0 && przyrost % p != 0)
            okres *= p;
    for (std::uint64_t klasa = 0; klasa < okres && klasa < n; ++klasa) {
        std::uint64_t t_klasy = t + klasa * przyrost;  // below b, as the candidate's index is below n
        bool mozliwa = true;
        for (std::uint64_t p : MALE_PIERWSZE)
            mozliwa = mozliwa && (t_klasy % p != 0 || b % p == 0);
        if (!mozliwa)
            continue;
        for (std::uint64_t i = klasa; i < n; i += okres, t_klasy += okres * przyrost)
            if (dzieli_kwadrat(t_klasy, b, kwadrat))
                para(w, a, b, x + i * krok, t_klasy);
    }
}

// Two terms left over a long range of x: only the divisors t of b^2 in the
// range's window are visited (b factored), in increasing order when listing.
void dwa_ostatnie_z_dzielnikow(Wyliczanie &w, std::uint64_t a, std::uint64_t b, std::uint64_t x,
                               std::uint64_t x_max, std::uint64_t krok)
{
    rozloz_na_czynniki_64(b, w.czynniki);
    w.dzielniki.clear();
    dzielniki_kwadratu(w.czynniki, a * x - b, a * x_max - b, [&w](std::uint64_t t) {
        w.dzielniki.push_back(t);
        return true;
    });
    if (w.wywolanie != nullptr)
        std::sort(w.dzielniki.begin(), w.dzielniki.end());
    for (std::uint64_t t : w.dzielniki) {
        if (w.przerwane)
            return;
        if ((t + b) % a != 0)
            continue;
        const std::uint64_t x_t = (t + b) / a;
        if (krok == 2 && x_t % 2 == 0)
            continue;
        para(w, a, b, x_t, t);
    }
}

// Two terms left, natively: x from `x` to `x_max`; t = a x - b.
void dwa_ostatnie_64(Wyliczanie &w, std::uint64_t a, std::uint64_t b, std::uint64_t x, std::uint64_t x_max,
                     std::uint64_t krok)
{
    if (x > x_max)
        return;
    if ((x_max - x) / krok >= NAJWIECEJ_PROB_X) {
        dwa_ostatnie_z_dzielnikow(w, a, b, x, x_max, krok);
        return;
    }
    constexpr std::uint64_t GRANICA_KWADRATU = std::uint64_t{1} << 32;
    // Below this many candidates the classes cost more than they save.
    constexpr std::uint64_t NAJMNIEJ_DO_KLAS = 32;
    const std::uint64_t kwadrat = b < GRANICA_KWADRATU ? b * b : 0;
    const std::uint64_t n = (x_max - x) / krok + 1;
    std::uint64_t t = a * x - b;
    if (w.wywolanie == nullptr && n >= NAJMNIEJ_DO_KLAS) {
        dwa_ostatnie_klasami(w, a, b, x, t, n, krok, kwadrat);
        return;
    }
    const std::uint64_t przyrost = a * krok;
    for (std::uint64_t i = 0; i < n && !w.przerwane; ++i, x += krok, t += przyrost)
        if (dzieli_kwadrat(t, b, kwadrat))
            para(w, a, b, x, t);
}

// The walk on native integers: a/b with 0 < a <= b, both below GRANICA_NATYWNA.
void dalej_64(Wyliczanie &w, std::uint64_t a, std::uint64_t b, std::size_t k, std::uint64_t od)
{
    if (k == 1) {
        if (a == 1 && b >= od && !(w.nieparzyste && b % 2 == 0)) {
            if (b > w.najwiekszy_64)
                return poza_limitem(w);
            znalezione(w, Liczba(b));
        }
        return;
    }
    std::uint64_t d = std::max(od, b / a + 1);
    const std::uint64_t krok = w.nieparzyste ? 2 : 1;
    if (w.nieparzyste && d % 2 == 0)
        ++d;
    // The largest d with a d < k b; beyond the native range the whole level
    // goes to the unbounded walk.
    const Liczba128 d_max_128 = (static_cast<Liczba128>(b) * k - 1) / a;
    if (k > 2 && d <= d_max_128 && d_max_128 > w.najwiekszy_128)  // as in the unbounded walk
        return poza_limitem(w);
    if (d_max_128 >= GRANICA_NATYWNA) {
        dalej_duze(w, Liczba(a), Liczba(b), k, Liczba(od));
        return;
    }
    const auto d_max = static_cast<std::uint64_t>(d_max_128);
    if (k == 2) {
        dwa_ostatnie_64(w, a, b, d, d_max, krok);
        return;
    }
    std::size_t poziom = w.wyrazy - k;
    for (; d <= d_max && !w.przerwane; d += krok) {
        if (w.wywolanie != nullptr)
            w.mianowniki[poziom] = d;
        krok_postepu(w);
        na_poczatku(w, poziom, d);
        // a d < k b may pass 64 bits, and the new denominator the native range.
        std::uint64_t licznik = 0, mianownik = 0;
        if (!roznica_natywna(a, b, d, licznik, mianownik)) {
            nastepny_duzy(w, Liczba(a), Liczba(b), k, Liczba(d));
            continue;
        }
        dalej_64(w, licznik, mianownik, k - 1, d + 1);
    }
}

Wyliczone wylicz(const Liczba &l, const Liczba &m, std::size_t wyrazy, bool nieparzyste,
                 const WywolanieWyliczania *wywolanie, const PostepWyliczania &postep, std::size_t limit_cyfr)
{
    Wyliczanie w;
    w.wyrazy = wyrazy;
    w.nieparzyste = nieparzyste;
    w.wywolanie = wywolanie;
    if (wyrazy == 0)
        return {};
    w.limit_cyfr = limit_cyfr;
    // 10^38 - 1 is the largest such bound below 2^128.
    constexpr std::size_t CYFRY_128_BITOW = 38;
    if (limit_cyfr <= CYFRY_128_BITOW) {
        w.najwiekszy_128 = 0;
        for (std::size_t i = 0; i < limit_cyfr; ++i)
            w.najwiekszy_128 = w.najwiekszy_128 * 10 + 9;
        if (w.najwiekszy_128 < w.najwiekszy_64)
            w.najwiekszy_64 = static_cast<std::uint64_t>(w.najwiekszy_128);
    }
    if (postep) {
        w.postep = &postep;
        w.poczatek.resize(std::min(POCZATEK_POSTEPU, wyrazy < 2 ? 0 : wyrazy - 2));
        w.nastepny_postep = std::chrono::steady_clock::now();
    }
    if (wywolanie != nullptr)
        w.mianowniki.resize(wyrazy);
    std::uint64_t l_64 = 0, m_64 = 0;
    if (do_natywnej(l, l_64) && do_natywnej(m, m_64))
        dalej_64(w, l_64, m_64, wyrazy, 1);
    else
        dalej_duze(w, l, m, wyrazy, Liczba(1));
    return {w.ile, w.poza_limitem};
}

} // namespace

Wyliczone wylicz_rozwiniecia(const Liczba &l, const Liczba &m, std::size_t wyrazy, bool nieparzyste,
                             const WywolanieWyliczania &wywolanie, const PostepWyliczania &postep,
                             std::size_t limit_cyfr)
{
    return wylicz(l, m, wyrazy, nieparzyste, &wywolanie, postep, limit_cyfr);
}

Wyliczone policz_rozwiniecia(const Liczba &l, const Liczba &m, std::size_t wyrazy, bool nieparzyste,
                             const PostepWyliczania &postep, std::size_t limit_cyfr)
{
    return wylicz(l, m, wyrazy, nieparzyste, nullptr, postep, limit_cyfr);
}
