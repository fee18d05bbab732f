#include "arithmetic/przejscie.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>
#include <queue>

#include "arithmetic/calkowite.h"
#include "arithmetic/czynniki.h"
#include "arithmetic/metody_wspolne.h"
#include "arithmetic/podzial.h"
#include "arithmetic/przejscie_geste.h"
#include "arithmetic/zegar.h"

// The expansions are walked term by term in increasing order of the
// denominators. With the remainder a/b (lowest terms) and k terms left, the
// next denominator d lies in b/a < d < k b/a: below, 1/d would exceed the
// remainder; above, k distinct terms from 1/d on could not reach it. The
// last two terms come at once: 1/x + 1/y = a/b with x < y holds exactly
// when t = a x - b divides b^2 (then a y - b = b^2 / t), and x < y means
// x < 2b/a.
//
// The constraints narrow that range. With every denominator at most B, d
// leaves room for k - 1 larger ones (d <= B - (k - 1)), and as k - 1 terms
// no larger than B add up to at least (k - 1)/B, a/b - 1/d >= (k - 1)/B,
// that is d >= b B / (a B - (k - 1) b). With the sum of the denominators at
// most S and s used, the k terms left add up to at least k^2 b/a (by
// Cauchy-Schwarz, as their reciprocals add up to a/b) and to at least
// k d + k (k - 1)/2 (they are distinct from d on).
//
// For the objectives the last two terms are the largest t that serves: it
// gives the smallest y and the smallest x + y = (t + b^2/t + 2b)/a alike.
// Each expansion found lowers the bound (B to its largest denominator, S to
// its sum), so the rest of the walk only looks for better ones.
//
// Values below GRANICA_NATYWNA run on 64-bit integers (128-bit products);
// a branch whose numbers outgrow them continues in unbounded integers.
//
// The numbers grow fast along a branch: 1/2 into K terms has 1/3 + 1/7 +
// 1/43 + 1/1807 + ... (Sylvester's sequence, the digits doubling with each
// term) as its first branch. The digit limit stops the walk before it
// builds any denominator past it, and no remainder's denominator gets far
// past the next candidate, so a walk's memory is bounded by the limit and K.

namespace {

// Denominators of the branch shown with the progress, walks between looks
// at the clock, and seconds between reports.
constexpr std::size_t POCZATEK_POSTEPU = 3;
constexpr long CO_ILE_ZEGAR = 4096;
constexpr double CO_ILE_POSTEP = 0.1;

// Listing or counting: beyond this many candidates for x, factoring b costs
// less than trying them. Looking for the best pair, which usually turns up
// among the first few tried, the factors pay off sooner.
constexpr std::uint64_t NAJWIECEJ_PROB_X = 2048;
constexpr std::uint64_t NAJWIECEJ_PROB_X_NAJLEPSZEJ = 256;

// A question with a bound this small and this many terms goes to the dense
// walk (przejscie_geste.h). With fewer terms the walk by increasing
// denominators, whose last two terms come from divisors, is quicker: the
// smallest expansion of 127/128 (six terms, passes up to 384) takes 0.01 s
// so and 0.5 s densely.
constexpr std::uint64_t GRANICA_GESTA = 4096;
constexpr std::size_t GESTO_OD_WYRAZOW = 8;
// Each walk's time in the first round, and its growth from round to round.
constexpr std::chrono::steady_clock::duration RUNDA = std::chrono::milliseconds(2);
constexpr int WZROST_RUNDY = 2;

struct Spacer {
    Spacer(const Pytanie &p, Przejscie &w) : pytanie(p), wynik(w) {}

    const Pytanie &pytanie;
    Przejscie &wynik;
    std::size_t wyrazy = 0;
    bool nieparzyste = false;
    bool szuka = false;     // an objective, not the enumeration
    bool listuje = false;   // the enumeration hands each expansion over
    bool przerwane = false;
    // The end of this round, and whether it came before the walk's.
    Termin termin;
    bool za_dlugo = false;
    std::vector<Liczba> sciezka;  // the denominators chosen so far (listing or searching)
    // A walk in rounds keeps its path too, so that a round cut short can
    // go on from where it was: the depth of the node entered last, whose
    // first denominators are then sciezka[0 .. glebokosc).
    bool sledzi = false;
    std::size_t glebokosc = 0;
    std::vector<Liczba> kandydat;

    // The bound B on the denominators; natively too when below GRANICA_NATYWNA.
    bool ograniczona = false;
    Liczba granica;
    std::uint64_t granica_64 = 0;
    bool granica_natywna = false;

    // The bound on the first denominator (Pytanie::pierwszy_do).
    bool pierwszy_ograniczony = false;
    Liczba128 pierwszy_do_128 = 0;

    // The bound S on the sum; natively when within 128 bits.
    bool z_suma = false;
    Liczba suma;
    Liczba128 suma_128 = 0;
    Liczba najlepsza_suma;

    // The largest denominator within the digit limit, for the native path;
    // the type's largest value where the limit is beyond it.
    Liczba128 najwiekszy_128 = std::numeric_limits<Liczba128>::max();
    std::uint64_t najwiekszy_64 = std::numeric_limits<std::uint64_t>::max();

    // With the filter: the denominators it allows (from `od` on, odd only
    // when asked), increasing, and the sums of their reciprocals and of
    // themselves before each, for the bounds of a dense walk.
    std::vector<std::uint64_t> dozwolone;
    std::vector<double> odwrotnosci, sumy;
    // pozycje[v]: the position of the first allowed denominator at least v,
    // for v up to the last.
    std::vector<std::uint32_t> pozycje;

    // Progress.
    std::vector<Liczba> poczatek;
    long do_zegara = CO_ILE_ZEGAR;
    long do_wspolnej = CO_ILE_ZEGAR;  // steps before the shared bound is looked at
    std::chrono::steady_clock::time_point nastepny_postep;

    // Scratch of the last two terms.
    std::vector<Czynnik64> czynniki;
    std::vector<std::uint64_t> dzielniki;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reszty_dzielnikow, dzielniki_z_resztami;
    std::vector<Czynnik> czynniki_duze;
    std::vector<Liczba> dzielniki_duze;
};

// ---- what every step shares ----

// The most k distinct terms from 1/d on add up to is 1/d + ... +
// 1/(d + k - 1), which is below ln((d + k - 1/2) / (d - 1/2)), as 1/x is
// convex and each 1/i below its integral from i - 1/2 to i + 1/2. They
// reach r only if d <= (k - 1/2 + e^r / 2) / (e^r - 1): far below k / r
// when r is not small (d1 <= 5 for 1 in 8 terms, against d1 < 8). Computed
// in double with a margin, and only where r is not too small to matter.
constexpr double NAJMNIEJSZA_RESZTA_HARMONICZNA = 1e-6;
constexpr double ZAPAS_HARMONICZNY = 1e-9;
constexpr double SZEREG_WYKLADNICZY = 0.5;

// The bound on d, or 0 when there is none worth using.
inline double harmoniczny(double r, std::size_t k)
{
    if (!(r >= NAJMNIEJSZA_RESZTA_HARMONICZNA))
        return 0;
    // e^r - 1, or from below by its series' first terms where r is small:
    // the bound only grows, and the library call costs more than the rest
    // of a node near the leaves.
    const double e = r < SZEREG_WYKLADNICZY ? r * (1 + r / 2 * (1 + r / 3 * (1 + r / 4))) : std::expm1(r);
    return (static_cast<double>(k) - 0.5 + 0.5 * (e + 1)) / e * (1 + ZAPAS_HARMONICZNY) + 1;
}

void ustaw_granice(Spacer &s, const Liczba &granica);

// Takes the bound other threads have set, when lower than the walk's own.
void wspolna_granica(Spacer &s)
{
    const std::uint64_t wspolna = s.pytanie.wspolna_granica->load(std::memory_order_relaxed);
    if (s.ograniczona && s.granica_natywna && wspolna < s.granica_64)
        ustaw_granice(s, Liczba(wspolna));
}

// Looks at the budget; true once it has run out.
inline bool bez_czasu(Spacer &s)
{
    if (s.pytanie.do_pierwszego && (s.wynik.ile > 0 || !s.wynik.najlepsze.empty())) {
        s.przerwane = true;
        return true;
    }
    if (s.pytanie.wspolna_granica != nullptr && --s.do_wspolnej <= 0) {
        s.do_wspolnej = CO_ILE_ZEGAR;
        wspolna_granica(s);
    }
    if (s.termin.minal()) {
        s.za_dlugo = true;
        s.przerwane = true;
        return true;
    }
    if (s.pytanie.zegar == nullptr || !s.pytanie.zegar->tik())
        return false;
    s.wynik.czas = true;
    s.przerwane = true;
    return true;
}

// bez_czasu() for the divisor listings, which may be long.
class PrzerwanieSpaceru final : public Przerwanie {
public:
    explicit PrzerwanieSpaceru(Spacer &s) : s_(s) {}
    bool przerwac() override { return s_.przerwane || bez_czasu(s_); }

private:
    Spacer &s_;
};

// The walk would need a denominator past the digit limit: it stops, its
// count no longer the number of expansions.
void poza_limitem(Spacer &s)
{
    s.wynik.poza_limitem = true;
    s.przerwane = true;
}

bool za_duzy(Spacer &s, const Liczba &x)
{
    if (!za_wiele_cyfr(x, s.pytanie.limit_cyfr))
        return false;
    poza_limitem(s);
    return true;
}

// Whether d passes the filter and is no multiple of a settled divisor; a
// removal is a cut by the bound, as both depend on it.
template <typename T> bool bez_zakazanych(const Spacer &s, const T &d)
{
    const std::vector<std::uint64_t> *z = s.pytanie.zakazane;
    return z == nullptr || std::none_of(z->begin(), z->end(), [&d](std::uint64_t w) { return d % w == 0; });
}

bool uzyteczny(Spacer &s, std::uint64_t d)
{
    const std::vector<char> *u = s.pytanie.uzyteczne;
    if ((u == nullptr || (d < u->size() && (*u)[d] != 0)) && bez_zakazanych(s, d))
        return true;
    s.wynik.przyciete = true;
    return false;
}

bool uzyteczny(Spacer &s, Liczba128 d)
{
    if (s.pytanie.uzyteczne == nullptr && s.pytanie.zakazane == nullptr)
        return true;
    if (d <= UINT64_MAX)
        return uzyteczny(s, static_cast<std::uint64_t>(d));
    if (s.pytanie.uzyteczne == nullptr && bez_zakazanych(s, d))
        return true;
    s.wynik.przyciete = true;
    return false;
}

bool uzyteczny(Spacer &s, const Liczba &d)
{
    std::uint64_t d_64 = 0;
    if (s.pytanie.uzyteczne == nullptr && s.pytanie.zakazane == nullptr)
        return true;
    if (do_64_bitow(d, d_64))
        return uzyteczny(s, d_64);
    if (s.pytanie.uzyteczne == nullptr && bez_zakazanych(s, d))
        return true;
    s.wynik.przyciete = true;
    return false;
}

void przytnij(Spacer &s)
{
    s.wynik.przyciete = true;
}

// Called for each denominator tried with two or more terms after it; now
// and then reports the progress.
inline void krok_postepu(Spacer &s, std::size_t poziom, std::uint64_t d)
{
    if (s.pytanie.postep == nullptr)
        return;
    if (poziom < s.poczatek.size())
        s.poczatek[poziom] = d;
    if (--s.do_zegara > 0)
        return;
    s.do_zegara = CO_ILE_ZEGAR;
    const auto teraz = std::chrono::steady_clock::now();
    if (teraz < s.nastepny_postep)
        return;
    s.nastepny_postep = teraz + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(CO_ILE_POSTEP));
    (*s.pytanie.postep)(s.wynik.ile, s.poczatek);
}

inline void krok_postepu(Spacer &s, std::size_t poziom, const Liczba &d)
{
    if (s.pytanie.postep != nullptr && poziom < s.poczatek.size())
        s.poczatek[poziom] = d;
    krok_postepu(s, s.poczatek.size(), std::uint64_t{0});
}

void ustaw_granice(Spacer &s, const Liczba &granica)
{
    s.granica = granica;
    s.granica_natywna = do_natywnej(granica, s.granica_64);
}

// An expansion whose last two denominators are x and y (y alone for one
// term), the others on the path: counted and handed over, or kept when it
// is better than the best so far.
void znalezione(Spacer &s, const Liczba &x, const Liczba &y)
{
    if (!s.szuka) {
        ++s.wynik.ile;
        if (!s.listuje)
            return;
        if (s.wyrazy >= 2)
            s.sciezka[s.wyrazy - 2] = x;
        s.sciezka.back() = y;
        if (!(*s.pytanie.wywolanie)(s.sciezka))
            s.przerwane = true;
        return;
    }
    if (s.ograniczona && y > s.granica)
        return przytnij(s);
    std::vector<Liczba> &k = s.kandydat;
    k.assign(s.sciezka.begin(), s.sciezka.begin() + static_cast<std::ptrdiff_t>(s.wyrazy < 2 ? 0 : s.wyrazy - 2));
    if (s.wyrazy >= 2)
        k.push_back(x);
    k.push_back(y);
    std::vector<Liczba> &najlepsze = s.wynik.najlepsze;
    if (s.pytanie.cel == Cel::SUMA) {
        Liczba suma = 0;
        for (const Liczba &d : k)
            suma += d;
        if (s.z_suma && suma > s.suma)
            return przytnij(s);
        if (!najlepsze.empty() && (suma > s.najlepsza_suma || (suma == s.najlepsza_suma && !lepsze(k, najlepsze))))
            return;
        najlepsze = k;
        s.najlepsza_suma = suma;
        s.z_suma = true;
        s.suma = suma;
        s.suma_128 = do_128(suma);
        return;
    }
    if (!najlepsze.empty() && !lepsze(k, najlepsze))
        return;
    najlepsze = k;
    ustaw_granice(s, y);
    std::uint64_t y_64 = 0;
    if (s.pytanie.wspolna_granica != nullptr && do_64_bitow(y, y_64)) {
        std::uint64_t wspolna = s.pytanie.wspolna_granica->load(std::memory_order_relaxed);
        while (y_64 < wspolna && !s.pytanie.wspolna_granica->compare_exchange_weak(wspolna, y_64))
            ;
    }
}

// ---- unbounded integers ----

void dalej_duze(Spacer &s, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &od);

// One x whose t = a x - b divides b^2 (`kwadrat`), in unbounded integers.
void para_duza(Spacer &s, const Liczba &a, const Liczba &b, const Liczba &x, const Liczba &t, const Liczba &kwadrat)
{
    const Liczba y = (kwadrat / t + b) / a;
    if ((s.nieparzyste && parzysta(y)) || za_duzy(s, y) || !uzyteczny(s, x) || !uzyteczny(s, y))
        return;
    znalezione(s, x, y);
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

// b's prime powers in two parts whose squares have about equally many
// divisors each: the larger exponents first, each to the part with fewer.
void podziel_czynniki(const std::vector<Czynnik> &czynniki, std::vector<const Czynnik *> (&czesci)[2])
{
    double dzielnikow[2] = {1, 1};
    std::vector<const Czynnik *> po_wykladnikach;
    for (const Czynnik &c : czynniki)
        po_wykladnikach.push_back(&c);
    std::sort(po_wykladnikach.begin(), po_wykladnikach.end(),
              [](const Czynnik *p, const Czynnik *q) { return p->wykladnik > q->wykladnik; });
    for (const Czynnik *c : po_wykladnikach) {
        const int i = dzielnikow[0] <= dzielnikow[1] ? 0 : 1;
        czesci[i].push_back(c);
        dzielnikow[i] *= 2.0 * c->wykladnik + 1;
    }
}

// Every pair with x in [x, x_do] over a long range, in unbounded integers:
// only the divisors t of b^2 in the window are visited, in increasing
// order, so the listing keeps its order. b's prime powers are split in two
// parts of about equally many divisors; each divisor of b^2 is one of the
// first part's times one of the second's, and a heap holding each
// first-part divisor's next product yields them in order. Memory goes with
// the square root of the number of divisors, not with the number.
void pary_z_dzielnikow_duze(Spacer &s, const Liczba &a, const Liczba &b, const Liczba &x, const Liczba &x_do,
                            const Liczba &kwadrat)
{
    rozloz_na_czynniki(b, s.czynniki_duze);
    std::vector<const Czynnik *> czesci[2];
    podziel_czynniki(s.czynniki_duze, czesci);
    const Liczba od = a * x - b, do_ = a * x_do - b;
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
    while (!kolejka.empty() && !s.przerwane && !bez_czasu(s)) {
        krok_postepu(s, s.poczatek.size(), std::uint64_t{0});  // b^2 may have billions of divisors
        Nastepny n = kolejka.top();
        kolejka.pop();
        divide_qr(Liczba(n.t + b), a, x_t, reszta);
        if (reszta == 0 && !(s.nieparzyste && parzysta(x_t)))
            para_duza(s, a, b, x_t, n.t, kwadrat);
        if (++n.j < v.size()) {
            n.t = u[n.i] * v[n.j];
            if (n.t <= do_)
                kolejka.push(std::move(n));
        }
    }
}

// Every pair, x from `x` to `x_do` (both of the right parity), in
// unbounded integers.
void wszystkie_pary_duze(Spacer &s, const Liczba &a, const Liczba &b, Liczba x, const Liczba &x_do)
{
    const unsigned krok = s.nieparzyste ? 2 : 1;
    const Liczba kwadrat = b * b;
    // Factoring b may take about b^(1/4) steps (Pollard's rho on two
    // factors of half its size each), so fewer candidates than that are
    // tried rather than risk it.
    const Liczba kandydatow = (x_do - x) / krok + 1;
    if (kandydatow >= NAJWIECEJ_PROB_X && kandydatow * kandydatow * kandydatow * kandydatow >= b) {
        pary_z_dzielnikow_duze(s, a, b, x, x_do, kwadrat);
        return;
    }
    Liczba t;
    for (; x <= x_do && !s.przerwane; x += krok) {
        t = a * x - b;
        if (kwadrat % t == 0)
            para_duza(s, a, b, x, t, kwadrat);
    }
}

// The largest divisor t of b^2 in [od, do_] that makes x = (t + b) / a
// whole, with x and y odd and past the filter when asked, in unbounded
// integers with a below 2^64, from b's factors in s.czynniki_duze; false
// when none (or out of time). By halves, as polowy_dzielnikow() does
// natively: t = t1 t2, and the t2 of the residue that t1 leaves, by binary
// search, rather than every divisor of b^2 listed and sorted.
bool najwiekszy_dzielnik_kwadratu_duzy(Spacer &s, std::uint64_t a, const Liczba &b, const Liczba &od,
                                       const Liczba &do_, Liczba &najlepszy)
{
    std::vector<const Czynnik *> czesci[2];
    podziel_czynniki(s.czynniki_duze, czesci);
    std::vector<Liczba> pierwsze, drugie;
    dzielniki_czesci(czesci[0], 0, Liczba(1), do_, pierwsze);
    dzielniki_czesci(czesci[1], 0, Liczba(1), do_, drugie);
    const auto reszta = [a](const Liczba &x) { return a == 1 ? 0 : (x % a).convert_to<std::uint64_t>(); };
    std::vector<std::pair<std::uint64_t, Liczba>> po_resztach;
    po_resztach.reserve(drugie.size());
    for (Liczba &t2 : drugie)
        po_resztach.emplace_back(reszta(t2), std::move(t2));
    std::sort(po_resztach.begin(), po_resztach.end());
    const std::uint64_t minus_b = a == 1 ? 0 : (a - reszta(b)) % a;
    const bool filtry = s.nieparzyste || s.pytanie.uzyteczne != nullptr || s.pytanie.zakazane != nullptr;
    najlepszy = 0;
    Liczba dolny, t2_od, t2_do, t, x, y, r;
    for (const Liczba &t1 : pierwsze) {
        if (bez_czasu(s))
            return false;
        // t2 = -b / t1 (mod a)
        const std::uint64_t potrzebna = a == 1 ? 0 : mnoz_modulo_64(minus_b, odwrotnosc_modulo_64(reszta(t1), a), a);
        dolny = std::max(od, Liczba(najlepszy + 1));
        divide_qr(Liczba(dolny + t1 - 1), t1, t2_od, r);
        t2_do = do_ / t1;
        if (t2_od > t2_do)
            continue;
        const auto poczatek = std::lower_bound(po_resztach.begin(), po_resztach.end(),
                                               std::make_pair(potrzebna, t2_od));
        auto koniec = std::upper_bound(poczatek, po_resztach.end(), std::make_pair(potrzebna, t2_do));
        while (koniec != poczatek) {
            t = t1 * (--koniec)->second;
            if (filtry) {
                x = (t + b) / a;
                y = (b * b / t + b) / a;
                if ((s.nieparzyste && (parzysta(x) || parzysta(y))) || !uzyteczny(s, x) || !uzyteczny(s, y))
                    continue;
            }
            najlepszy = t;
            break;
        }
    }
    return najlepszy != 0;
}

// The best pair, x in [x_od, x_do]: the largest t that serves.
void najlepsza_para_duza(Spacer &s, const Liczba &a, const Liczba &b, const Liczba &x_od, const Liczba &x_do)
{
    const unsigned krok = s.nieparzyste ? 2 : 1;
    const Liczba kwadrat = b * b;
    const Liczba n = (x_do - x_od) / krok + 1;
    if (n <= NAJWIECEJ_PROB_X_NAJLEPSZEJ) {
        for (Liczba x = x_do; x >= x_od; x -= krok) {
            if (bez_czasu(s))
                return;
            Liczba t = a * x - b;
            if (kwadrat % t != 0)
                continue;
            Liczba y = (kwadrat / t + b) / a;
            if ((s.nieparzyste && parzysta(y)) || !uzyteczny(s, x) || !uzyteczny(s, y))
                continue;
            znalezione(s, x, y);
            return;
        }
        return;
    }
    if (!rozloz_na_czynniki(b, s.czynniki_duze, s.pytanie.zegar)) {
        bez_czasu(s);
        return;  // out of time
    }
    // Each prime power of b divides x or y, so is at most B.
    for (const Czynnik &c : s.czynniki_duze) {
        Liczba potega = 1;
        for (unsigned e = 0; e < c.wykladnik && potega <= s.granica; ++e)
            potega *= c.p;
        if (potega > s.granica)
            return przytnij(s);
    }
    std::uint64_t a_64 = 0;
    if (do_64_bitow(a, a_64)) {
        Liczba t;
        if (najwiekszy_dzielnik_kwadratu_duzy(s, a_64, b, Liczba(a * x_od - b), Liczba(a * x_do - b), t))
            znalezione(s, Liczba((t + b) / a), Liczba((kwadrat / t + b) / a));
        return;
    }
    // Only the divisors of the residue that makes x whole are kept: with a
    // numerator past 2^64 hardly any, where b^2 may have billions of
    // divisors in the window.
    s.dzielniki_duze.clear();
    Liczba x_calkowite;
    const auto dopisz = [&s, &a, &b, &x_calkowite](const Liczba &t) {
        x_calkowite = t + b;
        if (x_calkowite % a == 0)
            s.dzielniki_duze.push_back(t);
        return true;
    };
    if (!dzielniki_kwadratu(s.czynniki_duze, Liczba(a * x_od - b), Liczba(a * x_do - b), dopisz, s.pytanie.zegar)) {
        bez_czasu(s);
        return;  // out of time: a number of many primes has very many divisors
    }
    std::sort(s.dzielniki_duze.begin(), s.dzielniki_duze.end());
    for (auto t = s.dzielniki_duze.rbegin(); t != s.dzielniki_duze.rend(); ++t) {
        if (bez_czasu(s))
            return;
        Liczba x = *t + b;
        if (x % a != 0)
            continue;
        x /= a;
        Liczba y = (kwadrat / *t + b) / a;
        if ((s.nieparzyste && (parzysta(x) || parzysta(y))) || !uzyteczny(s, x) || !uzyteczny(s, y))
            continue;
        znalezione(s, x, y);
        return;
    }
}

// The step to a/b - 1/d with d chosen, and the walk from there.
void nastepny_duzy(Spacer &s, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &d)
{
    if (s.listuje || s.szuka || s.sledzi)
        s.sciezka[s.wyrazy - k] = d;
    Liczba licznik = a * d - b, mianownik = b * d;
    Liczba g = gcd(licznik, mianownik);
    dalej_duze(s, licznik / g, mianownik / g, k - 1, d + 1);
}

// The sum of the denominators chosen so far.
Liczba suma_sciezki(const Spacer &s, std::size_t poziom)
{
    Liczba suma = 0;
    for (std::size_t i = 0; i < poziom; ++i)
        suma += s.sciezka[i];
    return suma;
}

// b divides the least common multiple of the k denominators left, all
// distinct and at most B, so b <= B (B - 1) ... (B - k + 1).
bool miesci_mianownik(std::uint64_t b, std::uint64_t B, std::size_t k)
{
    Liczba128 iloczyn = 1;
    for (std::size_t i = 0; i < k; ++i) {
        if (__builtin_mul_overflow(iloczyn, static_cast<Liczba128>(B - i), &iloczyn))
            return true;
        if (iloczyn >= b)
            return true;
    }
    return false;
}

// The k terms left, x_1 ... x_k, add up to e_(k-1) / e_k (the elementary
// symmetric sums of the x_i); in lowest terms a/b the numerator is
// e_(k-1) over a common factor, so a <= e_(k-1) < k B^(k-1) for k >= 2
// distinct terms up to B.
bool miesci_licznik(std::uint64_t a, std::uint64_t B, std::size_t k)
{
    Liczba128 iloczyn = k;
    for (std::size_t i = 1; i < k; ++i) {
        if (__builtin_mul_overflow(iloczyn, static_cast<Liczba128>(B), &iloczyn))
            return true;
        if (iloczyn >= a)
            return true;
    }
    return iloczyn > a;
}

// The remainder after a next term d, for a/b with k terms after d, has a
// numerator below L = k B^(k-1) (miesci_licznik); it is (a d - b)/g with g
// dividing gcd(b, d)^2 (a prime of b and d to unequal powers divides a d -
// b only to the lower one; a is prime to b), so d serves only when a d - b
// < L gcd(b, d)^2 <= L d^2. 0 when that cuts nothing: L >= a, as a d - b <
// a d <= a d^2. For k >= 2, where the numerator bound is strict.
Liczba128 licznik_reszty_do(std::uint64_t a, std::uint64_t B, std::size_t k)
{
    Liczba128 L = k;
    for (std::size_t i = 1; i < k && L < a; ++i)
        L *= B;  // below 2^64 times B
    return L < a ? L : 0;
}

// The least gcd(b, d) of a next term d that leaves room for k terms up to
// B after it. The remainder after d has a denominator of at least
// b / gcd(b, d) (b's prime powers that d lacks stay whole), and at most
// B (B - 1) ... (B - k + 1): near the end of a walk, where b is large, only
// the few d sharing much with b can serve, and one small gcd tells which.
std::uint64_t wspolny_dzielnik_od(std::uint64_t b, std::uint64_t B, std::size_t k)
{
    Liczba128 iloczyn = 1;
    for (std::size_t i = 0; i < k; ++i) {
        if (__builtin_mul_overflow(iloczyn, static_cast<Liczba128>(B - i), &iloczyn) || iloczyn >= b)
            return 1;
    }
    const auto P = static_cast<std::uint64_t>(iloczyn);  // below b
    return b / P + (b % P != 0 ? 1 : 0);
}

bool miesci_mianownik(const Liczba &b, const Liczba &B, std::size_t k)
{
    Liczba iloczyn = 1;
    for (std::size_t i = 0; i < k && iloczyn < b; ++i)
        iloczyn *= B - i;
    return iloczyn >= b;
}

void dalej_duze(Spacer &s, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &od)
{
    const std::size_t poziom = s.wyrazy - k;
    s.glebokosc = poziom;
    if (bez_czasu(s))
        return;
    if (k == 1) {
        if (a != 1 || b < od || (s.nieparzyste && parzysta(b)) || (s.pierwszy_ograniczony && s.wyrazy == 1 && b > s.pytanie.pierwszy_do))
            return;
        if (s.ograniczona && b > s.granica)
            przytnij(s);
        else if (uzyteczny(s, b) && !za_duzy(s, b))
            znalezione(s, b, b);
        return;
    }
    Liczba d = b / a + 1;
    if (d < od)
        d = od;
    Liczba d_do = (b * k - 1) / a;  // a d < k b
    if (k > 2) {
        const double h = harmoniczny(a.convert_to<double>() / b.convert_to<double>(), k);
        constexpr double NATYWNIE = 1e18;  // h as a 64-bit integer
        if (h > 0 && h < NATYWNIE && h < d_do.convert_to<double>())
            d_do = Liczba(static_cast<std::uint64_t>(h));
    }
    if (s.ograniczona) {
        const Liczba &B = s.granica;
        // Room below B: a/b - 1/d >= (k - 1)/B for some d needs a B > (k - 1) b.
        const Liczba aB = a * B, reszta_B = b * (k - 1);
        if (aB <= reszta_B || B < k)
            return przytnij(s);
        Liczba z_granicy, reszta;
        sufit_ilorazu(b * B, aB - reszta_B, z_granicy, reszta);
        if (z_granicy > d) {
            d = z_granicy;
            przytnij(s);
        }
        if (d_do > B - (k - 1)) {
            d_do = B - (k - 1);
            przytnij(s);
        }
        if (!miesci_mianownik(b, B, k))
            return przytnij(s);
    }
    Liczba suma;
    if (s.z_suma) {
        suma = suma_sciezki(s, poziom);
        Liczba reszta_sumy, z_sumy;
        sufit_ilorazu(Liczba(b * k * k), a, z_sumy, reszta_sumy);
        const Liczba trojkat = Liczba(k) * (k - 1) / 2;
        if (suma + z_sumy > s.suma || suma + trojkat > s.suma)
            return przytnij(s);
        z_sumy = (s.suma - suma - trojkat) / k;
        if (d_do > z_sumy) {
            d_do = z_sumy;
            przytnij(s);
        }
    }
    if (s.nieparzyste && parzysta(d))
        ++d;
    if (s.nieparzyste && parzysta(d_do))
        --d_do;
    if (d > d_do)
        return;
    // The bound on the first term, once the limit has been looked at as
    // without it.
    const bool pierwszy_ograniczony = k == s.wyrazy && s.pierwszy_ograniczony;
    if (pierwszy_ograniczony && k == 2 && d_do > s.pytanie.pierwszy_do) {
        d_do = s.pytanie.pierwszy_do;
        if (d > d_do)
            return;
    }
    if (k == 2) {
        if (s.szuka)
            najlepsza_para_duza(s, a, b, d, d_do);
        else
            wszystkie_pary_duze(s, a, b, d, d_do);
        return;
    }
    // More than two terms left: any candidate may lead to expansions, so
    // the walk stops before the first one past the limit is needed, at
    // once, as the candidates below it could take for ever.
    if (za_duzy(s, d_do))
        return;
    if (pierwszy_ograniczony && d_do > s.pytanie.pierwszy_do)
        d_do = s.pytanie.pierwszy_do;
    const unsigned krok = s.nieparzyste ? 2 : 1;
    for (; d <= d_do && !s.przerwane; d += krok) {
        if (s.ograniczona && d + (k - 1) > s.granica)  // B as lowered meanwhile
            return przytnij(s);
        if (s.z_suma && suma + k * d + Liczba(k) * (k - 1) / 2 > s.suma)
            return przytnij(s);
        if (!uzyteczny(s, d))
            continue;
        krok_postepu(s, poziom, d);
        nastepny_duzy(s, a, b, k, d);
    }
}

// ---- native integers ----

Liczba128 w_gore_128(Liczba128 licznik, Liczba128 mianownik)
{
    return licznik / mianownik + (licznik % mianownik != 0 ? 1 : 0);
}

// Whether t divides b^2; `kwadrat` is b^2 when b is below 2^32, else 0.
inline bool dzieli_kwadrat(std::uint64_t t, std::uint64_t b, std::uint64_t kwadrat)
{
    if (kwadrat != 0)
        return kwadrat % t == 0;
    // b^2 mod t from b mod t.
    const std::uint64_t r = b % t;
    return r == 0 || mnoz_modulo_64(r, r, t) == 0;
}

// Whether the walk must look at y (and x) of each pair, not only count it.
inline bool pary_sprawdzane(const Spacer &s)
{
    return s.listuje || s.szuka || s.nieparzyste || s.pytanie.uzyteczne != nullptr || s.pytanie.zakazane != nullptr ||
           s.najwiekszy_128 != std::numeric_limits<Liczba128>::max();
}

// One x whose t = a x - b divides b^2: y = (b^2 / t + b) / a.
void para(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t x, std::uint64_t t)
{
    if (!pary_sprawdzane(s)) {
        ++s.wynik.ile;
        return;
    }
    Liczba128 y = (static_cast<Liczba128>(b) * b / t + b) / a;
    if (s.nieparzyste && (y & 1) == 0)
        return;
    if (y > s.najwiekszy_128)
        return poza_limitem(s);
    if (!uzyteczny(s, x) || !uzyteczny(s, y))
        return;
    if (!s.listuje && !s.szuka) {
        ++s.wynik.ile;
        return;
    }
    znalezione(s, Liczba(x), z_128(y));
}

// Small primes whose absence from b rules out candidates: a divisor of b^2
// has no prime that b lacks. t runs through an arithmetic progression, so
// a prime p not in b, nor in its step, rules out every p-th candidate.
constexpr std::uint64_t MALE_PIERWSZE[] = {2, 3, 5, 7};

// Counting only: the candidates need no order, so they are taken by classes
// of their index modulo the product of those primes, each class that can
// hold a divisor at once. n candidates from t on, `przyrost` apart.
void pary_klasami(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t x, std::uint64_t t, std::uint64_t n,
                  std::uint64_t krok, std::uint64_t kwadrat)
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
                para(s, a, b, x + i * krok, t_klasy);
    }
}

// A count of pairs over a long range of x, when b^2 has this many divisors
// or more, goes by halves (policz_pary_polowkami).
constexpr std::uint64_t NAJMNIEJ_DZIELNIKOW_POLOWKAMI = 512;

// The divisors of the square of the factors `czynniki` up to `do_`.
void dzielniki_kwadratu_do(const std::vector<Czynnik64> &czynniki, std::uint64_t do_, std::vector<std::uint64_t> &wynik)
{
    wynik.assign(1, 1);
    for (const Czynnik64 &c : czynniki) {
        const std::size_t ile = wynik.size();
        for (std::size_t i = 0; i < ile; ++i) {
            std::uint64_t d = wynik[i];
            for (unsigned e = 0; e < 2 * c.wykladnik && d <= do_ / c.p; ++e)
                wynik.push_back(d *= c.p);
        }
    }
}

// The divisors t of b^2 up to t_do as products t1 t2, t1 a divisor of the
// square of one half of b's prime powers (s.czynniki) and t2 of the other,
// the halves of about equally many divisors. t is prime to a (as b is), so
// t = -b (mod a), which makes x = (t + b) / a whole, fixes t2's residue
// once t1 is chosen: s.reszty_dzielnikow holds the second half's divisors
// by (residue modulo a, value), and s.dzielniki_z_resztami each t1 with
// the residue its t2 needs. A smooth b^2 has hundreds of thousands of
// divisors; each half about the square root of that.
void polowy_dzielnikow(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t t_do)
{
    std::vector<Czynnik64> polowy[2];
    std::uint64_t dzielnikow[2] = {1, 1};
    std::sort(s.czynniki.begin(), s.czynniki.end(),
              [](const Czynnik64 &x, const Czynnik64 &y) { return x.wykladnik > y.wykladnik; });
    for (const Czynnik64 &c : s.czynniki) {
        const int i = dzielnikow[0] <= dzielnikow[1] ? 0 : 1;
        polowy[i].push_back(c);
        dzielnikow[i] *= 2 * c.wykladnik + 1;
    }
    dzielniki_kwadratu_do(polowy[1], t_do, s.dzielniki);
    s.reszty_dzielnikow.clear();
    for (std::uint64_t t2 : s.dzielniki)
        s.reszty_dzielnikow.emplace_back(t2 % a, t2);
    std::sort(s.reszty_dzielnikow.begin(), s.reszty_dzielnikow.end());
    // -b / t1 mod a, carried along as t1 grows by one prime at a time.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> &t1_z_resztami = s.dzielniki_z_resztami;
    t1_z_resztami.assign(1, {1, (a - b % a) % a});
    for (const Czynnik64 &c : polowy[0]) {
        const std::uint64_t odwrotnosc_p = a == 1 ? 0 : odwrotnosc_modulo_64(c.p % a, a);
        const std::size_t ile = t1_z_resztami.size();
        for (std::size_t i = 0; i < ile; ++i) {
            auto [d, reszta] = t1_z_resztami[i];
            for (unsigned e = 0; e < 2 * c.wykladnik && d <= t_do / c.p; ++e)
                t1_z_resztami.emplace_back(d *= c.p, reszta = a == 1 ? 0 : mnoz_modulo_64(reszta, odwrotnosc_p, a));
        }
    }
}

// The second half's divisors t2 in [od, do_] with the residue `reszta`.
inline std::pair<std::vector<std::pair<std::uint64_t, std::uint64_t>>::const_iterator,
                 std::vector<std::pair<std::uint64_t, std::uint64_t>>::const_iterator>
drugie_w_oknie(const Spacer &s, std::uint64_t reszta, std::uint64_t od, std::uint64_t do_)
{
    const auto poczatek = std::lower_bound(s.reszty_dzielnikow.begin(), s.reszty_dzielnikow.end(),
                                           std::make_pair(reszta, od));
    return {poczatek, std::upper_bound(poczatek, s.reszty_dzielnikow.end(), std::make_pair(reszta, do_))};
}

// Counting only, with b^2 of many divisors: for each t1 the t2 that serve
// lie in one window of one residue, two binary searches instead of a
// visit to every divisor.
void policz_pary_polowkami(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t t_od, std::uint64_t t_do)
{
    polowy_dzielnikow(s, a, b, t_do);
    for (const auto &[t1, reszta] : s.dzielniki_z_resztami) {
        const std::uint64_t od = t_od / t1 + (t_od % t1 != 0 ? 1 : 0), do_ = t_do / t1;
        if (od > do_)
            continue;
        const auto [poczatek, koniec] = drugie_w_oknie(s, reszta, od, do_);
        s.wynik.ile += static_cast<std::uint64_t>(koniec - poczatek);
    }
}

// Every pair over a long range of x: only the divisors t of b^2 in the
// range's window are visited (b factored), in increasing order when listing.
void pary_z_dzielnikow(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t x, std::uint64_t x_do,
                       std::uint64_t krok)
{
    rozloz_na_czynniki_64(b, s.czynniki);
    if (!pary_sprawdzane(s)) {
        std::uint64_t dzielnikow = 1;
        for (const Czynnik64 &c : s.czynniki)
            dzielnikow *= 2 * c.wykladnik + 1;
        if (dzielnikow >= NAJMNIEJ_DZIELNIKOW_POLOWKAMI)
            return policz_pary_polowkami(s, a, b, a * x - b, a * x_do - b);
    }
    // A smooth b^2 may have millions of divisors in the window: the clock
    // is looked at as they come, and unless listing, each is taken at once.
    PrzerwanieSpaceru przerwanie(s);
    const auto jeden = [&s, a, b, krok](std::uint64_t t) {
        if ((t + b) % a != 0)
            return true;
        const std::uint64_t x_t = (t + b) / a;
        if (krok == 2 && x_t % 2 == 0)
            return true;
        para(s, a, b, x_t, t);
        return !s.przerwane;
    };
    if (!s.listuje) {
        dzielniki_kwadratu(s.czynniki, a * x - b, a * x_do - b, jeden, &przerwanie);
        return;
    }
    s.dzielniki.clear();
    const bool cale = dzielniki_kwadratu(s.czynniki, a * x - b, a * x_do - b, [&s](std::uint64_t t) {
        s.dzielniki.push_back(t);
        return true;
    }, &przerwanie);
    if (!cale)
        return;
    std::sort(s.dzielniki.begin(), s.dzielniki.end());
    for (std::uint64_t t : s.dzielniki)
        if (!jeden(t))
            return;
}

// Every pair, natively: x from `x` to `x_do`; t = a x - b.
void wszystkie_pary_64(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t x, std::uint64_t x_do,
                       std::uint64_t krok)
{
    if ((x_do - x) / krok >= NAJWIECEJ_PROB_X) {
        pary_z_dzielnikow(s, a, b, x, x_do, krok);
        return;
    }
    constexpr std::uint64_t GRANICA_KWADRATU = std::uint64_t{1} << 32;
    // Below this many candidates the classes cost more than they save.
    constexpr std::uint64_t NAJMNIEJ_DO_KLAS = 32;
    const std::uint64_t kwadrat = b < GRANICA_KWADRATU ? b * b : 0;
    const std::uint64_t n = (x_do - x) / krok + 1;
    std::uint64_t t = a * x - b;
    if (!s.listuje && n >= NAJMNIEJ_DO_KLAS) {
        pary_klasami(s, a, b, x, t, n, krok, kwadrat);
        return;
    }
    const std::uint64_t przyrost = a * krok;
    for (std::uint64_t i = 0; i < n && !s.przerwane; ++i, x += krok, t += przyrost)
        if (dzieli_kwadrat(t, b, kwadrat))
            para(s, a, b, x, t);
}

// The largest divisor t of b^2 in [od, do_] that makes x = (t + b) / a
// whole, with x and y odd and past the filter when asked; 0 when none. By
// halves (polowy_dzielnikow): for each t1 the largest t2 of its residue
// within the window, and below it while x or y fails a filter.
std::uint64_t najwiekszy_dzielnik_kwadratu_64(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t od,
                                              std::uint64_t do_)
{
    polowy_dzielnikow(s, a, b, do_);
    const bool filtry = s.nieparzyste || s.pytanie.uzyteczne != nullptr || s.pytanie.zakazane != nullptr;
    std::uint64_t najlepszy = 0;
    for (const auto &[t1, reszta] : s.dzielniki_z_resztami) {
        const std::uint64_t dolny = std::max(od, najlepszy + 1);
        const std::uint64_t t2_od = dolny / t1 + (dolny % t1 != 0 ? 1 : 0), t2_do = do_ / t1;
        if (t2_od > t2_do)
            continue;
        auto [poczatek, koniec] = drugie_w_oknie(s, reszta, t2_od, t2_do);
        while (koniec != poczatek) {
            const std::uint64_t t = t1 * (--koniec)->second;
            if (filtry) {
                const std::uint64_t x = (t + b) / a;
                const Liczba128 y = (static_cast<Liczba128>(b) * b / t + b) / a;
                if ((s.nieparzyste && ((x & 1) == 0 || (y & 1) == 0)) || !uzyteczny(s, x) || !uzyteczny(s, y))
                    continue;
            }
            najlepszy = t;
            break;
        }
    }
    return najlepszy;
}

// The best pair, natively, x in [x_od, x_do]: the largest t that serves.
// The walk of an objective always has a bound B.
void najlepsza_para_64(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t x_od, std::uint64_t x_do)
{
    const std::uint64_t krok = s.nieparzyste ? 2 : 1;
    const Liczba128 kwadrat = static_cast<Liczba128>(b) * b;
    const std::uint64_t n = (x_do - x_od) / krok + 1;
    if (n <= NAJWIECEJ_PROB_X_NAJLEPSZEJ) {
        for (std::uint64_t i = 0, x = x_do; i < n; ++i, x -= krok) {
            if (bez_czasu(s))
                return;
            std::uint64_t t = a * x - b;  // below b
            std::uint64_t r = b % t;
            if (r != 0 && mnoz_modulo_64(r, r, t) != 0)
                continue;
            Liczba128 y = (kwadrat / t + b) / a;
            if ((s.nieparzyste && (y & 1) == 0) || !uzyteczny(s, x) || !uzyteczny(s, y))
                continue;
            znalezione(s, Liczba(x), z_128(y));
            return;
        }
        return;
    }
    // b divides lcm(x, y), so each of its prime powers divides x or y and
    // is at most B.
    if (b / s.granica_64 >= s.granica_64)
        return przytnij(s);
    rozloz_na_czynniki_64(b, s.czynniki);
    for (const Czynnik64 &c : s.czynniki) {
        std::uint64_t potega = 1;
        for (unsigned e = 0; e < c.wykladnik && potega <= s.granica_64; ++e)
            potega = potega > s.granica_64 / c.p ? s.granica_64 + 1 : potega * c.p;
        if (potega > s.granica_64)
            return przytnij(s);
    }
    if (bez_czasu(s))
        return;
    const std::uint64_t t = najwiekszy_dzielnik_kwadratu_64(s, a, b, a * x_od - b, a * x_do - b);
    if (t != 0)
        znalezione(s, Liczba((t + b) / a), z_128((kwadrat / t + b) / a));
}

// The bounds of a dense walk, over the allowed denominators alone: k terms
// from the i-th on add up to at most the k smallest's reciprocals, and to at
// least the k largest's up to B; the next term leaves at least the k - 1
// largest's. With a sum bound, they add up to at least the k smallest. In
// double, with a margin that cuts only what is clearly out. Narrows [d,
// d_do] to positions [od_i, do_i) of the allowed list; false when nothing
// is left.
constexpr double ZAPAS_GESTY = 1e-10;

// The position in the allowed list of the first denominator at least v.
inline std::size_t pozycja(const Spacer &s, Liczba128 v)
{
    return v < s.pozycje.size() ? s.pozycje[static_cast<std::size_t>(v)] : s.dozwolone.size();
}

bool gesto(Spacer &s, std::uint64_t a, std::uint64_t b, std::size_t k, std::uint64_t d, Liczba128 d_do,
           Liczba128 suma, std::size_t &od_i, std::size_t &do_i)
{
    const std::vector<std::uint64_t> &D = s.dozwolone;
    const std::vector<double> &P = s.odwrotnosci;
    const double r = static_cast<double>(a) / static_cast<double>(b);
    std::size_t i = pozycja(s, d);
    const std::size_t hi = s.ograniczona ? pozycja(s, static_cast<Liczba128>(s.granica_64) + 1) : D.size();
    // A candidate the filter removed is a cut by the bound, as the filter
    // depends on it: some d of the range, of the right parity, not allowed.
    const std::uint64_t krok = s.nieparzyste ? 2 : 1;
    const std::uint64_t ostatni = d_do < D.back() ? static_cast<std::uint64_t>(d_do) : D.back();
    if (d <= ostatni && pozycja(s, static_cast<Liczba128>(ostatni) + 1) - i < (ostatni - d) / krok + 1)
        przytnij(s);
    // The allowed list depends on the bound, so each cut here is by it.
    if (hi < i + k || P[hi] - P[hi - k] > r * (1 + ZAPAS_GESTY) || P[i + k] - P[i] < r * (1 - ZAPAS_GESTY))
        return przytnij(s), false;
    // The next term leaves at least the k - 1 largest: 1/d <= r - those.
    const double zostaje = r - (P[hi] - P[hi - k + 1]);
    if (zostaje <= 0)
        return przytnij(s), false;
    const double najmniejszy = 1 / zostaje * (1 - ZAPAS_GESTY);
    if (najmniejszy > static_cast<double>(D[i]))
        i = najmniejszy > static_cast<double>(D.back())
                ? hi
                : std::min(hi, pozycja(s, static_cast<std::uint64_t>(najmniejszy)));
    // The last first term whose k smallest still reach r: the sums fall as
    // the start moves on. Near the leaves it is a few places on, so it is
    // galloped to from the first, then halved in.
    const auto siega = [&](std::size_t j) { return P[j + k] - P[j] >= r * (1 - ZAPAS_GESTY); };
    std::size_t lo = i, gora = hi - k + 1;  // the answer is in [lo, gora)
    if (lo >= gora || !siega(lo))
        return przytnij(s), false;
    for (std::size_t skok = 1; skok < gora - lo; skok *= 2) {
        if (!siega(lo + skok)) {
            gora = lo + skok;
            break;
        }
        lo += skok;
    }
    while (gora - lo > 1) {
        const std::size_t srodek = lo + (gora - lo) / 2;
        if (siega(srodek))
            lo = srodek;
        else
            gora = srodek;
    }
    const std::size_t koniec = std::clamp(pozycja(s, d_do + 1), i, lo + 1);
    if (s.z_suma && suma + static_cast<Liczba128>(s.sumy[i + k] - s.sumy[i]) > s.suma_128)
        return przytnij(s), false;
    od_i = i;
    do_i = koniec;
    return od_i < do_i;
}

// The walk on native integers: a/b with a, b below GRANICA_NATYWNA, B
// native too when there is one (it only falls), `suma` the denominators'
// sum so far.
void dalej_64(Spacer &s, std::uint64_t a, std::uint64_t b, std::size_t k, std::uint64_t od, Liczba128 suma)
{
    s.glebokosc = s.wyrazy - k;
    if (bez_czasu(s))
        return;
    if (k == 1) {
        if (a != 1 || b < od || (s.nieparzyste && b % 2 == 0) || (s.pierwszy_ograniczony && s.wyrazy == 1 && b > s.pierwszy_do_128))
            return;
        if (s.ograniczona && b > s.granica_64)
            return przytnij(s);
        if (b > s.najwiekszy_64)
            return poza_limitem(s);
        if (uzyteczny(s, b))
            znalezione(s, Liczba(b), Liczba(b));
        return;
    }
    // The cheap cuts by the bound first: most nodes near the leaves end here.
    if (s.ograniczona &&
        (s.granica_64 < k || !miesci_mianownik(b, s.granica_64, k) || !miesci_licznik(a, s.granica_64, k)))
        return przytnij(s);
    // With two terms left, b / gcd(b, x) divides y <= B (b's prime powers
    // that x lacks are y's), and gcd(b, x) <= x: x >= b / B; and x < y means
    // a x < 2 b.
    std::uint64_t x_od = 0;
    if (k == 2 && s.ograniczona) {
        x_od = b / s.granica_64 + (b % s.granica_64 != 0 ? 1 : 0);
        if (static_cast<Liczba128>(a) * x_od >= static_cast<Liczba128>(b) * 2)
            return przytnij(s);
    }
    const std::uint64_t krok = s.nieparzyste ? 2 : 1;
    std::uint64_t d = std::max(od, b / a + 1);
    // a d < k b; in 64 bits where k b fits, a 128-bit division being slow.
    std::uint64_t kb = 0;
    Liczba128 d_do = __builtin_mul_overflow(b, static_cast<std::uint64_t>(k), &kb)
                         ? (static_cast<Liczba128>(b) * k - 1) / a
                         : static_cast<Liczba128>((kb - 1) / a);
    if (k > 2) {
        const double h = harmoniczny(static_cast<double>(a) / static_cast<double>(b), k);
        if (h > 0 && h < static_cast<double>(d_do))
            d_do = static_cast<Liczba128>(h);
    }
    if (s.ograniczona) {
        const std::uint64_t B = s.granica_64;
        const Liczba128 aB = static_cast<Liczba128>(a) * B, reszta_B = static_cast<Liczba128>(b) * (k - 1);
        if (aB <= reszta_B || B < k)
            return przytnij(s);
        const Liczba128 z_granicy = w_gore_128(static_cast<Liczba128>(b) * B, aB - reszta_B);
        if (z_granicy > B)
            return przytnij(s);
        if (z_granicy > d) {
            d = static_cast<std::uint64_t>(z_granicy);
            przytnij(s);
        }
        if (d_do > B - (k - 1)) {  // room for k - 1 larger terms up to B
            d_do = B - (k - 1);
            przytnij(s);
        }
    }
    const Liczba128 trojkat = static_cast<Liczba128>(k) * (k - 1) / 2;
    if (s.z_suma) {
        const Liczba128 kk = static_cast<Liczba128>(k) * k;
        if (suma + trojkat > s.suma_128 || suma + w_gore_128(kk * b, a) > s.suma_128)
            return przytnij(s);
        const Liczba128 z_sumy = (s.suma_128 - suma - trojkat) / k;
        if (d_do > z_sumy) {
            d_do = z_sumy;
            przytnij(s);
        }
    }
    if (s.nieparzyste && d % 2 == 0)
        ++d;
    if (s.nieparzyste && d_do % 2 == 0)
        --d_do;
    if (d > d_do)
        return;
    if (k > 2 && d_do > s.najwiekszy_128)  // as in the unbounded walk
        return poza_limitem(s);
    if (k == s.wyrazy && s.pierwszy_ograniczony) {
        d_do = std::min(d_do, s.pierwszy_do_128);
        if (d > d_do)
            return;
    }
    if (d_do >= GRANICA_NATYWNA) {
        dalej_duze(s, Liczba(a), Liczba(b), k, Liczba(od));
        return;
    }
    const auto d_max = static_cast<std::uint64_t>(d_do);
    if (k == 2) {
        if (s.ograniczona) {
            if (x_od > d_max)
                return przytnij(s);
            if (x_od > d)
                d = s.nieparzyste && x_od % 2 == 0 ? x_od + 1 : x_od;
        }
        if (s.szuka)
            najlepsza_para_64(s, a, b, d, d_max);
        else
            wszystkie_pary_64(s, a, b, d, d_max, krok);
        return;
    }
    const std::size_t poziom = s.wyrazy - k;
    // Over the allowed denominators alone when there is a filter.
    std::size_t j = 0, j_do = 0;
    const bool gesty = !s.dozwolone.empty();
    if (gesty) {
        if (!gesto(s, a, b, k, d, d_do, suma, j, j_do))
            return;
        d = s.dozwolone[j];
    }
    const std::uint64_t wspolny = s.ograniczona ? wspolny_dzielnik_od(b, s.granica_64, k - 1) : 1;
    // gcd(b, d) <= d: no term below that least gcd serves.
    if (wspolny > d_max)
        return przytnij(s);
    if (wspolny > d && !gesty)
        d = s.nieparzyste && wspolny % 2 == 0 ? wspolny + 1 : wspolny;
    const Liczba128 L = s.ograniczona ? licznik_reszty_do(a, s.granica_64, k - 1) : 0;
    // a d - b - L d^2 grows with d while a > 2 L d: then past the first d
    // that fails, so do the rest.
    const bool rosnie = L != 0 && L * d_max < a / 2;
    for (; d <= d_max && !s.przerwane; d = gesty ? (++j < j_do ? s.dozwolone[j] : d_max + 1) : d + krok) {
        if (s.ograniczona && d + (k - 1) > s.granica_64)  // B as lowered meanwhile
            return przytnij(s);
        if (s.z_suma && suma + static_cast<Liczba128>(k) * d + trojkat > s.suma_128)
            return przytnij(s);
        if (!gesty && !uzyteczny(s, d))
            continue;
        // L d^2 fits in 128 bits for d below 2^32, as L < a.
        if (L != 0 && d <= UINT32_MAX && static_cast<Liczba128>(a) * d - b >= L * d * d) {
            przytnij(s);
            if (rosnie)
                return;
            continue;
        }
        std::uint64_t h = 0;  // gcd(b, d), once worked out
        if (wspolny > 1 || L != 0) {
            h = std::gcd(d, b % d);
            if (h < wspolny || (L != 0 && static_cast<Liczba128>(a) * d - b >= L * h * h)) {
                przytnij(s);
                continue;
            }
        }
        // Each write of the path is followed by the step into that node.
        if (s.listuje || s.szuka || s.sledzi)
            s.sciezka[poziom] = d;
        krok_postepu(s, poziom, d);
        // a d < k b may pass 64 bits, and the new denominator the native range.
        std::uint64_t licznik = 0, mianownik = 0;
        if (!roznica_natywna(a, b, d, h, licznik, mianownik)) {
            nastepny_duzy(s, Liczba(a), Liczba(b), k, Liczba(d));
            continue;
        }
        // The next node's first cuts, here: with the exact numerator most
        // candidates end on them (four of five with three terms left after).
        if (s.ograniczona && k > 2 &&
            (!miesci_mianownik(mianownik, s.granica_64, k - 1) || !miesci_licznik(licznik, s.granica_64, k - 1))) {
            przytnij(s);
            continue;
        }
        dalej_64(s, licznik, mianownik, k - 1, d + 1, suma + d);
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

namespace {

// The largest denominator within the digit limit, for the native path.
void ustaw_limit_cyfr(Spacer &s)
{
    // 10^38 - 1 is the largest such bound below 2^128.
    constexpr std::size_t CYFRY_128_BITOW = 38;
    if (s.pytanie.limit_cyfr > CYFRY_128_BITOW)
        return;
    s.najwiekszy_128 = 0;
    for (std::size_t i = 0; i < s.pytanie.limit_cyfr; ++i)
        s.najwiekszy_128 = s.najwiekszy_128 * 10 + 9;
    if (s.najwiekszy_128 < s.najwiekszy_64)
        s.najwiekszy_64 = static_cast<std::uint64_t>(s.najwiekszy_128);
}

// Walks as asked; false when the round ended first (the result is then to
// be thrown away).
bool przejdz_do(const Liczba &l, const Liczba &m, const Pytanie &pytanie, Przejscie &wynik, Termin termin)
{
    wynik = Przejscie();
    if (pytanie.wyrazy == 0)
        return true;
    Spacer s(pytanie, wynik);
    s.termin = termin;
    s.wyrazy = pytanie.wyrazy;
    s.nieparzyste = pytanie.nieparzyste;
    s.szuka = pytanie.cel != Cel::WSZYSTKIE;
    s.listuje = !s.szuka && pytanie.wywolanie != nullptr;
    s.sledzi = termin.jest();
    if (s.listuje || s.szuka || s.sledzi)
        s.sciezka.resize(s.wyrazy);
    s.ograniczona = pytanie.granica > 0;
    if (s.ograniczona)
        ustaw_granice(s, pytanie.granica);
    s.pierwszy_ograniczony = pytanie.pierwszy_do > 0;
    if (s.pierwszy_ograniczony)
        s.pierwszy_do_128 = pytanie.pierwszy_do > z_128(std::numeric_limits<Liczba128>::max())
                                ? std::numeric_limits<Liczba128>::max()
                                : do_128(pytanie.pierwszy_do);
    s.z_suma = pytanie.cel == Cel::SUMA && pytanie.suma > 0;
    if (s.z_suma) {
        s.suma = pytanie.suma;
        s.suma_128 = do_128(pytanie.suma);
    }
    ustaw_limit_cyfr(s);
    if (pytanie.postep != nullptr) {
        s.poczatek.resize(std::min(POCZATEK_POSTEPU, s.wyrazy < 2 ? 0 : s.wyrazy - 2));
        s.nastepny_postep = std::chrono::steady_clock::now();
    }
    std::uint64_t l_64 = 0, m_64 = 0, od_64 = 0;
    const bool natywnie = (!s.ograniczona || s.granica_natywna) && do_natywnej(l, l_64) && do_natywnej(m, m_64) &&
                          do_natywnej(pytanie.od, od_64);
    if (natywnie && pytanie.uzyteczne != nullptr) {
        const std::vector<char> &u = *pytanie.uzyteczne;
        s.odwrotnosci.assign(1, 0.0);
        s.sumy.assign(1, 0.0);
        for (std::uint64_t d = std::max<std::uint64_t>(od_64, 1); d < u.size(); ++d)
            if (u[d] != 0 && !(s.nieparzyste && d % 2 == 0)) {
                s.dozwolone.push_back(d);
                s.odwrotnosci.push_back(s.odwrotnosci.back() + 1 / static_cast<double>(d));
                s.sumy.push_back(s.sumy.back() + static_cast<double>(d));
            }
        if (!s.dozwolone.empty()) {
            s.pozycje.resize(s.dozwolone.back() + 1);
            std::uint32_t i = 0;
            for (std::uint64_t v = 0; v < s.pozycje.size(); ++v) {
                s.pozycje[v] = i;
                if (v == s.dozwolone[i])
                    ++i;
            }
        }
    }
    if (natywnie)
        dalej_64(s, l_64, m_64, s.wyrazy, std::max<std::uint64_t>(od_64, 1), 0);
    else
        dalej_duze(s, l, m, s.wyrazy, pytanie.od < 1 ? Liczba(1) : pytanie.od);
    if (s.za_dlugo && s.sledzi)
        wynik.przerwane_na.assign(s.sciezka.begin(), s.sciezka.begin() + static_cast<std::ptrdiff_t>(s.glebokosc));
    return !s.za_dlugo;
}

// The allowed denominators of a question for the dense walk; false when it
// is not one: a listing, few terms, a large bound.
bool gesto_dozwolone(const Liczba &l, const Liczba &m, const Pytanie &pytanie, std::uint64_t &l_64,
                     std::uint64_t &m_64, std::vector<std::uint64_t> &dozwolone)
{
    std::uint64_t B = 0, od = 0;
    if (!pytanie.gesto || pytanie.wyrazy < GESTO_OD_WYRAZOW || pytanie.pierwszy_do > 0 ||
        (pytanie.cel == Cel::WSZYSTKIE && pytanie.wywolanie != nullptr) || !do_64_bitow(pytanie.granica, B) ||
        B == 0 || B > GRANICA_GESTA || !do_natywnej(l, l_64) || !do_natywnej(m, m_64) ||
        !do_natywnej(pytanie.od, od) || za_wiele_cyfr(Liczba(B), pytanie.limit_cyfr))
        return false;
    const std::vector<char> *u = pytanie.uzyteczne;
    for (std::uint64_t d = std::max<std::uint64_t>(od, 1); d <= B; ++d)
        if (!(pytanie.nieparzyste && d % 2 == 0) && (u == nullptr || (d < u->size() && (*u)[d] != 0)))
            dozwolone.push_back(d);
    return true;
}

} // namespace

bool gesta(const Liczba &l, const Liczba &m, const Pytanie &pytanie)
{
    std::uint64_t l_64 = 0, m_64 = 0;
    std::vector<std::uint64_t> dozwolone;
    return gesto_dozwolone(l, m, pytanie, l_64, m_64, dozwolone);
}

// The digits of the walk without a bound: within 128 bits.
constexpr std::size_t CYFRY_ISTNIENIA = 38;

SzukanieIstnienia::SzukanieIstnienia(const Liczba &l, const Liczba &m, const Pytanie &pytanie) : l_(l), m_(m)
{
    pytanie_.wyrazy = pytanie.wyrazy;
    pytanie_.nieparzyste = pytanie.nieparzyste;
    pytanie_.od = pytanie.od;
    // Past 128 bits the factors of the last pairs can take far longer than
    // a round; a question that needs such numbers is left to the passes.
    pytanie_.limit_cyfr = std::min(pytanie.limit_cyfr, CYFRY_ISTNIENIA);
    pytanie_.zegar = pytanie.zegar;
    pytanie_.do_pierwszego = true;
    pytanie_.cel = Cel::NAJWIEKSZY;
    // The largest native bound, or 10^limit - 1 below it.
    Liczba najwiekszy = 1;
    for (std::size_t i = 0; i < pytanie_.limit_cyfr && najwiekszy < GRANICA_NATYWNA; ++i)
        najwiekszy *= 10;
    pytanie_.granica = std::min(najwiekszy, Liczba(GRANICA_NATYWNA)) - 1;
    kawalki_.push_back(cale_drzewo(l, m, pytanie_));
}

SzukanieIstnienia::~SzukanieIstnienia() = default;

// A piece the round's end cuts short gives way to what is left of it: the
// node the walk had got to, then the rest of each level above it. The next
// round goes on from there, walking again only that node.
Istnienie SzukanieIstnienia::runda(Termin termin)
{
    for (;;) {
        for (; nastepny_ < kawalki_.size(); ++nastepny_) {
            const Poddrzewo &p = kawalki_[nastepny_];
            Przejscie wynik;
            if (!przejdz_do(p.a, p.b, pytanie_poddrzewa(pytanie_, p), wynik, termin) || wynik.czas) {
                std::vector<Poddrzewo> czesci;
                if (!wynik.czas && !wynik.przerwane_na.empty()) {
                    reszta_poddrzewa(p, wynik.przerwane_na, czesci);
                    const auto tutaj = kawalki_.begin() + static_cast<std::ptrdiff_t>(nastepny_);
                    kawalki_.insert(kawalki_.erase(tutaj), std::make_move_iterator(czesci.begin()),
                                    std::make_move_iterator(czesci.end()));
                }
                return Istnienie::NIE_WIADOMO;
            }
            if (wynik.ile > 0 || !wynik.najlepsze.empty()) {
                znalezione_ = p.poczatek;
                znalezione_.insert(znalezione_.end(), wynik.najlepsze.begin(), wynik.najlepsze.end());
                return Istnienie::JEST;
            }
            // A later piece may still have one; none is then no proof.
            poza_limitem_ = poza_limitem_ || wynik.poza_limitem;
            przyciete_ = przyciete_ || wynik.przyciete;
        }
        if (!przyciete_ || pytanie_.granica == 0)
            break;
        // The bound cut a branch: the walk without one, from the start.
        pytanie_.cel = Cel::WSZYSTKIE;
        pytanie_.granica = 0;
        kawalki_.assign(1, cale_drzewo(l_, m_, pytanie_));
        nastepny_ = 0;
    }
    return poza_limitem_ ? Istnienie::NIE_WIADOMO : Istnienie::NIE_MA;
}

// The plain walk of an objective NAJWIEKSZY in rounds, each going on from
// the node the last one ended in (as SzukanieIstnienia), with the best
// found so far as the bound of the pieces after it.
class NajwiekszyWRundach {
public:
    NajwiekszyWRundach(const Liczba &l, const Liczba &m, const Pytanie &pytanie) : pytanie_(pytanie)
    {
        kawalki_.push_back(cale_drzewo(l, m, pytanie));
    }

    // True once the walk is done or out of budget; `wynik` is then all of it.
    bool runda(Termin termin, Przejscie &wynik)
    {
        for (; nastepny_ < kawalki_.size(); ++nastepny_) {
            const Poddrzewo &p = kawalki_[nastepny_];
            Pytanie pytanie = pytanie_poddrzewa(pytanie_, p);
            if (!razem_.najlepsze.empty())
                pytanie.granica = razem_.najlepsze.back();
            Przejscie w;
            const bool cale = przejdz_do(p.a, p.b, pytanie, w, termin);
            dolacz_poddrzewo(p, w, razem_);  // what a piece cut short found is found all the same
            if (w.czas) {
                wynik = razem_;
                return true;
            }
            if (!cale) {
                std::vector<Poddrzewo> czesci;
                reszta_poddrzewa(p, w.przerwane_na, czesci);
                const auto tutaj = kawalki_.begin() + static_cast<std::ptrdiff_t>(nastepny_);
                kawalki_.insert(kawalki_.erase(tutaj), std::make_move_iterator(czesci.begin()),
                                std::make_move_iterator(czesci.end()));
                return false;
            }
        }
        wynik = razem_;
        return true;
    }

private:
    const Pytanie &pytanie_;
    std::vector<Poddrzewo> kawalki_;  // the walk's pieces, in its order
    std::size_t nastepny_ = 0;        // the first piece not yet walked whole
    Przejscie razem_;
};

// A dense question goes to both walks by turns, each round twice as long
// as the one before, until one of them is done: the plain walk
// ends at once where no K terms can reach the target, or where a few large
// denominators from divisors make up the rest, and only it tells whether
// the bound cut anything; the dense walk ends where many small
// denominators do. The dense walk keeps what it has worked out; so does
// the plain one with the objective NAJWIEKSZY, going on from its node (with
// a sum it starts over each round): the two together take about twice
// what the quicker one alone would (25 terms from 13 within 592: 0.7 s,
// against 1.4 s with the plain walk starting over, 0.4 s alone). A count
// goes to the dense walk alone.
void przejdz(const Liczba &l, const Liczba &m, const Pytanie &pytanie, Przejscie &wynik)
{
    std::uint64_t l_64 = 0, m_64 = 0;
    std::vector<std::uint64_t> dozwolone;
    if (gesto_dozwolone(l, m, pytanie, l_64, m_64, dozwolone)) {
        PrzejscieGeste geste(l_64, m_64, pytanie, std::move(dozwolone));
        // A count needs nothing the plain walk alone tells.
        if (pytanie.cel == Cel::WSZYSTKIE && geste.przejdz(Termin(), wynik))
            return;
        const bool wznawiany = pytanie.cel == Cel::NAJWIEKSZY;
        NajwiekszyWRundach zwykly(l, m, pytanie);
        for (auto runda = RUNDA; geste.stosuje_sie(); runda *= WZROST_RUNDY) {
            const bool koniec = wznawiany ? zwykly.runda(Termin(runda), wynik)
                                          : przejdz_do(l, m, pytanie, wynik, Termin(runda)) || wynik.czas;
            if (koniec || geste.przejdz(Termin(runda), wynik))
                return;
        }
        if (wznawiany) {
            zwykly.runda(Termin(), wynik);
            return;
        }
    }
    przejdz_do(l, m, pytanie, wynik, Termin());
}
