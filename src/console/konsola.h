// Console services: one key press at a time, and the screen clear.
#pragma once

// What czytaj_klawisz returns when no key will ever come.
constexpr int KONIEC_WEJSCIA = -1;

// Extended keys (arrows, function keys, ...) come as two codes: one of these
// prefixes, then on the next call the key's second code.
constexpr int PREFIKS_ROZSZERZONY_0 = 0;
constexpr int PREFIKS_ROZSZERZONY_224 = 224;

// Waits for one key press, without echo and without waiting for Enter, and
// returns its code (0 to 255), or KONIEC_WEJSCIA at the end of input.
int czytaj_klawisz();

// Empties the window and puts the cursor at the top left.
void czysc_ekran();

// For running whole sessions inside one process: keys come one character
// each from std::cin, like the numbers, and the screen is never cleared.
void klawisze_ze_strumienia();
