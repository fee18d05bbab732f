// The last two terms of an expansion come at once: 1/x + 1/y = a/b with
// x < y holds exactly when t = a x - b divides b^2 (then a y - b = b^2 / t),
// and x < y means x < 2b/a. Few candidates for x are tried one by one;
// past them b is factored and only the divisors of b^2 in the window are
// visited. For an objective the best pair is the largest t that serves:
// it gives the smallest y and the smallest x + y = (t + b^2/t + 2b)/a alike.
#include <algorithm>
#include <numeric>
#include <queue>

#include "arithmetic/metody_wspolne.h"
#include "search/spacer.h"

namespace spacer {

namespace {

// Listing or counting: beyond this many candidates for x, factoring b costs
// less than trying them. Looking for the best pair, which usually turns up
// among the first few tried, the factors pay off sooner.
constexpr std::uint64_t NAJWIECEJ_PROB_X = 2048;
constexpr std::uint64_t NAJWIECEJ_PROB_X_NAJLEPSZEJ = 256;

// One x whose t = a x - b divides b^2 (`kwadrat`), in unbounded integers.
void para_duza(Spacer &s, const Liczba &a, const Liczba &b, const Liczba &x, const Liczba &t, const Liczba &kwadrat)
{
    const Liczba y = (kwadrat / t + b) / a;
    if (!dozwolony(s, y) || za_duzy(s, y) || !para_uzyteczna(s, x, y))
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
    PrzerwanieSpaceru przerwanie(s);
    if (!rozloz_na_czynniki(b, s.czynniki_duze, &przerwanie))
        return;  // out of time, or the walk ends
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
        if (reszta == 0 && dozwolony(s, x_t))
            para_duza(s, a, b, x_t, n.t, kwadrat);
        if (++n.j < v.size()) {
            n.t = u[n.i] * v[n.j];
            if (n.t <= do_)
                kolejka.push(std::move(n));
        }
    }
}

// Every pair, x from `x` to `x_do` (both of the right parity), in

} // namespace

// unbounded integers.
void wszystkie_pary_duze(Spacer &s, const Liczba &a, const Liczba &b, Liczba x, const Liczba &x_do)
{
    const std::uint64_t krok = s.ogr.odstep();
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

namespace {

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
    const bool filtry = !s.caly_zakres || s.pytanie.uzyteczne != nullptr;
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
                if (!para_uzyteczna(s, x, y))
                    continue;
            }
            najlepszy = t;
            break;
        }
    }
    return najlepszy != 0;
}


} // namespace

// The best pair, x in [x_od, x_do]: the largest t that serves.
void najlepsza_para_duza(Spacer &s, const Liczba &a, const Liczba &b, const Liczba &x_od, const Liczba &x_do)
{
    const std::uint64_t krok = s.ogr.odstep();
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
            if (!para_uzyteczna(s, x, y))
                continue;
            znalezione(s, x, y);
            return;
        }
        return;
    }
    PrzerwanieSpaceru przerwanie(s);
    if (!rozloz_na_czynniki(b, s.czynniki_duze, &przerwanie))
        return;  // out of time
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
        if (!para_uzyteczna(s, x, y))
            continue;
        znalezione(s, x, y);
        return;
    }
}

namespace {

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
    return s.listuje || s.szuka || !s.caly_zakres || s.pytanie.uzyteczne != nullptr ||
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
    if (!dozwolony(s, y))
        return;
    if (y > s.najwiekszy_128)
        return poza_limitem(s);
    if (!para_uzyteczna(s, x, y))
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
        if (!dozwolony(s, x_t))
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


} // namespace

// Every pair, natively: x from `x` to `x_do`; t = a x - b.
void wszystkie_pary_64(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t x, std::uint64_t x_do)
{
    const std::uint64_t krok = s.ogr.odstep();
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

namespace {

// halves (polowy_dzielnikow): for each t1 the largest t2 of its residue
// within the window, and below it while x or y fails a filter.
std::uint64_t najwiekszy_dzielnik_kwadratu_64(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t od,
                                              std::uint64_t do_)
{
    polowy_dzielnikow(s, a, b, do_);
    const bool filtry = !s.caly_zakres || s.pytanie.uzyteczne != nullptr;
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
                if (!para_uzyteczna(s, x, y))
                    continue;
            }
            najlepszy = t;
            break;
        }
    }
    return najlepszy;
}


} // namespace

// The best pair, natively, x in [x_od, x_do]: the largest t that serves.
// The walk of an objective always has a bound B.
void najlepsza_para_64(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t x_od, std::uint64_t x_do)
{
    const std::uint64_t krok = s.ogr.odstep();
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
            if (!para_uzyteczna(s, x, y))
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

} // namespace spacer
