#include "search/wyliczanie.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <iterator>
#include <mutex>
#include <numeric>
#include <random>
#include <thread>

#include "arithmetic/czynniki.h"
#include "search/filtr_modularny.h"
#include "search/podzial.h"
#include "search/przejscie.h"
#include "arithmetic/zegar.h"

// The enumeration is the walk with no objective: every expansion in order.
// A bound on the denominators within the modular filter's reach brings the
// filter too: it removes only denominators no expansion within the bound
// can have.
//
// On several threads, or as one part of many, the walk is cut into
// subtrees (podzial.h). The threads take them in order as they free up;
// the calling thread hands over each subtree's expansions once those of
// every subtree before it are handed over, so that the list is the same
// as from one walk, and the count is their sum.

namespace {

// Subtrees per part of --part: many, so that the parts' work evens out;
// but no more in all than so many, however many the parts (some are then
// empty).
constexpr std::size_t PODDRZEW_NA_CZESC = 64;
constexpr std::size_t NAJWIECEJ_PODDRZEW = std::size_t{1} << 14;
// How far a listing's threads may walk ahead of the subtree being handed
// over, in subtrees per thread; how many of a subtree's expansions may wait
// to be handed over, and how many a thread moves at once. What waits in
// memory is at most their product.
constexpr std::size_t OKNO_NA_WATEK = 4;
constexpr std::size_t NAJWIECEJ_CZEKAJACYCH = 16384;
constexpr std::size_t PARTIA = 256;
// How often the threads' progress is gathered into one report.
constexpr auto CO_ILE_POSTEP = std::chrono::milliseconds(100);
// --estimate: the subtrees to draw the sample from, and the most to walk.
constexpr std::size_t PODDRZEW_SZACUNKU = std::size_t{1} << 16;
constexpr std::size_t NAJWIECEJ_PROBEK = 4096;
constexpr std::size_t NAJMNIEJ_PROBEK = 2;
constexpr std::uint64_t ZIARNO_SZACUNKU = 0x737a6163756e656b;

// The question of the enumeration; false when the filter leaves no
// denominator, so that there is no expansion.
bool pytanie_wyliczania(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Granice &granice,
                        std::vector<char> &uzyteczne, Pytanie &pytanie)
{
    pytanie.wyrazy = wyrazy;
    pytanie.ograniczenia = granice.ograniczenia;
    pytanie.limit_cyfr = granice.limit_cyfr;
    if (granice.ograniczenia.wykluczaja(l, m, wyrazy))
        return false;
    const std::uint64_t do_ = granice.ograniczenia.najwiekszy();
    if (do_ > 0 && do_ <= GRANICA_FILTRA) {
        uzyteczne = filtr_modularny(l, m, do_, granice.ograniczenia);
        if (std::find(uzyteczne.begin(), uzyteczne.end(), 1) == uzyteczne.end())
            return false;
        pytanie.uzyteczne = &uzyteczne;
    }
    return true;
}

// The subtrees `kolejne` (indices into `poddrzewa`) walked on `watki`
// threads, handed over in that order.
class WWatkach {
public:
    WWatkach(const std::vector<Poddrzewo> &poddrzewa, std::vector<std::size_t> kolejne, const Pytanie &pytanie,
             unsigned watki)
        : poddrzewa_(poddrzewa), kolejne_(std::move(kolejne)), pytanie_(pytanie), watki_(std::max(1U, watki)),
          ostatnie_(kolejne_.size()), wyniki_(kolejne_.size()), w_toku_(watki_)
    {
        // A count holds nothing back: its threads need not wait.
        okno_ = pytanie.wywolanie != nullptr ? OKNO_NA_WATEK * watki_ : SIZE_MAX;
    }

    Wyliczone przejdz_wszystkie()
    {
        std::vector<std::thread> robotnicy;
        for (unsigned i = 0; i < watki_; ++i)
            robotnicy.emplace_back([this, i] { robotnik(i); });
        Wyliczone wynik;
        try {
            oddawaj(wynik);
        } catch (...) {
            zatrzymaj();
            for (std::thread &t : robotnicy)
                t.join();
            throw;
        }
        zatrzymaj();
        for (std::thread &t : robotnicy)
            t.join();
        if (blad_)
            std::rethrow_exception(blad_);
        return wynik;
    }

private:
    // What a subtree's thread has given so far.
    struct Wynik {
        bool gotowy = false;  // walked to its end
        std::uint64_t ile = 0;
        bool poza_limitem = false;
        std::vector<std::vector<Liczba>> listy;  // expansions not yet taken to be handed over
    };

    Wynik &wynik_poddrzewa(std::size_t j) { return wyniki_[j]; }

    void zatrzymaj()
    {
        {
            std::lock_guard<std::mutex> zamek(mutex_);
            stop_ = true;
        }
        zmiana_.notify_all();
    }

    void robotnik(unsigned nr)
    {
        robotnik_do_konca(nr);
        zwolnij_czynniki_watku();  // what the factoring keeps for this thread
    }

    void robotnik_do_konca(unsigned nr)
    {
        for (;;) {
            std::size_t j = 0;
            {
                std::unique_lock<std::mutex> zamek(mutex_);
                zmiana_.wait(zamek, [&] { return stop_ || nastepne_ >= ostatnie_ || nastepne_ - oddawane_ < okno_; });
                if (stop_ || nastepne_ >= ostatnie_)
                    return;
                j = nastepne_++;
            }
            try {
                przejdz_poddrzewo(nr, j);
            } catch (...) {
                {
                    std::lock_guard<std::mutex> zamek(mutex_);
                    if (!blad_)
                        blad_ = std::current_exception();
                    stop_ = true;
                }
                zmiana_.notify_all();
                return;
            }
        }
    }

    // Moves a batch of expansions to subtree j's waiting ones; while as
    // many wait already, first waits for them to be taken.
    void oddaj_partie(std::size_t j, std::vector<std::vector<Liczba>> &partia, bool ostatnia)
    {
        {
            std::unique_lock<std::mutex> zamek(mutex_);
            Wynik &w = wynik_poddrzewa(j);
            zmiana_.wait(zamek, [&] { return stop_ || ostatnia || w.listy.size() < NAJWIECEJ_CZEKAJACYCH; });
            std::move(partia.begin(), partia.end(), std::back_inserter(w.listy));
        }
        partia.clear();
        zmiana_.notify_all();
    }

    void przejdz_poddrzewo(unsigned nr, std::size_t j)
    {
        const Poddrzewo &p = poddrzewa_[kolejne_[j]];
        Pytanie pytanie = pytanie_poddrzewa(pytanie_, p);
        std::vector<std::vector<Liczba>> partia;
        const WywolanieWyliczania zbierz = [&](const std::vector<Liczba> &mianowniki) {
            std::vector<Liczba> cale = p.poczatek;
            cale.insert(cale.end(), mianowniki.begin(), mianowniki.end());
            partia.push_back(std::move(cale));
            if (partia.size() >= PARTIA)
                oddaj_partie(j, partia, false);
            return !stop_.load(std::memory_order_relaxed);
        };
        const PostepWyliczania postep = [&](std::uint64_t ile, const std::vector<Liczba> &) {
            w_toku_[nr].store(ile, std::memory_order_relaxed);
        };
        pytanie.wywolanie = pytanie_.wywolanie != nullptr ? &zbierz : nullptr;
        pytanie.postep = pytanie_.postep != nullptr ? &postep : nullptr;
        Przejscie przejscie;
        przejdz(p.a, p.b, pytanie, przejscie);
        oddaj_partie(j, partia, true);
        {
            std::lock_guard<std::mutex> zamek(mutex_);
            Wynik &w = wynik_poddrzewa(j);
            w.gotowy = true;
            w.ile = przejscie.ile;
            w.poza_limitem = przejscie.poza_limitem;
            w_toku_[nr].store(0, std::memory_order_relaxed);
        }
        zmiana_.notify_all();
    }

    // The expansions of every subtree so far: those handed over, those of
    // the subtrees walked to their end, and those the threads are at.
    std::uint64_t postep(std::uint64_t oddane)
    {
        for (std::size_t i = oddawane_; i < nastepne_; ++i)
            oddane += wynik_poddrzewa(i).ile;
        for (const std::atomic<std::uint64_t> &t : w_toku_)
            oddane += t.load(std::memory_order_relaxed);
        return oddane;
    }

    // Hands over each subtree's expansions in order, on the calling thread,
    // as they come.
    void oddawaj(Wyliczone &wynik)
    {
        std::vector<std::vector<Liczba>> listy;
        for (std::size_t j = 0; j < ostatnie_; ++j) {
            for (bool gotowy = false; !gotowy;) {
                Wynik w;
                {
                    std::unique_lock<std::mutex> zamek(mutex_);
                    const auto jest = [&] {
                        return blad_ || wynik_poddrzewa(j).gotowy || !wynik_poddrzewa(j).listy.empty();
                    };
                    while (!jest()) {
                        if (pytanie_.postep == nullptr) {
                            zmiana_.wait(zamek, jest);
                            break;
                        }
                        zmiana_.wait_for(zamek, CO_ILE_POSTEP);
                        const std::uint64_t ile = postep(wynik.ile);
                        zamek.unlock();
                        (*pytanie_.postep)(ile, poddrzewa_[kolejne_[j]].poczatek);
                        zamek.lock();
                    }
                    if (blad_)
                        return;
                    Wynik &wspolny = wynik_poddrzewa(j);
                    listy.swap(wspolny.listy);
                    gotowy = wspolny.gotowy;
                    w.ile = wspolny.ile;
                    w.poza_limitem = wspolny.poza_limitem;
                }
                zmiana_.notify_all();  // room for the subtree's next expansions
                for (const std::vector<Liczba> &lista : listy)
                    if (!(*pytanie_.wywolanie)(lista))
                        return;
                listy.clear();
                if (!gotowy)
                    continue;
                wynik.ile += w.ile;
                if (w.poza_limitem) {
                    wynik.poza_limitem = true;
                    return;
                }
            }
            {
                std::lock_guard<std::mutex> zamek(mutex_);
                oddawane_ = j + 1;
            }
            zmiana_.notify_all();
        }
    }

    const std::vector<Poddrzewo> &poddrzewa_;
    const std::vector<std::size_t> kolejne_;
    const Pytanie &pytanie_;
    const unsigned watki_;
    std::size_t okno_;
    std::mutex mutex_;
    std::condition_variable zmiana_;  // any change of what is shared
    // The next of `kolejne_` to walk, the one being handed over, and their number.
    std::size_t nastepne_ = 0, oddawane_ = 0;
    const std::size_t ostatnie_;
    std::vector<Wynik> wyniki_;
    std::vector<std::atomic<std::uint64_t>> w_toku_;  // each thread's count in its subtree so far
    std::atomic<bool> stop_{false};
    std::exception_ptr blad_;
};

// Parts always cut the walk; threads only where the dense walk would not
// take it whole.
bool dzielone(const Liczba &l, const Liczba &m, const Pytanie &pytanie, const Granice &granice)
{
    return granice.czesci > 0 || (granice.watki > 1 && pytanie.wyrazy > 1 && !gesta(l, m, pytanie));
}

Wyliczone wylicz(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Granice &granice,
                 const WywolanieWyliczania *wywolanie, const PostepWyliczania &postep)
{
    Pytanie pytanie;
    std::vector<char> uzyteczne;
    if (!pytanie_wyliczania(l, m, wyrazy, granice, uzyteczne, pytanie))
        return {};
    pytanie.wywolanie = wywolanie;
    pytanie.postep = postep ? &postep : nullptr;
    if (!dzielone(l, m, pytanie, granice)) {
        Przejscie wynik;
        przejdz(l, m, pytanie, wynik);
        return {wynik.ile, wynik.poza_limitem};
    }
    // Every thread's last terms need the factors of m: found once here, the
    // threads take them from the primes known, not each from the start.
    if (std::uint64_t m_64 = 0; !do_64_bitow(m, m_64)) {
        std::vector<Czynnik> czynniki_m;
        rozloz_na_czynniki(m, czynniki_m);
    }
    const std::size_t ile = std::min<std::size_t>(
        NAJWIECEJ_PODDRZEW, granice.czesci > 0 ? PODDRZEW_NA_CZESC * granice.czesci : PODDRZEW_NA_WATEK * granice.watki);
    const std::vector<Poddrzewo> poddrzewa = podziel(l, m, pytanie, ile);
    std::vector<std::size_t> kolejne(poddrzewa.size());
    if (granice.czesci > 0)
        kolejne = czesc_poddrzew(poddrzewa, granice.czesc, granice.czesci, wywolanie != nullptr);
    else
        std::iota(kolejne.begin(), kolejne.end(), std::size_t{0});
    return WWatkach(poddrzewa, std::move(kolejne), pytanie, granice.watki).przejdz_wszystkie();
}

} // namespace

Wyliczone wylicz_rozwiniecia(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Granice &granice,
                             const WywolanieWyliczania &wywolanie, const PostepWyliczania &postep)
{
    return wylicz(l, m, wyrazy, granice, &wywolanie, postep);
}

Wyliczone policz_rozwiniecia(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Granice &granice,
                             const PostepWyliczania &postep)
{
    return wylicz(l, m, wyrazy, granice, nullptr, postep);
}

// Subtrees drawn at random, each as likely, each walked and timed: their
// mean count times the number of subtrees estimates the whole count without
// bias, and the spread of the counts says how far to trust it. Not drawn
// by their estimated work: where that estimate is far too low (the
// remainders past 64 bits), the draws it favours run for many minutes.
Szacunek oszacuj_wyliczanie(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Granice &granice)
{
    Szacunek wynik;
    Pytanie pytanie;
    std::vector<char> uzyteczne;
    if (!pytanie_wyliczania(l, m, wyrazy, granice, uzyteczne, pytanie))
        return wynik;
    const double poczatek = czas_watku();
    const std::vector<Poddrzewo> poddrzewa = podziel(l, m, pytanie, PODDRZEW_SZACUNKU);
    wynik.poddrzewa = poddrzewa.size();
    if (poddrzewa.empty())
        return wynik;
    const auto wszystkie = static_cast<double>(poddrzewa.size());
    std::mt19937_64 los(ZIARNO_SZACUNKU);
    std::vector<double> ile, czas;
    const double koniec = czas_watku() + granice.budzet_sekund;
    while (ile.size() < NAJWIECEJ_PROBEK && (ile.size() < NAJMNIEJ_PROBEK || czas_watku() < koniec)) {
        const std::size_t j = los() % poddrzewa.size();
        const double przed = czas_watku();
        // A draw not walked within what is left of the budget (at least
        // as much as the first draws took) ends the sample.
        Granice budzet;
        budzet.budzet_sekund = std::max(koniec - przed, przed - poczatek);
        Zegar zegar(budzet);
        Pytanie pytanie_probki = pytanie_poddrzewa(pytanie, poddrzewa[j]);
        pytanie_probki.zegar = &zegar;
        Przejscie przejscie;
        przejdz(poddrzewa[j].a, poddrzewa[j].b, pytanie_probki, przejscie);
        if (przejscie.czas) {
            wynik.niedokonczona = czas_watku() - przed;
            break;
        }
        if (przejscie.poza_limitem)
            wynik.poza_limitem = true;
        ile.push_back(static_cast<double>(przejscie.ile) * wszystkie);
        czas.push_back((czas_watku() - przed) * wszystkie);
    }
    const auto srednia_i_blad = [](const std::vector<double> &x, double &srednia, double &blad) {
        srednia = 0;
        for (double v : x)
            srednia += v;
        srednia /= static_cast<double>(x.size());
        double kwadraty = 0;
        for (double v : x)
            kwadraty += (v - srednia) * (v - srednia);
        blad = std::sqrt(kwadraty / static_cast<double>(x.size() - 1) / static_cast<double>(x.size()));
    };
    if (ile.size() < NAJMNIEJ_PROBEK) {
        wynik.sekundy_szacunku = czas_watku() - poczatek;
        wynik.probki = ile.size();
        return wynik;
    }
    srednia_i_blad(ile, wynik.rozwiniecia, wynik.blad_rozwiniec);
    srednia_i_blad(czas, wynik.sekundy, wynik.blad_sekund);
    wynik.probki = ile.size();
    wynik.sekundy_szacunku = czas_watku() - poczatek;
    return wynik;
}
