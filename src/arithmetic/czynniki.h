// Factoring, for the searches' last two terms, which come from the divisors
// of a square. FLINT factors 64-bit numbers on Linux, loaded on the first
// factoring; larger ones, and every one where FLINT cannot be loaded or in
// the Windows build (which has no FLINT), go through trial division,
// Miller-Rabin and Pollard's rho. FLINT's own factoring of larger numbers
// is not used: its quadratic sieve (FLINT 2.9) leaves a temporary file in
// the current directory.
#pragma once

#include <cstdint>
#include <vector>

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

// Frees what the factoring keeps for this thread (FLINT's caches of
// primes); a thread that has factored calls it before it ends.
void zwolnij_czynniki_watku();
