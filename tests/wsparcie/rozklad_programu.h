// Runs the program's expansion on one fraction, as the conversion dialogue
// does, and collects what it leaves in the program state.
#pragma once

#include <cstdint>
#include <vector>

#include "arithmetic/rozklad_w_stanie.h"
#include "control/stan.h"

struct Rozklad {
    bool zakres;  // the expansion stopped with the range warning
    std::vector<std::int32_t> wyrazy;
    std::int32_t skrocenie;
    std::int32_t l_u;
    std::int32_t m_u;
};

// The pair typed and accepted, then expanded, as the dialogue starts it.
inline void rozloz_w_stanie(std::int32_t l, std::int32_t m)
{
    stan.liczenie = 0;
    stan.skrocenie = 0;
    stan.sterowanie = NASTEPNY_ULAMEK;
    stan.l = l;
    stan.m[0] = m;
    rozloz_ulamek();
}

inline Rozklad rozloz(std::int32_t l, std::int32_t m)
{
    rozloz_w_stanie(l, m);
    Rozklad r{stan.sterowanie == ZAKRES_PRZEKROCZONY, {}, stan.skrocenie, stan.l_u, stan.m_u};
    if (!r.zakres)
        r.wyrazy.assign(stan.m + 1, stan.m + 1 + stan.liczenie);
    return r;
}
