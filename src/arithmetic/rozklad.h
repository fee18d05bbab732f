// Reduction by the greatest common divisor and the greedy expansion into
// unit fractions, working on the program state.
#pragma once

#include <cstdint>

// Leaves a / gcd(a, b) in stan.licznik and b / gcd(a, b) in stan.mianownik.
// Both operands must be positive.
void naj_wsp_dz(std::int32_t a, std::int32_t b);

// Expands stan.l / stan.m[0] (accepted, so 0 < l < m[0]) into stan.m[1..liczenie].
// On success the control state is left as it was; when any value of the
// expansion would leave the 32-bit range it becomes ZAKRES_PRZEKROCZONY.
void rozloz_ulamek();
