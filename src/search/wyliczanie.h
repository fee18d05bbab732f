// Every expansion of a fraction into a given number of distinct unit
// fractions: listed one by one, or only counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "arithmetic/liczba.h"
#include "arithmetic/metody.h"
#include "search/przejscie.h"
#include "arithmetic/rozklad_dokladny.h"

// What a walk gave: how many expansions it handed over, and whether it
// stopped short of the end because it would have had to consider a
// denominator of more than the digit limit (the count then is not the
// number of expansions).
struct Wyliczone {
    std::uint64_t ile = 0;
    bool poza_limitem = false;
};

// Hands every expansion of l/m (lowest terms, l, m >= 1) into exactly
// `wyrazy` distinct unit fractions to `wywolanie`, in lexicographic order of
// the denominator lists, every denominator allowed by
// `granice.ograniczenia`.
// No denominator past the digit limit is ever built: where the walk would
// need one it stops. Memory stays within a few times `wyrazy` numbers of
// that many digits, whatever `wyrazy` is.
Wyliczone wylicz_rozwiniecia(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Granice &granice,
                             const WywolanieWyliczania &wywolanie, const PostepWyliczania &postep = nullptr);

// How many such expansions there are.
Wyliczone policz_rozwiniecia(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Granice &granice,
                             const PostepWyliczania &postep = nullptr);

// What --estimate tells of a count or a listing before it is run: the
// expected number of expansions and processor seconds, each with its
// standard error, from `probki` subtrees of `poddrzewa` walked in
// `sekundy_szacunku` seconds.
struct Szacunek {
    double rozwiniecia = 0, blad_rozwiniec = 0;
    double sekundy = 0, blad_sekund = 0;
    std::size_t probki = 0, poddrzewa = 0;
    double sekundy_szacunku = 0;
    bool poza_limitem = false;  // a sample stopped at the digit limit
    // The seconds of a draw that did not end within the budget, which
    // ended the sampling; 0 when every draw ended. Then the estimate leaves
    // out the largest subtrees and is too low.
    double niedokonczona = 0;
};

// Walks a sample of the subtrees, for about `granice.budzet_sekund`.
Szacunek oszacuj_wyliczanie(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Granice &granice);
