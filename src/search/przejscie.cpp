#include "search/przejscie.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "search/podzial.h"
#include "search/przejscie_geste.h"
#include "search/spacer.h"

// The rounds and the schedule of the walk: the walker set up for one
// question (krok.cpp walks it), the walk for any expansion in rounds that
// go on from where the last stopped, and the choice between the walk by
// increasing denominators and the dense walk.

namespace {

using spacer::Spacer;
using spacer::POCZATEK_POSTEPU;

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
    s.szuka = pytanie.cel != Cel::WSZYSTKIE;
    s.listuje = !s.szuka && pytanie.wywolanie != nullptr;
    s.sledzi = termin.jest();
    if (s.listuje || s.szuka || s.sledzi)
        s.sciezka.resize(s.wyrazy);
    const Liczba granica = granica_walki(pytanie);
    s.ograniczona = granica > 0;
    if (s.ograniczona)
        spacer::ustaw_granice(s, granica);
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
    // The walk's first denominator: its own start or the constraints' least.
    const Liczba od = std::max(pytanie.od, Liczba(pytanie.ograniczenia.od()));
    std::uint64_t l_64 = 0, m_64 = 0, od_64 = 0;
    const bool natywnie = (!s.ograniczona || s.granica_natywna) && do_natywnej(l, l_64) && do_natywnej(m, m_64) &&
                          do_natywnej(od, od_64);
    if (natywnie && pytanie.uzyteczne != nullptr && !pytanie.uzyteczne->empty())
        s.lista = pytanie.ograniczenia.lista(od_64, pytanie.uzyteczne->size() - 1, pytanie.uzyteczne);
    if (natywnie)
        spacer::dalej_64(s, l_64, m_64, s.wyrazy, od_64, 0);
    else
        spacer::dalej_duze(s, l, m, s.wyrazy, od);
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
        (pytanie.cel == Cel::WSZYSTKIE && pytanie.wywolanie != nullptr) || !do_64_bitow(granica_walki(pytanie), B) ||
        B == 0 || B > GRANICA_GESTA || !do_natywnej(l, l_64) || !do_natywnej(m, m_64) ||
        !do_natywnej(std::max(pytanie.od, Liczba(pytanie.ograniczenia.od())), od) ||
        za_wiele_cyfr(Liczba(B), pytanie.limit_cyfr))
        return false;
    dozwolone = pytanie.ograniczenia.lista(od, B, pytanie.uzyteczne).dozwolone;
    return true;
}

} // namespace

Liczba granica_walki(const Pytanie &pytanie)
{
    const Liczba najwiekszy = pytanie.ograniczenia.najwiekszy();
    if (najwiekszy == 0 || (pytanie.granica > 0 && pytanie.granica < najwiekszy))
        return pytanie.granica;
    return najwiekszy;
}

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
    pytanie_.ograniczenia = pytanie.ograniczenia;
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
