// The walker of przejscie.h: its state along one walk, and what every step
// shares (the budget, the progress, the checks of a denominator, what is
// done with an expansion found). The step (krok.cpp) and the last pair
// (ostatnia_para.cpp) work on it; przejscie.cpp sets it up.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "arithmetic/calkowite.h"
#include "arithmetic/czynniki.h"
#include "arithmetic/liczba.h"
#include "arithmetic/metody_wspolne.h"
#include "arithmetic/zegar.h"
#include "search/ograniczenia.h"
#include "search/pytanie.h"

namespace spacer {

// Denominators of the branch shown with the progress, walks between looks
// at the clock, and seconds between reports.
constexpr std::size_t POCZATEK_POSTEPU = 3;
constexpr long CO_ILE_ZEGAR = 4096;
constexpr double CO_ILE_POSTEP = 0.1;

struct Spacer {
    Spacer(const Pytanie &p, Przejscie &w)
        : pytanie(p), wynik(w), ogr(p.ograniczenia), caly_zakres(p.ograniczenia.caly_zakres()),
          skacze(p.ograniczenia.skacze())
    {
    }

    const Pytanie &pytanie;
    Przejscie &wynik;
    // Which denominators may be used; with every number of the range
    // allowed, none is looked at one by one.
    const Ograniczenia &ogr;
    const bool caly_zakres;
    // The candidates jump from one allowed number to the next, not by a step.
    const bool skacze;
    std::size_t wyrazy = 0;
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

    // With the filter: the denominators from `od` on that it keeps and the
    // constraints allow, with their sums, for the bounds of a dense walk.
    ListaDozwolonych lista;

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

void ustaw_granice(Spacer &s, const Liczba &granica);
// Takes the bound other threads have set, when lower than the walk's own.
void wspolna_granica(Spacer &s);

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
    // After a long step of the factoring: the budget now, the time another
    // process spent on it counted in.
    bool przerwac_teraz(double poza_watkiem) override
    {
        if (s_.przerwane)
            return true;
        if (s_.pytanie.zegar != nullptr && s_.pytanie.zegar->przerwac_teraz(poza_watkiem)) {
            s_.wynik.czas = true;
            s_.przerwane = true;
            return true;
        }
        return bez_czasu(s_);
    }

private:
    Spacer &s_;
};

// The walk would need a denominator past the digit limit: it stops, its
// count no longer the number of expansions.
inline void poza_limitem(Spacer &s)
{
    s.wynik.poza_limitem = true;
    s.przerwane = true;
}

inline bool za_duzy(Spacer &s, const Liczba &x)
{
    if (!za_wiele_cyfr(x, s.pytanie.limit_cyfr))
        return false;
    poza_limitem(s);
    return true;
}

// Whether the constraints allow d. A rejection is no cut: no bound would
// allow it.
template <typename T> inline bool dozwolony(const Spacer &s, const T &d)
{
    return s.caly_zakres || s.ogr.dozwolony(d);
}

// Whether the modular filter keeps d. It is worked out for the bound, so a
// removal is a cut by it.
inline bool w_filtrze(Spacer &s, std::uint64_t d)
{
    const std::vector<char> *u = s.pytanie.uzyteczne;
    if (u == nullptr || (d < u->size() && (*u)[d] != 0))
        return true;
    s.wynik.przyciete = true;
    ++s.wynik.ciecia;
    return false;
}

inline bool w_filtrze(Spacer &s, Liczba128 d)
{
    if (s.pytanie.uzyteczne == nullptr)
        return true;
    if (d <= UINT64_MAX)
        return w_filtrze(s, static_cast<std::uint64_t>(d));
    s.wynik.przyciete = true;
    ++s.wynik.ciecia;
    return false;
}

inline bool w_filtrze(Spacer &s, const Liczba &d)
{
    std::uint64_t d_64 = 0;
    if (s.pytanie.uzyteczne == nullptr)
        return true;
    if (do_64_bitow(d, d_64))
        return w_filtrze(s, d_64);
    s.wynik.przyciete = true;
    ++s.wynik.ciecia;
    return false;
}

// Whether d may be a term: allowed, and kept by the filter.
template <typename T> inline bool uzyteczny(Spacer &s, const T &d)
{
    return dozwolony(s, d) && w_filtrze(s, d);
}

// Whether x and y may be the last two terms: the constraints first, as a
// pair they reject is no cut, then the filter.
template <typename X, typename Y> inline bool para_uzyteczna(Spacer &s, const X &x, const Y &y)
{
    return dozwolony(s, x) && dozwolony(s, y) && w_filtrze(s, x) && w_filtrze(s, y);
}

inline void przytnij(Spacer &s)
{
    s.wynik.przyciete = true;
    ++s.wynik.ciecia;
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
// An expansion whose last two denominators are x and y (y alone for one
// term), the others on the path: counted and handed over, or kept when it
// is better than the best so far.
void znalezione(Spacer &s, const Liczba &x, const Liczba &y);

// The step: the walk from the remainder a/b with k terms left, the next
// denominator at least `od`; natively (a, b below GRANICA_NATYWNA, `suma`
// the denominators' sum so far) or in unbounded integers (krok.cpp).
void dalej_64(Spacer &s, std::uint64_t a, std::uint64_t b, std::size_t k, std::uint64_t od, Liczba128 suma);
void dalej_duze(Spacer &s, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &od);

// The last two terms, x in [x_od, x_do] (ostatnia_para.cpp): every pair, or
// the best one for an objective.
void wszystkie_pary_64(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t x, std::uint64_t x_do);
void najlepsza_para_64(Spacer &s, std::uint64_t a, std::uint64_t b, std::uint64_t x_od, std::uint64_t x_do);
void wszystkie_pary_duze(Spacer &s, const Liczba &a, const Liczba &b, Liczba x, const Liczba &x_do);
void najlepsza_para_duza(Spacer &s, const Liczba &a, const Liczba &b, const Liczba &x_od, const Liczba &x_do);

} // namespace spacer
