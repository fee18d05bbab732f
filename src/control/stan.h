// The interactive dialogue's program state: every value the dialogue works
// on lives here, in one object, zero at start and overwritten by each
// conversion. Only the dialogue (the main loop, the menus, the information
// page, the layout of its result and the expansion's adapter,
// rozklad_w_stanie.h) reads or writes it; every other conversion passes its
// numbers as parameters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "arithmetic/zachlanna_32.h"

// The control state, which picks the next handler.
enum Sterowanie : std::int32_t {
    ZAKRES_PRZEKROCZONY = -1,     // a step left the 32-bit range; lives only inside one dialogue
    MENU_GLOWNE = 0,              // main menu
    INFORMACJA = 1,               // information page
    NASTEPNY_ULAMEK = 2,          // next conversion, below the old output
    NASTEPNY_Z_CZYSZCZENIEM = 3,  // next conversion, on a cleared screen
    KONIEC = 4,                   // quit
};

struct Stan {
    std::uint16_t znak;              // last key read by a menu
    std::int32_t c;                  // candidate denominator of the current greedy step
    std::int32_t l;                  // numerator as typed
    std::int32_t m[POJEMNOSC];       // m[0]: denominator as typed; m[1..liczenie]: the unit fractions
    std::int32_t licznik;            // numerator of the remainder
    std::int32_t mianownik;          // denominator of the remainder
    std::int32_t l_u;                // reduced input numerator, while skrocenie is 1
    std::int32_t m_u;                // reduced input denominator
    Sterowanie sterowanie;           // control state
    std::int32_t liczenie;           // index of the last filled entry of m
    std::int32_t skrocenie;          // 1 when the typed fraction was reducible
    std::int32_t dlugosc[POJEMNOSC]; // column widths of the three-row layout
    std::int32_t dlg;                // digit count of the value last measured
};

// constinit: it starts as zeros, with no code run on first use, so reaching
// it from another file is a plain access. One per thread, so that the
// tests' sessions in one process each have their own.
extern constinit thread_local Stan stan;

// Back to the state of program start (tests run many sessions in one process).
void zeruj_stan();
