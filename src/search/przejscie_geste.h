// The walk of a dense question: few allowed denominators (a small bound),
// many terms. There the walk by increasing denominators is a subset
// problem in disguise and tries far too many first terms; this one takes
// the denominators by their largest prime instead, and a prime's multiples
// must add up to what the target needs p-adically, which few of their sets
// do. The same question, the same answer as przejdz(): it is one of its
// strategies, chosen by przejdz() itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "search/pytanie.h"

struct Gesty;

// The dense walk of one question, in rounds: each round walks until its
// end, and what a round has worked out (the answers of whole
// states) serves the next.
class PrzejscieGeste {
public:
    // Prepares `pytanie` for a/b (lowest terms, native) over the
    // denominators `dozwolone` (increasing; already within the bound,
    // `od`, the parity and the filter).
    PrzejscieGeste(std::uint64_t a, std::uint64_t b, const Pytanie &pytanie, std::vector<std::uint64_t> dozwolone);
    ~PrzejscieGeste();
    PrzejscieGeste(const PrzejscieGeste &) = delete;
    PrzejscieGeste &operator=(const PrzejscieGeste &) = delete;

    // Whether it takes the question: not a listing, not too many
    // denominators, nor numbers past 128 bits (found out in a round too).
    bool stosuje_sie() const;

    // Walks until `termin`. True with the answer in `wynik` when done;
    // false when the round ended first or it does not take the question
    // after all.
    bool przejdz(Termin termin, Przejscie &wynik);

private:
    std::unique_ptr<Gesty> g_;
};
