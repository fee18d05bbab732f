// One accepted fraction through the arithmetic the options chose, to an
// equation ready for the layout, or to the reason there is none.
#pragma once

#include <cstdint>

#include "arithmetic/liczba.h"
#include "console/uklad.h"

enum class Wynik { ROWNANIE, ZAKRES, LIMIT_CYFR };

// The 32-bit expansion of l/m, 0 < l < m, in the program state, started as
// the dialogue starts it.
void rozloz_pare(std::int32_t l, std::int32_t m);

// 32 bits: l/m, 0 < l < m, through the program state, as the dialogue does it.
Wynik zamien_32(std::int32_t l, std::int32_t m, Rownanie &rownanie);

// Unbounded integers, with the digit limit of the options.
Wynik zamien_dokladnie(const Liczba &l, const Liczba &m, Rownanie &rownanie);

// The warning framed by rows of hyphens as wide as its longest line, each
// line indented by two spaces; it opens with a line end and leaves its last
// row open, as the dialogue prints it.
void wyswietl_ostrzezenie(Wynik wynik);
