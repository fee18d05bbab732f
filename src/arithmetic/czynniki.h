// Factoring, and the divisors of a factored number's square: the searches'
// and the enumeration's last two terms come from them, and so does each
// step of the reverse greedy method. Numbers below 2^16 are trial-divided;
// FLINT factors the other 64-bit numbers on Linux, loaded on the first
// factoring of one; larger ones, and every one where FLINT cannot be
// loaded or in the Windows build (which has no FLINT), go through trial
// division, Miller-Rabin and Pollard's rho. FLINT's own factoring of
// larger numbers is not used: its quadratic sieve (FLINT 2.9) leaves a
// temporary file in the current directory.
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
    virtual bool przerwac() = 0;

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
