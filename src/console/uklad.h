// The three-row layout of an equation: typed fraction = reduced fraction =
// 1/m1 + 1/m2 + ..., numerators over bars over denominators, in columns.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// An equation with its numbers in decimal, from either arithmetic.
struct Rownanie {
    std::string licznik, mianownik;        // the fraction as typed
    bool skrocony = false;                 // the reduced fraction is shown
    std::string licznik_u, mianownik_u;    // the reduced fraction
    std::vector<std::string> mianowniki;   // the unit fractions' denominators
};

// One fraction of the equation: as wide as its denominator, with the sign
// that joins it to the one before ('=' or '+'; none for the first).
struct Kolumna {
    std::string_view licznik, mianownik;
    char znak;
};

std::vector<Kolumna> kolumny(const Rownanie &rownanie);

// The layout's spacing: the left margin, the spaces that close each column
// in the numerator and denominator rows, and the width from one column to
// the next ("  +  " in the bar row: the closing spaces and two more).
constexpr std::size_t MARGINES_UKLADU = 3;
constexpr std::size_t ZAMKNIECIE_KOLUMNY = 3;
constexpr std::size_t MIEDZY_KOLUMNAMI = 5;

// The row without the spaces at its end.
std::string_view bez_spacji_na_koncu(std::string_view wiersz);

using Wiersze = std::array<std::string, 3>;

// The three rows; the numerator and denominator rows keep the three spaces
// that close each column. Any columns (a step of an expansion, say) lay out
// the same way, as long as no numerator is longer than its denominator.
Wiersze wiersze_kolumn(const std::vector<Kolumna> &kolumny);

// Stores the digit count of `wartosc` in stan.dlugosc[kolumna].
void dl_mian(std::int32_t wartosc, std::int32_t kolumna);

// Stores the digit count of `wartosc` in stan.dlg.
void dl_liczby(std::int32_t wartosc);

// Prints the program state's equation after two line ends, measuring its
// columns' widths into stan.dlugosc; the last row is left open for the
// post-result menu.
void wyswietl_ulamki();

// The same for any equation, on standard output (the dialogue's). On a
// terminal narrower than the equation it comes in bands that fit the window.
void wyswietl_rownanie(const Rownanie &rownanie);
void wyswietl_kolumny(const std::vector<Kolumna> &kolumny);

// For the command line, to `wyjscie`: every row ended, trailing spaces
// trimmed; in bands on a terminal narrower than the equation.
void wypisz_rownanie(std::ostream &wyjscie, const Rownanie &rownanie);
void wypisz_kolumny(std::ostream &wyjscie, const std::vector<Kolumna> &kolumny);
