// The budget of a long computation on one fraction (--budget): the
// searches' and the reverse greedy method's. It is counted in the processor
// time of the thread that computes, so that a search gets as far whether it
// has the cores to itself or shares them with a batch's other threads (a
// batch's results do not change with -j); the progress reports go by the
// wall clock.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "arithmetic/czynniki.h"
#include "arithmetic/metody.h"

// Seconds of processor time the calling thread has used.
double czas_watku();

// The budget of one fraction, started when it is made, and its progress
// reports (`Granice::postep`). The factoring asks it too.
class Zegar : public Przerwanie {
public:
    explicit Zegar(const Granice &granice);
    // Counts one candidate; true once the budget has run out (and from then on).
    bool tik()
    {
        ++proby_;
        if (--do_sprawdzenia_ > 0)
            return koniec_;
        return sprawdz();
    }
    bool koniec() const { return koniec_; }
    bool przerwac() override { return tik(); }
    bool przerwac_teraz(double poza_watkiem) override
    {
        start_ -= poza_watkiem;
        ++proby_;
        return sprawdz();
    }

    // Reports the progress of a search on other threads: `proby` in all.
    void pokaz_postep(std::uint64_t proby);
    // The seconds of the budget left.
    double pozostalo() const;
    // Counts seconds spent on other threads for this budget.
    void dolicz(double sekundy) { start_ -= sekundy; }
    // A thread's budget within a search shared by threads: it also ends
    // once `koniec` is set, and adds its candidates to `proby` now and then
    // (it reports no progress itself).
    void wspolny(const std::atomic<bool> *koniec, std::atomic<std::uint64_t> *proby)
    {
        wspolny_koniec_ = koniec;
        wspolne_proby_ = proby;
    }

private:
    bool sprawdz();

    const Granice &granice_;
    double start_;  // czas_watku() when it was made
    std::chrono::steady_clock::time_point nastepny_postep_;
    double budzet_;
    std::uint64_t proby_ = 0, zgloszone_proby_ = 0;
    long do_sprawdzenia_ = 1;
    bool koniec_ = false;
    const std::atomic<bool> *wspolny_koniec_ = nullptr;
    std::atomic<std::uint64_t> *wspolne_proby_ = nullptr;
};

// The budget as the reasons give it: "10 s", "0.5 s".
std::string sekundy_budzetu(const Granice &granice);
