// The one walk over the expansions of a fraction into exactly K distinct
// unit fractions, for every question asked of them: list them, count them,
// or find the best by an objective, within constraints passed in as one
// value (ograniczenia.h). The enumeration (--all, --count) and the searches
// (shortest, smallest, least-sum) are drivers over it. Its step is in
// krok.cpp, the step's bounds in granice_kroku.h, the last pair in
// ostatnia_para.cpp; this is its entry and its rounds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "arithmetic/liczba.h"
#include "search/pytanie.h"

// Walks the expansions of l/m (lowest terms, l, m >= 1; l > m allowed, then
// 1/1 may be a term) into `pytanie.wyrazy` terms. Listing hands them over in
// lexicographic order of the denominator lists. No denominator past the
// digit limit is ever built; memory stays within a few times K numbers of
// that many digits.
void przejdz(const Liczba &l, const Liczba &m, const Pytanie &pytanie, Przejscie &wynik);

// Whether any expansion in `pytanie.wyrazy` terms exists at all, whatever
// the bound and the objective, in rounds, stopped at the first expansion.
// First the walk with the objective NAJWIEKSZY and the largest native
// bound: its cuts by the bound and its best pair of the last two terms
// make it several times quicker than a listing's walk (24 terms from 13:
// 2.8 s against 8.6 s), and when it cuts nothing, it has seen every
// expansion. When it has cut something, the walk without a bound follows
// from the start. NIE_MA is a proof; NIE_WIADOMO when the round or the
// budget ended first, or the digit limit cut a branch.
enum class Istnienie { JEST, NIE_MA, NIE_WIADOMO };

struct Poddrzewo;

class SzukanieIstnienia {
public:
    SzukanieIstnienia(const Liczba &l, const Liczba &m, const Pytanie &pytanie);
    ~SzukanieIstnienia();
    SzukanieIstnienia(const SzukanieIstnienia &) = delete;
    SzukanieIstnienia &operator=(const SzukanieIstnienia &) = delete;

    // Walks on until `termin`, by pieces of the walk in its order: a round
    // goes on from the node the last one ended in, not from the start.
    Istnienie runda(Termin termin);

    // After JEST: the expansion found, denominators increasing; empty when
    // the walk without a bound found it, as that one only counts.
    const std::vector<Liczba> &znalezione() const { return znalezione_; }

private:
    Liczba l_, m_;
    Pytanie pytanie_;
    std::vector<Poddrzewo> kawalki_;  // the walk's pieces, in its order
    std::size_t nastepny_ = 0;  // the first piece not yet walked whole
    bool przyciete_ = false;     // the bound cut a branch: the walk without one is next
    bool poza_limitem_ = false;  // a branch passed the digit limit: never NIE_MA
    std::vector<Liczba> znalezione_;
};

// Whether przejdz() takes the question to the dense walk (many terms, a
// small bound), whose kept states serve the whole question: cut into
// subtrees, each would work them out again.
bool gesta(const Liczba &l, const Liczba &m, const Pytanie &pytanie);

