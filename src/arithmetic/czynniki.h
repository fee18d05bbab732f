// Factoring, and the divisors of a factored number's square: the searches'
// and the enumeration's last two terms come from them, and so does each
// step of the reverse greedy method. Numbers below 2^16 are trial-divided;
// every larger one goes to FLINT where it is (loaded on the first such
// factoring on Linux, linked in on Windows when built with it): 64-bit
// numbers whole (n_factor), larger ones in steps short enough for the
// budget to be asked between them. Without FLINT, trial division, a
// probable-prime test and Pollard's rho. The primality of a factor past
// 64 bits is decided by GMP's Baillie-PSW test (no composite is known to
// pass it), or, in a build without GMP, by Miller-Rabin to twelve bases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "arithmetic/calkowite.h"
#include "arithmetic/liczba.h"

struct Czynnik {
    Liczba p;  // prime
    unsigned wykladnik = 0;
};

struct Czynnik64 {
    std::uint64_t p = 0;
    unsigned wykladnik = 0;
};

// Asked now and then by a long factoring (a search's budget); true ends it
// unfinished.
class Przerwanie {
public:
    // Asked often, between short steps: may look at the clock only now and then.
    virtual bool przerwac() = 0;
    // Asked after a long step (milliseconds): looks at the clock now, with
    // `poza_watkiem` seconds spent for this budget outside the calling
    // thread (by a process factoring for it) counted in.
    virtual bool przerwac_teraz(double poza_watkiem)
    {
        (void)poza_watkiem;
        return przerwac();
    }

protected:
    ~Przerwanie() = default;
};

// The prime factors of n >= 1, each once with its exponent, in increasing
// order. False, with the factors incomplete, when `przerwanie` ended it.
bool rozloz_na_czynniki(const Liczba &n, std::vector<Czynnik> &czynniki, Przerwanie *przerwanie = nullptr);
void rozloz_na_czynniki_64(std::uint64_t n, std::vector<Czynnik64> &czynniki);

namespace czynniki_wewnatrz {

// x *= p; false when the product passes `granica` (or wraps).
inline bool pomnoz_w_granicy(std::uint64_t &x, std::uint64_t p, std::uint64_t granica)
{
    return !__builtin_mul_overflow(x, p, &x) && x <= granica;
}

inline bool pomnoz_w_granicy(Liczba128 &x, std::uint64_t p, Liczba128 granica)
{
    return !__builtin_mul_overflow(x, static_cast<Liczba128>(p), &x) && x <= granica;
}

inline bool pomnoz_w_granicy(Liczba &x, const Liczba &p, const Liczba &granica)
{
    x *= p;
    return x <= granica;
}

template <typename C, typename T, typename F>
bool dzielniki_kwadratu(const std::vector<C> &czynniki, std::size_t i, T biezacy, const T &od, const T &do_,
                        F &odwiedz, Przerwanie *przerwanie)
{
    if (przerwanie != nullptr && przerwanie->przerwac())
        return false;
    if (i == czynniki.size())
        return biezacy < od || odwiedz(biezacy);
    for (unsigned e = 0;; ++e) {
        if (!dzielniki_kwadratu(czynniki, i + 1, biezacy, od, do_, odwiedz, przerwanie))
            return false;
        if (e == 2 * czynniki[i].wykladnik || !pomnoz_w_granicy(biezacy, czynniki[i].p, do_))
            return true;
    }
}

} // namespace czynniki_wewnatrz

// Hands every divisor of the square of the factored number (the factors of
// rozloz_na_czynniki or rozloz_na_czynniki_64) within [od, do_], od >= 1,
// to `odwiedz`, unordered: the smaller powers of each prime first. The
// divisors are of type T: std::uint64_t, Liczba128 or Liczba. `odwiedz`
// returns false to stop; `przerwanie` is asked once a step (a number of
// many primes has very many divisors). False when either stopped it.
template <typename C, typename T, typename F>
bool dzielniki_kwadratu(const std::vector<C> &czynniki, const T &od, const T &do_, F &&odwiedz,
                        Przerwanie *przerwanie = nullptr)
{
    return czynniki_wewnatrz::dzielniki_kwadratu(czynniki, 0, T(1), od, do_, odwiedz, przerwanie);
}

// Frees what the factoring keeps for this thread (FLINT's caches of
// primes); a thread that has factored calls it before it ends.
void zwolnij_czynniki_watku();

// Forgets the primes the factorings found, which the next ones try first
// (for the benchmarks: each factoring from nothing).
void zapomnij_czynniki();

// Called once, with a line saying so, when a number past 64 bits must be
// factored and FLINT cannot be loaded: the factoring goes on, slower.
void przy_braku_flint(void (*zglos)(const char *komunikat));

// Which library factors numbers past 64 bits in this run: "FLINT" or the
// program's own Pollard rho ("rho").
const char *biblioteka_czynnikow();

// For the tests: factor without FLINT from now on (true), or with it
// again where it is (false); the primes found before are forgotten.
void bez_flint(bool wylaczona);
