// Console services: one key press at a time, the screen clear, and what the
// program shows again when it is resumed.
#pragma once

// What czytaj_klawisz returns when no key will ever come (the end of the
// input, or a failed read, which blad_odczytu() then tells).
constexpr int KONIEC_WEJSCIA = -1;

// Extended keys (arrows, function keys, ...) come as two codes: one of these
// prefixes, then on the next call the key's second code.
constexpr int PREFIKS_ROZSZERZONY_0 = 0;
constexpr int PREFIKS_ROZSZERZONY_224 = 224;

// Waits for one key press, without echo and without waiting for Enter, and
// returns its code (0 to 255), or KONIEC_WEJSCIA.
int czytaj_klawisz();

// Reads one key and, after an extended-key prefix, its second code too, so
// that nothing of the key is left for the next read. Returns the first code.
int czytaj_caly_klawisz();

// Empties the window and puts the cursor at the top left; does nothing where
// the terminal is not known to understand it.
void czysc_ekran();

// What the program is waiting for, shown again at the cursor when the program
// is resumed in the foreground (after Ctrl-Z and fg); nullptr for nothing.
void czekam_na(const char *tekst);

// The window's width in columns when standard output is a terminal, else 0.
int szerokosc_okna();

// Puts the terminal back as the user had it, when a key read has changed it.
void przywroc_terminal();

// For running whole sessions inside one process: keys come one character
// each from std::cin, like the numbers, and the screen is never cleared.
void klawisze_ze_strumienia();
