// An equation too wide for the window, cut into bands that fit it.
#pragma once

#include <functional>
#include <vector>

#include "console/uklad.h"

// Each band is the three rows of as many whole columns as fit in
// `szerokosc` characters; a column wider than the window is cut into pieces
// over several bands. No row is longer than `szerokosc`, trailing spaces are
// trimmed, and reading the bands in order gives every number's digits in
// order. A band that begins with a new column shows its joining sign at the
// start of the bar row.
// Each band is handed to `kazde` as soon as it is whole; only one is held.
void pasma(const std::vector<Kolumna> &kolumny, int szerokosc, const std::function<void(const Wiersze &)> &kazde);

// Whether the rows of the equation are wider than `szerokosc` (0: no limit).
bool za_szerokie(const std::vector<Kolumna> &kolumny, int szerokosc);
