// One walk cut into subtrees: the first few denominators fixed, the rest an
// expansion of what they leave. The subtrees' counts add up to the whole
// count and their lists, taken in order, are the whole list, so threads
// share them out and separate runs (--part) take a run of them each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "arithmetic/liczba.h"
#include "arithmetic/przejscie.h"

struct Poddrzewo {
    std::vector<Liczba> poczatek;  // the first denominators, increasing
    Liczba a, b;                   // what they leave of the target, in lowest terms
    double praca = 0;              // the estimated number of steps of its walk
};

// Cuts the walk of l/m (lowest terms) asked by `pytanie` (an enumeration)
// into subtrees in the walk's order, cutting those estimated at more than
// 1/ile of the whole work again, as long as they can be cut. The
// estimate (Knuth's random probes) draws from a generator with a fixed
// seed: every run cuts the same question the same way.
std::vector<Poddrzewo> podziel(const Liczba &l, const Liczba &m, const Pytanie &pytanie, std::size_t ile);

// The question of one subtree: the terms it has left, every denominator
// past its last fixed one.
Pytanie pytanie_poddrzewa(const Pytanie &pytanie, const Poddrzewo &p);

// The subtrees [first, second) of part `i` of `n` (1 <= i <= n): runs in
// order, of about the same estimated work, together all of them.
std::pair<std::size_t, std::size_t> czesc_poddrzew(const std::vector<Poddrzewo> &poddrzewa, unsigned i, unsigned n);
