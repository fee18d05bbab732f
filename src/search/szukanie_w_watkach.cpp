/*
 * Runs one pass on several threads when it is large enough to pay for them, and otherwise walks it
 * on the calling thread. The pass is cut into subtrees, which the workers take one by one from a
 * shared counter, each walking its own with the bound they all share. Results are merged under a
 * mutex while the calling thread waits and reports progress. Running out of time or an exception
 * in one worker sets a flag that stops the rest.
 */
#include "search/szukanie_w_watkach.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "arithmetic/czynniki.h"
#include "search/podzial.h"
#include "arithmetic/zegar.h"

namespace {

// Below this many estimated steps a pass runs on one thread: the cut and
// the threads would cost more than they save.
constexpr double NAJMNIEJ_PRACY = 1e6;
// How often the progress of the threads is reported.
constexpr auto CO_ILE_POSTEP = std::chrono::milliseconds(100);

// Serves one call of przejdz_wszystkie: the counters are not reset and the result is moved out. It
// keeps references, so the subtrees and the question must outlive it.
class SzukanieWWatkach {
public:
    SzukanieWWatkach(const std::vector<Poddrzewo> &poddrzewa, const Pytanie &pytanie, unsigned watki)
        : poddrzewa_(poddrzewa), pytanie_(pytanie), watki_(watki), czasy_(watki, 0.0)
    {
        std::uint64_t granica = 0;
        // A bound that does not fit in 64 bits is stored as the largest value, so
        // przejdz_poddrzewo keeps the question's own bound until this one drops below it.
        granica_.store(do_64_bitow(pytanie.granica, granica) ? granica : std::numeric_limits<std::uint64_t>::max());
        if (pytanie.zegar != nullptr)
            granice_.budzet_sekund = std::max(pytanie.zegar->pozostalo(), 0.0);
    }

    void przejdz_wszystkie(Przejscie &wynik)
    {
        std::vector<std::thread> robotnicy;
        for (unsigned i = 0; i < watki_; ++i)
            robotnicy.emplace_back([this, i] { robotnik(i); });
        {
            std::unique_lock<std::mutex> zamek(mutex_);
            // The wait also ends on the timeout, so the count of finished workers decides, not the
            // wakeup.
            while (skonczone_ < watki_) {
                zmiana_.wait_for(zamek, CO_ILE_POSTEP);
                if (pytanie_.zegar != nullptr)
                    pytanie_.zegar->pokaz_postep(proby_.load(std::memory_order_relaxed));
            }
        }
        for (std::thread &t : robotnicy)
            t.join();
        if (blad_)
            std::rethrow_exception(blad_);
        // The threads ran side by side, so the longest time is charged, not the sum: 2, 3 and 2.5
        // seconds add 3.
        if (pytanie_.zegar != nullptr)
            pytanie_.zegar->dolicz(*std::max_element(czasy_.begin(), czasy_.end()));
        wynik = std::move(wynik_);
    }

private:
    void robotnik(unsigned nr)
    {
        const double poczatek = czas_watku();
        try {
            Zegar zegar(granice_);
            zegar.wspolny(&koniec_, &proby_);
            // fetch_add hands each index to one worker only.
            for (std::size_t j; (j = nastepne_.fetch_add(1)) < poddrzewa_.size() && !koniec_.load();)
                przejdz_poddrzewo(poddrzewa_[j], zegar);
        } catch (...) {
            std::lock_guard<std::mutex> zamek(mutex_);
            if (!blad_)
                blad_ = std::current_exception();
            koniec_.store(true);
        }
        zwolnij_czynniki_watku();  // what the factoring keeps for this thread
        std::lock_guard<std::mutex> zamek(mutex_);
        czasy_[nr] = czas_watku() - poczatek;
        ++skonczone_;
        zmiana_.notify_all();
    }

    void przejdz_poddrzewo(const Poddrzewo &p, Zegar &zegar)
    {
        Pytanie pytanie = pytanie_poddrzewa(pytanie_, p);
        pytanie.zegar = pytanie_.zegar != nullptr ? &zegar : nullptr;
        pytanie.postep = nullptr;
        pytanie.wspolna_granica = &granica_;
        const std::uint64_t granica = granica_.load(std::memory_order_relaxed);
        // With a pass bound of 9000 and a shared one of 5000, the walk starts at 5000.
        if (pytanie.granica > granica)
            pytanie.granica = granica;
        Przejscie w;
        przejdz(p.a, p.b, pytanie, w);
        // The walk runs unlocked; a walk cut short by time is merged too, keeping what it found.
        std::lock_guard<std::mutex> zamek(mutex_);
        dolacz_poddrzewo(p, w, wynik_);
        if (w.czas)
            koniec_.store(true);
    }

    const std::vector<Poddrzewo> &poddrzewa_;
    const Pytanie &pytanie_;
    const unsigned watki_;
    Granice granice_;  // each thread's budget: what is left of the search's
    std::atomic<std::uint64_t> granica_{0};
    std::atomic<bool> koniec_{false};
    std::atomic<std::uint64_t> proby_{0};
    std::atomic<std::size_t> nastepne_{0};
    std::mutex mutex_;
    std::condition_variable zmiana_;
    unsigned skonczone_ = 0;
    std::vector<double> czasy_;
    Przejscie wynik_;
    std::exception_ptr blad_;
};

} // namespace

void przejdz_w_watkach(const Liczba &l, const Liczba &m, const Pytanie &pytanie, unsigned watki, Przejscie &wynik)
{
    // The estimate comes last, after the cheaper tests on threads, goal and terms.
    if (watki < 2 || pytanie.cel != Cel::NAJWIEKSZY || pytanie.wyrazy < 3 || gesta(l, m, pytanie) ||
        oszacuj_prace(l, m, pytanie) < NAJMNIEJ_PRACY) {
        przejdz(l, m, pytanie, wynik);
        return;
    }
    const std::vector<Poddrzewo> poddrzewa = podziel(l, m, pytanie, PODDRZEW_NA_WATEK * watki);
    SzukanieWWatkach(poddrzewa, pytanie, watki).przejdz_wszystkie(wynik);
}
