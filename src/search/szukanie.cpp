#include "search/szukanie.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

#include "arithmetic/calkowite.h"
#include "arithmetic/czynniki.h"
#include "search/filtr_modularny.h"
#include "arithmetic/metody_lista.h"
#include "arithmetic/metody_wspolne.h"
#include "search/przejscie.h"
#include "arithmetic/rozklad_dokladny.h"
#include "search/szukanie_w_watkach.h"

// One pass is the walk (przejscie.h) with every denominator at most B and
// the objective NAJWIEKSZY, or SUMA for least-sum's passes, which bound the
// sum too. Passes of FILTR_OD_WYRAZOW terms or more with B up to
// GRANICA_FILTRA go behind the modular filter.

Liczba najwiekszy_mianownik(std::size_t limit_cyfr)
{
    return boost::multiprecision::pow(Liczba(10), static_cast<unsigned>(limit_cyfr)) - 1;
}

namespace {

// Passes of fewer terms go without the filter: it costs about B^2 / log B
// steps, and their walk is quicker than that (the shortest expansions of
// the 2455 fractions below 1 with denominators up to 89 take 0.1 s so and
// 2.3 s with it, nearly all in the filters of the rest after a split).
constexpr std::size_t FILTR_OD_WYRAZOW = 6;

// ---- a large prime of the denominator ----
//
// When p^v exactly divides m and p^(v+1) > B, the denominators up to B that
// q = p^v divides are the q j of the modular filter, j <= B/q; the set J
// of those used must satisfy sum 1/j = r (mod p), and the other terms are
// an expansion of l/m - sum 1/(q j) on denominators q does not divide (the
// multiples of a lower power of p stay free for them). With few such sets
// every J is tried and the rest searched on its own: the walk
// by increasing denominators would try every small first term before
// learning that no set of multiples of p closes the sum (31/311 waits for
// 311, 1244, 1866, 2799 and 3110 with 1/12 + 1/90 before them). With K
// terms only the sets of at most K multiples count, and near 1 fewer
// (najwiecej_krotnosci): 732/733 within 26387 has 36 multiples, and its
// 8 terms take at most 4 of them.

// Sets of multiples walked through, at most, to list those that qualify;
// the inverses modulo p kept ahead, at most.
constexpr std::uint64_t NAJWIECEJ_ZBIOROW = std::uint64_t{1} << 26;
constexpr std::uint64_t NAJWIECEJ_ODWROTNYCH = std::uint64_t{1} << 20;
// Sets that qualify, each a search of its own, at most (about one in p).
constexpr std::uint64_t NAJWIECEJ_RESZT = 1024;
// Nodes of the walk through the sets per tick of the budget's clock.
constexpr long ZBIORY_NA_TIK = 4096;

struct DuzaPierwsza {
    std::uint64_t p = 0, q = 0, r = 0;
    std::size_t najwiecej = 0;  // multiples in one set, at most
};

// How many sets of fewer than k of J elements there are, or more than
// `limit`: the last element of a set comes from the residue it needs, the
// others are walked through.
std::uint64_t zbiorow(std::uint64_t J, std::size_t k, std::uint64_t limit)
{
    std::uint64_t suma = 0;
    Liczba128 c = 1;  // C(J, i), below 2^27 * 2^64
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(J + 1, k); ++i) {
        if (c > limit - suma)
            return limit + 1;
        suma += static_cast<std::uint64_t>(c);
        c = c * (J - i) / (i + 1);
    }
    return suma;
}

// H_k = 1 + 1/2 + ... + 1/k from above, as l/m: exactly for small k, else
// 1 + ceil(log2 k), as each run 1/(2^i + 1) + ... + 1/2^(i+1) is at most 1.
constexpr std::size_t HARMONICZNE_DOKLADNIE = 20;

void harmoniczna_z_gory(std::size_t k, Liczba &l, Liczba &m)
{
    l = 0;
    m = 1;
    if (k > HARMONICZNE_DOKLADNIE) {
        l = 1 + (64 - __builtin_clzll(static_cast<unsigned long long>(k - 1)));
        return;
    }
    for (std::size_t i = 1; i <= k; ++i) {
        l = l * i + m;
        m *= i;
    }
}

// The most multiples of q one set may have, of K terms in all. A sum of t
// unit fractions below 1 is at most 1 - 1/(s_1 ... s_t), s the Sylvester
// numbers 2, 3, 7, 43, ... (Curtiss, 1922). So when l/m < 1, a set of k
// multiples leaves a rest l/m - sum 1/(q j) within 1 - l/m + H_k / q of 1
// (H_k the k-th harmonic number, the most k reciprocals 1/j add up to),
// and once that is below 1/(s_1 ... s_t), t = K - k terms cannot close it.
// Fractions near 1 then take only a few multiples: 27538/27539 in 8 terms
// at most 3 of 27539.
std::size_t najwiecej_krotnosci(const Liczba &l, const Liczba &m, std::uint64_t q, std::size_t K)
{
    if (l >= m)
        return K;
    // Once s_1 ... s_t reaches m, the rest is more than 1/m from 1 whatever
    // k: only the last few k can be ruled out (s_t has 2^(t-1) digits or so).
    Liczba iloczyn = 1, s = 2, h_l, h_m;
    std::size_t t = 0;
    for (; t < K && iloczyn < m; ++t) {
        // 1 - l/m + H_k / q < 1 / (s_1 ... s_t) with k = K - t: not k multiples
        harmoniczna_z_gory(K - t, h_l, h_m);
        if (iloczyn * ((m - l) * h_m * q + h_l * m) >= m * h_m * q)
            return K - t;
        iloczyn *= s;
        s = s * s - s + 1;
    }
    return K - t;
}

enum class Pierwsza {
    ZADNA,
    JEST,     // `DuzaPierwsza` splits the search
    ZA_DUZA,  // p^v > B: no denominator within B cancels it, no expansion
};

// The prime of m with the fewest sets of multiples to walk through, when
// one has at most NAJWIECEJ_ZBIOROW of them.
Pierwsza duza_pierwsza(const Liczba &l, const Liczba &m, std::uint64_t B, std::size_t wyrazy, DuzaPierwsza &wynik)
{
    std::uint64_t m_64 = 0;
    if (!do_64_bitow(m, m_64))
        return Pierwsza::ZADNA;
    std::vector<Czynnik64> czynniki;
    rozloz_na_czynniki_64(m_64, czynniki);
    std::uint64_t najmniej = NAJWIECEJ_ZBIOROW + 1;
    for (const Czynnik64 &c : czynniki) {
        std::uint64_t q = 1;
        for (unsigned e = 0; e < c.wykladnik && q <= B; ++e)
            q = q > B / c.p ? B + 1 : q * c.p;
        if (q > B)
            return Pierwsza::ZA_DUZA;
        if (q <= B / c.p)  // p^(v+1) within B
            continue;
        const std::size_t najwiecej = najwiecej_krotnosci(l, m, q, wyrazy);
        const std::uint64_t ile = zbiorow(B / q, najwiecej, NAJWIECEJ_ZBIOROW);
        const std::uint64_t reszt = zbiorow(B / q, najwiecej + 1, NAJWIECEJ_ZBIOROW * 64) / c.p;
        if (ile >= najmniej || reszt > NAJWIECEJ_RESZT)
            continue;
        najmniej = ile;
        wynik.p = c.p;
        wynik.q = q;
        wynik.najwiecej = najwiecej;
        wynik.r = (l % c.p).convert_to<std::uint64_t>() * odwrotnosc_modulo_64(m_64 / q % c.p, c.p) % c.p;
    }
    return najmniej <= NAJWIECEJ_ZBIOROW ? Pierwsza::JEST : Pierwsza::ZADNA;
}

WynikPrzebiegu przebieg_z(const Liczba &l, const Liczba &m, const Przebieg &pytanie, Zegar &zegar,
                          std::vector<Liczba> &najlepsze);

// A pass that cut `ile` branches (at least one) and found nothing.
WynikPrzebiegu przyciety(const Przebieg &p, std::uint64_t ile)
{
    if (p.ciecia != nullptr)
        *p.ciecia += ile > 0 ? ile : 1;
    return WynikPrzebiegu::BRAK_W_GRANICY;
}

// Every admissible J, the rest searched without multiples of q. The sets
// are those of at most `najwiecej` of 1 .. J with sum 1/j = r (mod p), by
// their largest element: a set whose largest multiple is past the best
// found cannot better it, nor can any set after it. The elements are
// chosen from the largest down; as J < p, the last one is the only j with
// the residue the set still needs.
class PrzezDuzaPierwsza {
public:
    PrzezDuzaPierwsza(const Liczba &l, const Liczba &m, const Przebieg &pytanie, const DuzaPierwsza &d, Zegar &zegar,
                      std::vector<Liczba> &najlepsze)
        : l_(l), m_(m), pytanie_(pytanie), d_(d), zegar_(zegar), najlepsze_(najlepsze), reszty_(pytanie)
    {
        // Only the multiples of q are settled by the choice of J; those of p
        // alone (when q is a higher power) stay free for the rest.
        reszty_.ograniczenia.wyklucz_wielokrotnosci(d.q);
        reszty_.rozdziel = true;
    }

    WynikPrzebiegu przejdz()
    {
        const std::uint64_t J = pytanie_.granica.convert_to<std::uint64_t>() / d_.q;
        odwrotne_.assign(std::min(J, NAJWIECEJ_ODWROTNYCH) + 1, 0);
        for (std::uint64_t j = 1; j < odwrotne_.size(); ++j)
            odwrotne_[j] = odwrotnosc_modulo_64(j, d_.p);  // j <= B/q < p
        zbior_.clear();
        if (d_.najwiecej == 1)
            ostatni(0, J + 1);
        for (std::uint64_t j = 1; j <= J && d_.najwiecej > 1 && d_.q * j <= reszty_.granica && !koniec_; ++j) {
            zbior_.assign(1, j);
            dalej(odwrotna(j));
        }
        if (zegar_.koniec())
            return WynikPrzebiegu::CZAS;
        // Sets with a larger j would need a larger bound.
        return najlepsze_.empty() ? WynikPrzebiegu::BRAK_W_GRANICY : WynikPrzebiegu::ZNALEZIONE;
    }

private:
    std::uint64_t odwrotna(std::uint64_t j) const
    {
        return j < odwrotne_.size() ? odwrotne_[j] : odwrotnosc_modulo_64(j, d_.p);
    }

    void dalej(std::uint64_t suma)
    {
        if (suma == d_.r)
            sprobuj();
        if (zbior_.size() == d_.najwiecej || koniec_)
            return;
        const std::uint64_t ponizej = zbior_.back();
        if (zbior_.size() + 1 == d_.najwiecej)
            return ostatni(suma, ponizej);
        // Up to 2^26 sets may come between two that qualify, each cheaper
        // than a look at the clock: the budget counts nodes above the last
        // level, several thousand to one of its ticks.
        if (--do_zegara_ <= 0) {
            do_zegara_ = ZBIORY_NA_TIK;
            if (zegar_.tik()) {
                koniec_ = true;
                return;
            }
        }
        for (std::uint64_t j = 1; j < ponizej && !koniec_; ++j) {
            zbior_.push_back(j);
            dalej((suma + odwrotna(j)) % d_.p);
            zbior_.pop_back();
        }
    }

    // The one j below `ponizej` that closes the residue, if any.
    void ostatni(std::uint64_t suma, std::uint64_t ponizej)
    {
        const std::uint64_t brak = (d_.r + d_.p - suma) % d_.p;  // 1/j for the last j
        const std::uint64_t j = brak == 0 ? 0 : odwrotnosc_modulo_64(brak, d_.p);
        if (j < 1 || j >= ponizej)
            return;
        zbior_.push_back(j);
        sprobuj();
        zbior_.pop_back();
    }

    // The set in `zbior_` (decreasing) and the best rest for it.
    void sprobuj()
    {
        if (zegar_.tik() || d_.q * zbior_.front() > reszty_.granica) {
            koniec_ = true;  // so is every set after it
            return;
        }
        const std::size_t ile = zbior_.size(), wyrazy = pytanie_.wyrazy;
        if (ile > wyrazy)
            return;
        kandydat_.clear();
        a_ = l_;
        b_ = m_;
        for (std::uint64_t j : zbior_) {
            kandydat_.emplace_back(d_.q * j);
            a_ = a_ * kandydat_.back() - b_;
            b_ *= kandydat_.back();
        }
        if (a_ < 0 || !std::all_of(kandydat_.begin(), kandydat_.end(), [this](const Liczba &d) {
                return pytanie_.ograniczenia.dozwolony(d);
            }))
            return;
        if (a_ != 0) {
            if (ile == wyrazy)
                return;
            g_ = gcd(a_, b_);
            a_ /= g_;
            b_ /= g_;
            reszty_.wyrazy = wyrazy - ile;
            if (przebieg_z(a_, b_, reszty_, zegar_, reszta_) == WynikPrzebiegu::CZAS) {
                koniec_ = true;
                return;
            }
            if (reszta_.empty())
                return;
            kandydat_.insert(kandydat_.end(), reszta_.begin(), reszta_.end());
        } else if (ile != wyrazy) {
            return;
        }
        std::sort(kandydat_.begin(), kandydat_.end());
        if (najlepsze_.empty() || lepsze(kandydat_, najlepsze_)) {
            najlepsze_ = kandydat_;
            reszty_.granica = najlepsze_.back();
        }
    }

    const Liczba &l_, &m_;
    const Przebieg &pytanie_;
    const DuzaPierwsza &d_;
    Zegar &zegar_;
    std::vector<Liczba> &najlepsze_;
    Przebieg reszty_;
    std::vector<std::uint64_t> odwrotne_;  // 1/j mod p, by j
    std::vector<std::uint64_t> zbior_;     // the set, decreasing
    bool koniec_ = false;
    long do_zegara_ = ZBIORY_NA_TIK;
    Liczba a_, b_, g_;
    std::vector<Liczba> reszta_, kandydat_;
};

WynikPrzebiegu przebieg_z(const Liczba &l, const Liczba &m, const Przebieg &p, Zegar &zegar,
                          std::vector<Liczba> &najlepsze)
{
    najlepsze.clear();
    if (p.wyrazy == 0)
        return WynikPrzebiegu::BRAK;
    Pytanie pytanie;
    pytanie.cel = p.suma > 0 ? Cel::SUMA : Cel::NAJWIEKSZY;
    pytanie.wyrazy = p.wyrazy;
    pytanie.ograniczenia = p.ograniczenia;
    pytanie.granica = p.granica;
    pytanie.suma = p.suma;
    pytanie.limit_cyfr = SIZE_MAX;  // the bound is within the limit
    pytanie.zegar = &zegar;
    std::vector<char> uzyteczne;
    std::uint64_t granica_64 = 0;
    const bool w_granicy = do_64_bitow(p.granica, granica_64);
    if (w_granicy && granica_64 <= GRANICA_FILTRA && p.wyrazy >= FILTR_OD_WYRAZOW) {
        uzyteczne = filtr_modularny(l, m, granica_64, p.ograniczenia);
        bool jest = false;
        for (std::uint64_t d = 1; d <= granica_64 && !jest; ++d)
            jest = uzyteczne[d] != 0 && p.ograniczenia.dozwolony(d);
        if (!jest)
            return przyciety(p, 1);
        pytanie.uzyteczne = &uzyteczne;
    }
    DuzaPierwsza d;
    if (w_granicy && p.rozdziel && p.suma == 0) {
        switch (duza_pierwsza(l, m, granica_64, p.wyrazy, d)) {
        case Pierwsza::ZA_DUZA:
            return przyciety(p, 1);
        case Pierwsza::JEST:
            if (p.ograniczenia.miejsce_na_wykluczenie()) {
                // Its passes add their own cuts; the sets past the bound are one more.
                const WynikPrzebiegu w = PrzezDuzaPierwsza(l, m, p, d, zegar, najlepsze).przejdz();
                return w == WynikPrzebiegu::BRAK_W_GRANICY ? przyciety(p, 1) : w;
            }
            break;
        case Pierwsza::ZADNA:
            break;
        }
    }
    Przejscie wynik;
    przejdz_w_watkach(l, m, pytanie, p.watki, wynik);
    najlepsze = std::move(wynik.najlepsze);
    if (wynik.czas || zegar.koniec())
        return WynikPrzebiegu::CZAS;
    if (!najlepsze.empty())
        return WynikPrzebiegu::ZNALEZIONE;
    return wynik.przyciete ? przyciety(p, wynik.ciecia) : WynikPrzebiegu::BRAK;
}

} // namespace

WynikPrzebiegu przebieg(const Liczba &l, const Liczba &m, const Przebieg &pytanie, Zegar &zegar,
                        std::vector<Liczba> &najlepsze)
{
    return przebieg_z(l, m, pytanie, zegar, najlepsze);
}

namespace {

// The bound on the largest denominator grows at least this many times
// between passes, at most the other; with the number of terms fixed, by
// this part of itself.
constexpr double WZROST_GRANICY = 4;
constexpr double NAJWIEKSZY_WZROST_GRANICY = 1024;
constexpr unsigned CZESC_WZROSTU_GESTEGO = 4;
// Each pass aims at this many times the time of the one before; passes
// quicker than the other say too little of how the time grows.
constexpr double WZROST_CZASU = 4;
constexpr double NAJKROTSZY_PRZEBIEG = 0.01;

// How many times the bound grows after a pass of `czas` seconds with bound
// `granica` cut something, the one before having taken `przedtem` with
// `poprzednia`. A pass's time grows far slower than its bound, as most
// branches end on the cuts near the leaves whatever the bound (25 terms
// from 13: 0.9, 1.8, 3.3 and 5.0 s for bounds 2368 to 151552, each four
// times the last; 5.2 s for any bound from the answer, 153387, to 4e7):
// fourfold growth walks the same prefixes again many times over. Taking
// the time as c B^e, e from the last two passes, the next bound is the one
// expected to take WZROST_CZASU times the last pass.
double wzrost_granicy(double przedtem, double czas, const Liczba &poprzednia, const Liczba &granica)
{
    if (przedtem < NAJKROTSZY_PRZEBIEG || czas < NAJKROTSZY_PRZEBIEG || poprzednia <= 0)
        return WZROST_GRANICY;
    if (czas <= przedtem)
        return NAJWIEKSZY_WZROST_GRANICY;
    const double wykladnik = std::log(czas / przedtem) / std::log((granica / poprzednia).convert_to<double>());
    const double wzrost = std::pow(WZROST_CZASU, 1 / wykladnik);
    return std::clamp(wzrost, WZROST_GRANICY, NAJWIEKSZY_WZROST_GRANICY);
}

// The bound `razy` times `granica`, but the largest native bound gets a
// pass of its own: past it the walk is many times slower, and where
// nothing it cuts, that pass is the proof (24 terms from 13 within 2^62:
// 2.2 s; the next bound, 3.6e19, took 15 s).
Liczba nastepna_granica(const Liczba &granica, double razy)
{
    // In whole parts of 1/1024, which the growth is far above.
    constexpr unsigned CZESCI = 1024;
    Liczba nastepna = granica * static_cast<unsigned>(razy * CZESCI) / CZESCI;
    const Liczba natywna = GRANICA_NATYWNA - 1;
    if (granica < natywna && nastepna > natywna)
        nastepna = natywna;
    return nastepna;
}

} // namespace

bool z_warunkami(const Granice &granice)
{
    return granice.wyrazy > 0 || granice.ograniczenia.zawezone();
}

bool rozwiniecie_zapasowe(const Liczba &l, const Liczba &m, const Granice &granice, std::vector<Liczba> &mianowniki)
{
    mianowniki.clear();
    // The greedy expansion knows nothing of the constraints, nor of
    // fractions of 1 or more.
    if (z_warunkami(granice) || l >= m)
        return false;
    if (l == 1) {  // a unit fraction is its own best expansion
        if (!granice.ograniczenia.dozwolony(m))
            return false;
        mianowniki.push_back(m);
        return true;
    }
    if (granice.ograniczenia.tylko_nieparzyste()) {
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

// The shortest round of the walk without a bound beside the passes.
constexpr std::chrono::steady_clock::duration NAJKROTSZA_RUNDA_ISTNIENIA = std::chrono::milliseconds(1);

WynikNajkrotszego szukaj_najkrotszego(const Liczba &l, const Liczba &m, const Granice &granice, Zegar &zegar,
                                      std::vector<Liczba> &najlepsze, CiecieLimitu *zapis_limitu)
{
    najlepsze.clear();
    CiecieLimitu bez_zapisu;
    CiecieLimitu &ciecie_limitu = zapis_limitu != nullptr ? *zapis_limitu : bez_zapisu;
    const Ograniczenia &ograniczenia = granice.ograniczenia;
    if (ograniczenia.wykluczaja(l, m, granice.wyrazy))
        return WynikNajkrotszego::BRAK;
    // The largest denominator the digit limit allows is 10^limit - 1; it is
    // compared by digit counts, and built only when a bound reaches it (a
    // limit of a billion digits must not cost a billion-digit number).
    const std::size_t limit = granice.limit_cyfr;
    const Liczba od = ograniczenia.od();
    const Liczba do_ = ograniczenia.najwiekszy();  // 0: none but the digit limit
    Przebieg pytanie;
    pytanie.ograniczenia = ograniczenia;
    pytanie.watki = granice.watki;
    pytanie.rozdziel = true;
    const std::size_t pierwsze = granice.wyrazy > 0 ? granice.wyrazy : 1;
    const std::size_t ostatnie = granice.wyrazy > 0 ? granice.wyrazy : granice.limit_wyrazow;
    for (std::size_t wyrazy = pierwsze; wyrazy <= ostatnie; ++wyrazy) {
        // K terms no larger than the limit add up to at least K / limit,
        // and so do more terms.
        const Liczba m_wyrazy = m * wyrazy;
        if (do_ > 0 ? l * do_ < m_wyrazy : za_wiele_cyfr(m_wyrazy, limit) && l * najwiekszy_mianownik(limit) < m_wyrazy) {
            if (do_ == 0)  // this K and every larger one, cut whole
                ciecie_limitu.dodaj(1);
            break;
        }
        // Odd denominators alone: only K of the numerator's parity.
        if (granice.wyrazy == 0 && ograniczenia.parzystosc_wyklucza(l, m, wyrazy))
            continue;
        // K terms whose largest is y add up to at least K / y: none has a
        // largest below K m / l; nor below od + K - 1.
        Liczba granica, reszta;
        sufit_ilorazu(m_wyrazy, l, granica, reszta);
        granica = std::max({Liczba(2), granica, Liczba(od + wyrazy - 1)});
        pytanie.wyrazy = wyrazy;
        // Each bound cuts some branch, so passes alone prove no expansion
        // in this many terms only at a bound where nothing is cut, maybe
        // near the digit limit, each pass longer than the one before; the
        // walk for any expansion (SzukanieIstnienia) often proves it far
        // sooner. It gets rounds between the passes cut by their bound,
        // each twice the one before and each once the passes have taken as
        // long, until it says either way: at worst it doubles the time of
        // the passes, and where they are few and long (an expansion turns
        // up in a few), it takes little of it. When it finds an
        // expansion, no pass goes past that one's largest denominator.
        // What the passes at the digit limit cut (none below it counts:
        // the bound then grows on).
        std::uint64_t ciecia = 0;
        Pytanie bez_granicy;
        bez_granicy.wyrazy = wyrazy;
        bez_granicy.ograniczenia = ograniczenia;
        bez_granicy.limit_cyfr = limit;
        bez_granicy.zegar = &zegar;
        SzukanieIstnienia istnienie(l, m, bez_granicy);
        bool istnienie_znane = do_ > 0;  // a given bound ends the passes itself
        bool nie_ma = false;
        // An expansion the walk found: a pass with its largest denominator
        // as the bound finds the best. 0 while there is none.
        Liczba do_znalezionego = 0;
        std::chrono::steady_clock::duration przebiegi{}, runda = NAJKROTSZA_RUNDA_ISTNIENIA;
        double przedtem = 0;  // the time of the last pass, seconds
        Liczba poprzednia = 0;  // and its bound
        for (;;) {
            const bool na_limicie = do_ > 0 ? granica >= do_ : za_wiele_cyfr(granica + 1, limit);
            if (na_limicie)
                granica = do_ > 0 ? do_ : najwiekszy_mianownik(limit);
            if (do_znalezionego > 0 && granica > do_znalezionego)
                granica = do_znalezionego;
            pytanie.granica = granica;
            ciecia = 0;
            pytanie.ciecia = &ciecia;
            const auto poczatek = std::chrono::steady_clock::now();
            switch (przebieg(l, m, pytanie, zegar, najlepsze)) {
            case WynikPrzebiegu::ZNALEZIONE:
                return WynikNajkrotszego::UDOWODNIONE;
            case WynikPrzebiegu::CZAS:
                return WynikNajkrotszego::NIEUDOWODNIONE;
            case WynikPrzebiegu::BRAK:
                break;
            case WynikPrzebiegu::BRAK_W_GRANICY: {
                const auto czas = std::chrono::steady_clock::now() - poczatek;
                przebiegi += czas;
                if (!na_limicie && !istnienie_znane && przebiegi >= runda) {
                    const Termin termin(runda);
                    runda *= 2;
                    switch (istnienie.runda(termin)) {
                    case Istnienie::JEST:
                        istnienie_znane = true;
                        if (!istnienie.znalezione().empty())
                            do_znalezionego = istnienie.znalezione().back();
                        break;
                    case Istnienie::NIE_MA:
                        nie_ma = true;
                        break;
                    case Istnienie::NIE_WIADOMO:
                        if (zegar.koniec())
                            return WynikNajkrotszego::NIEUDOWODNIONE;
                        break;
                    }
                }
                if (!na_limicie && !nie_ma) {
                    const double sekundy = std::chrono::duration<double>(czas).count();
                    const Liczba ta = granica;
                    if (granice.wyrazy > 0) {
                        granica += std::max(Liczba(1), Liczba(granica / CZESC_WZROSTU_GESTEGO));
                    } else {
                        granica = nastepna_granica(ta, wzrost_granicy(przedtem, sekundy, poprzednia, ta));
                    }
                    przedtem = sekundy;
                    poprzednia = ta;
                    continue;
                }
                if (na_limicie && do_ == 0)
                    ciecie_limitu.dodaj(ciecia);
                break;
            }
            }
            break;
        }
    }
    return WynikNajkrotszego::BRAK;
}

namespace {

// Branches counted after "przycial": "1 galaz", "2 galezie", "5 galezi",
// "12 galezi", "22 galezie".
std::string przyciecie(const CiecieLimitu &limit)
{
    return "limit --max-digits przycial " + liczebnik(limit.galezie, "galaz", "galezie", "galezi") + " przeszukiwania";
}

} // namespace

std::string powod_bez_rozwiniecia(const Liczba &l, const Liczba &m, const Granice &granice,
                                  const CiecieLimitu &limit)
{
    const Ograniczenia &ograniczenia = granice.ograniczenia;
    if (std::string powod = ograniczenia.powod_wykluczenia(l, m, granice.wyrazy); !powod.empty())
        return powod;
    const bool nieparzyste = ograniczenia.tylko_nieparzyste();
    if (z_warunkami(granice)) {
        // Every pass of the search was exhaustive: this is a proof, for
        // denominators of any size unless the digit limit cut something.
        std::string warunki;
        if (granice.wyrazy > 0)
            warunki += " --terms=" + std::to_string(granice.wyrazy);
        warunki += ograniczenia.opcje_zakresu();
        std::string powod = std::string(nieparzyste ? "nie ma rozwiniecia na nieparzyste mianowniki" : "nie ma rozwiniecia") +
                            " przy" + warunki;
        // With a largest denominator the question is finite: the digit
        // limit, past it or not, took nothing.
        if (!limit.przyciete)
            return powod + (ograniczenia.najwiekszy() > 0 ? " (niezaleznie od limitu cyfr)"
                                                           : " (dla mianownikow dowolnej wielkosci)");
        return powod + " wsrod mianownikow do " + cyfr(granice.limit_cyfr) + " (" + przyciecie(limit) + ")";
    }
    const std::string brak = nieparzyste ? "brak rozwiniecia na nieparzyste mianowniki" : "brak rozwiniecia";
    if (!limit.przyciete)  // every length up to the term limit ruled out in full
        return brak + " na najwyzej " + wyrazy(granice.limit_wyrazow) +
               " (dla mianownikow dowolnej wielkosci); limit mozna podniesc opcja --max-terms";
    return brak + " w limicie " + cyfr(granice.limit_cyfr) + " i " + wyrazow(granice.limit_wyrazow) + " (" +
           przyciecie(limit) + "); limity mozna podniesc opcjami --max-digits i --max-terms";
}

std::string uwaga_limitu(const Granice &granice, const CiecieLimitu &limit)
{
    if (!limit.przyciete)
        return {};
    return "krotszego rozwiniecia nie ma wsrod mianownikow do " + cyfr(granice.limit_cyfr) + " (" +
           przyciecie(limit) + "); wiekszych nie sprawdzono";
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
