#include "arithmetic/zegar.h"

#include <cstdio>

#include <time.h>

namespace {

// Seconds between progress reports, and candidates between looks at the
// clock: a thread's processor time is a system call, 1.4 us here, and a
// search counts some 30 million candidates a second.
constexpr double CO_ILE_POSTEP = 0.1;
constexpr long CO_ILE_ZEGAR = 8192;

} // namespace

double czas_watku()
{
    // POSIX; in the Windows build from winpthreads.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Zegar::Zegar(const Granice &granice)
    : granice_(granice), start_(czas_watku()), budzet_(granice.budzet_sekund)
{
    nastepny_postep_ = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(CO_ILE_POSTEP));
}

bool Zegar::sprawdz()
{
    do_sprawdzenia_ = CO_ILE_ZEGAR;
    if (czas_watku() - start_ >= budzet_)
        koniec_ = true;
    if (wspolny_koniec_ != nullptr) {
        if (wspolny_koniec_->load(std::memory_order_relaxed))
            koniec_ = true;
        wspolne_proby_->fetch_add(proby_ - zgloszone_proby_, std::memory_order_relaxed);
        zgloszone_proby_ = proby_;
        return koniec_;
    }
    if (granice_.postep == nullptr)
        return koniec_;
    const auto teraz = std::chrono::steady_clock::now();
    if (teraz >= nastepny_postep_) {
        granice_.postep->pokaz(proby_);
        nastepny_postep_ = teraz + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(CO_ILE_POSTEP));
    }
    return koniec_;
}

void Zegar::pokaz_postep(std::uint64_t proby)
{
    const auto teraz = std::chrono::steady_clock::now();
    if (granice_.postep == nullptr || teraz < nastepny_postep_)
        return;
    granice_.postep->pokaz(proby_ + proby);
    nastepny_postep_ = teraz + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(CO_ILE_POSTEP));
}

double Zegar::pozostalo() const
{
    return budzet_ - (czas_watku() - start_);
}

std::string sekundy_budzetu(const Granice &granice)
{
    char sekundy[32];
    std::snprintf(sekundy, sizeof sekundy, "%g", granice.budzet_sekund);
    return std::string(sekundy) + " s";
}
