// The question every walk answers and what a walk gives back: the
// objective, the constraints and the budget in; the count, the best
// expansion and what was cut out. Plain values, so that the walks, the
// cut into subtrees and the dense walk can share them without knowing of
// each other.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "arithmetic/liczba.h"
#include "arithmetic/metody.h"
#include "search/ograniczenia.h"

class Zegar;

// Receives one expansion: its denominators, strictly increasing. Returns
// false to stop the listing.
using WywolanieWyliczania = std::function<bool(const std::vector<Liczba> &mianowniki)>;

// Progress of a long walk, about ten times a second: the expansions found
// so far and the first denominators of the branch being walked.
using PostepWyliczania = std::function<void(std::uint64_t ile, const std::vector<Liczba> &poczatek)>;

// The end of one round of a walk that gives way to another (przejdz()
// runs two strategies by turns): looked at every so many steps.
class Termin {
public:
    Termin() = default;  // none: the walk goes to its end
    explicit Termin(std::chrono::steady_clock::duration czas)
        : jest_(true), koniec_(std::chrono::steady_clock::now() + czas)
    {
    }

    // Whether there is an end at all.
    bool jest() const { return jest_; }

    // True once the round is over.
    bool minal()
    {
        constexpr long CO_ILE = 1024;
        if (!jest_ || --do_spojrzenia_ > 0)
            return false;
        do_spojrzenia_ = CO_ILE;
        return std::chrono::steady_clock::now() >= koniec_;
    }

private:
    bool jest_ = false;
    long do_spojrzenia_ = 1;
    std::chrono::steady_clock::time_point koniec_;
};

// What the walk is for.
enum class Cel {
    WSZYSTKIE,   // every expansion, handed over one by one or only counted
    NAJWIEKSZY,  // the best read from the largest denominator down
    SUMA,        // the least sum of denominators; ties as NAJWIEKSZY
};

// The question: the objective, the constraints and the bounds.
struct Pytanie {
    Cel cel = Cel::WSZYSTKIE;
    std::size_t wyrazy = 0;        // exactly this many terms
    // Which denominators may be used at all.
    Ograniczenia ograniczenia;
    // The walk's first denominator at least this (a subtree's start, as
    // well as the constraints' least).
    Liczba od = 1;
    // Every denominator at most this; 0: no bound but the constraints'
    // largest (granica_walki()). An objective needs one (the drivers give
    // it) and lowers it with each expansion it finds. A cut by it is
    // reported (Przejscie::przyciete): a larger bound might allow more.
    Liczba granica = 0;
    // SUMA: the sum of the denominators at most this; 0: no bound.
    Liczba suma = 0;
    // The first (smallest) denominator at most this; 0: no such bound. For
    // a walk cut into subtrees (podzial.h).
    Liczba pierwszy_do = 0;
    // NAJWIEKSZY on several threads: the bound the best of all of them has
    // set so far. The walk lowers its own to it now and then, and lowers
    // it with each better expansion it finds.
    std::atomic<std::uint64_t> *wspolna_granica = nullptr;
    // When set, d may be a denominator only if d < size and uzyteczne[d]
    // (the modular filter); numbers past it are never denominators. The
    // filter is worked out for the bound, so what it removes is a cut by it.
    const std::vector<char> *uzyteczne = nullptr;
    std::size_t limit_cyfr = DOMYSLNY_LIMIT_CYFR;
    Zegar *zegar = nullptr;                          // the budget, or none
    const WywolanieWyliczania *wywolanie = nullptr;  // WSZYSTKIE: each expansion; nullptr counts only
    bool do_pierwszego = false;  // WSZYSTKIE: stop once one is counted
    const PostepWyliczania *postep = nullptr;
    // Whether a dense question may take the dense walk (przejscie_geste.h);
    // the same answer either way, so only the tests turn it off.
    bool gesto = true;
};

// What the walk gave.
struct Przejscie {
    std::uint64_t ile = 0;  // WSZYSTKIE: how many expansions
    // It stopped where it would have needed a denominator past the digit
    // limit: the count is then not the number of expansions.
    bool poza_limitem = false;
    // Some branch was cut by the bound, the sum or the filter alone: under
    // larger ones there might be more.
    bool przyciete = false;
    // How many times it was cut so (the dense walk, which keeps no
    // branches, says 1): the scale of what a larger bound might add, as
    // the proofs held to the digit limit report it.
    std::uint64_t ciecia = 0;
    bool czas = false;  // the budget ran out
    // An objective's best expansion, denominators increasing; empty if none.
    std::vector<Liczba> najlepsze;
    // The walk without a bound cut short by its round: the first
    // denominators of the node it had got to (przejdz_do()).
    std::vector<Liczba> przerwane_na;
};

// Whether the list `a` is better than `b`: smaller read from the largest
// denominator down (both increasing, of the same length).
bool lepsze(const std::vector<Liczba> &a, const std::vector<Liczba> &b);

// The bound every denominator of the walk of `pytanie` is held to: its
// own bound or the constraints' largest denominator, the lower; 0 when
// neither is set.
Liczba granica_walki(const Pytanie &pytanie);
