// One walk cut into subtrees: the first few denominators fixed, the next
// within a run of its candidates, the rest an expansion of what they leave. The subtrees' counts add up to the whole
// count and their lists, taken in order, are the whole list, so threads
// share them out and separate runs (--part) take a run of them each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "arithmetic/liczba.h"
#include "search/pytanie.h"

struct Poddrzewo {
    std::vector<Liczba> poczatek;  // the first denominators, increasing
    Liczba a, b;                   // what they leave of the target, in lowest terms
    // The next denominator from `od` to `do_` (0: as far as it goes).
    Liczba od = 1, do_ = 0;
    double praca = 0;  // the estimated number of steps of its walk
};

// Subtrees per thread when one question goes to threads: many, so that the
// last ones left keep every thread busy to the end.
constexpr std::size_t PODDRZEW_NA_WATEK = 64;

// Cuts the walk of l/m (lowest terms) asked by `pytanie` (an enumeration)
// into subtrees in the walk's order, cutting those estimated at more than
// 1/ile of the whole work again, as long as they can be cut. The
// estimate (Knuth's random probes) draws from a generator with a fixed
// seed: every run cuts the same question the same way.
std::vector<Poddrzewo> podziel(const Liczba &l, const Liczba &m, const Pytanie &pytanie, std::size_t ile);

// The estimated steps of the whole walk (the same estimate as the cut's).
double oszacuj_prace(const Liczba &l, const Liczba &m, const Pytanie &pytanie);

// The whole walk as one subtree, with no estimate.
Poddrzewo cale_drzewo(const Liczba &l, const Liczba &m, const Pytanie &pytanie);

// What is left of `t` once its walk, cut short, had got to the node whose
// first denominators past t's own are `sciezka`: that node whole, then the
// rest of each level from the deepest up, in the walk's order.
void reszta_poddrzewa(const Poddrzewo &t, const std::vector<Liczba> &sciezka, std::vector<Poddrzewo> &wynik);

// Adds what the walk of subtree `p` gave (the objective NAJWIEKSZY) to
// `razem`: its flags, and its best with p's first denominators, when better.
void dolacz_poddrzewo(const Poddrzewo &p, const Przejscie &w, Przejscie &razem);

// The question of one subtree: the terms it has left, every denominator
// past its last fixed one.
Pytanie pytanie_poddrzewa(const Pytanie &pytanie, const Poddrzewo &p);

// The subtrees of part `i` of `n` (1 <= i <= n), in order: with `po_kolei`
// a run of consecutive ones of about the same estimated work, so that the
// parts' lists one after another are the whole list; otherwise (a count)
// every n-th from the i-th on, which evens out the parts' work better.
std::vector<std::size_t> czesc_poddrzew(const std::vector<Poddrzewo> &poddrzewa, unsigned i, unsigned n, bool po_kolei);
