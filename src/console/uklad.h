// The three-row layout of a successful conversion.
#pragma once

#include <cstdint>

// Stores the digit count of `wartosc` in stan.dlugosc[kolumna].
void dl_mian(std::int32_t wartosc, std::int32_t kolumna);

// Stores the digit count of `wartosc` in stan.dlg.
void dl_liczby(std::int32_t wartosc);

// Prints typed fraction = reduced fraction = 1/m[1] + ... + 1/m[liczenie]
// over three rows; the last row is left open for the post-result menu.
void wyswietl_ulamki();
