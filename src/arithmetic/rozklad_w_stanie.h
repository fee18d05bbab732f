// The dialogue's reduction and greedy expansion, over the program state:
// each runs the 32-bit arithmetic of zachlanna_32.h on values and copies
// what it leaves into the state, as the dialogue and the layout read it.
#pragma once

#include <cstdint>

#include "arithmetic/zachlanna_32.h"

// Leaves a / gcd(a, b) in stan.licznik and b / gcd(a, b) in stan.mianownik.
// Both operands must be positive.
void naj_wsp_dz(std::int32_t a, std::int32_t b);

// Expands stan.l / stan.m[0] (accepted, so 0 < l < m[0]) into stan.m[1..liczenie].
// On success the control state is left as it was; when any value of the
// expansion would leave the 32-bit range it becomes ZAKRES_PRZEKROCZONY.
void rozloz_ulamek();

// The half of rozloz_ulamek that copies an expansion of stan.l / stan.m[0]
// already made into the state: every value it set, and nothing it did not
// (l_u and m_u only where it set them). `zajete`: the entries of m it
// found filled.
void zapisz_w_stanie(const Zachlanna32 &rozklad, std::int32_t zajete = 0);
