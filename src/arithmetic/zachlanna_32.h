// The greedy expansion in 32-bit integers, as a function of values: the
// typed pair in, and out every value the expansion leaves behind, also
// after a step that left the range.
#pragma once

#include <cstdint>

// Entries of a 32-bit expansion's list of denominators (and of the
// dialogue's column widths); indexes 0 to POJEMNOSC - 1.
constexpr std::int32_t POJEMNOSC = 50;

struct Zachlanna32 {
    bool zakres = false;          // a step left the 32-bit range (the range exit)
    // m[1..liczenie]: the unit fractions' denominators in the order found;
    // at the range exit, the candidates taken, the last one that of the
    // step that failed. m[0] is not used.
    std::int32_t m[POJEMNOSC] = {};
    std::int32_t liczenie = 0;
    // The remainder in lowest terms (at the range exit, the failed step's
    // values) and the last candidate, when `c_wybrany`.
    std::int32_t licznik = 0, mianownik = 0, c = 0;
    bool c_wybrany = false;
    // The typed fraction was reducible: l_u/m_u is its reduced form.
    bool skrocony = false;
    std::int32_t l_u = 0, m_u = 0;
    // m_u holds the reduced denominator: when reducible, or after a success.
    bool m_u_ustawiony = false;
};

// l/m reduced by their greatest common divisor, both positive.
struct Ulamek32 {
    std::int32_t licznik, mianownik;
};
Ulamek32 skroc_32(std::int32_t l, std::int32_t m);

// Expands l/m, 0 < l < m. A typed unit fraction 1/M comes out as
// 1/(M + 1) + 1/(M(M + 1)); a last term equal to the reduced input
// denominator d is split into 1/(d + 1) + 1/(d(d + 1)); any value that
// would leave 32 signed bits, or a list longer than POJEMNOSC allows (one
// entry fewer when the reduced form is shown), is the range exit. The terms
// go after the first `zajete` entries of m, which a list the dialogue has
// begun holds (none for every conversion the program makes; the tests fill
// a list to its end this way).
void rozloz_32(std::int32_t l, std::int32_t m, Zachlanna32 &wynik, std::int32_t zajete = 0);
