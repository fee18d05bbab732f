// Standard output and standard error on the program's own buffers: writes go
// straight to descriptors 1 and 2, a failed write ends the program with the
// system's reason. Also the program's exits that leave no time for anything
// else. (A conversion is handed where its results and messages go: kanal.h.)
#pragma once

#include <cstddef>
#include <string_view>

// Puts std::cout on this buffer (przygotuj_strumienie does, for the program).
void przygotuj_wyjscie();

// Whether standard output is a terminal (then results are flushed as they
// come; elsewhere output is written in large blocks).
bool wyjscie_na_terminal();

// Ends the program at once with status 1 after a failed write: the terminal
// is put back, a progress line cleared, and one line `ulamki: CO: reason`
// goes to standard error.
[[noreturn]] void zakoncz_po_bledzie(const char *co, int numer);

// One line `ulamki: TEKST` on standard error: at once when that is a
// terminal (after what standard output holds, when it is one too),
// otherwise gathered and written in blocks, like standard output.
void zglos(std::string_view tekst);
void oproznij_zgloszenia();
// Whole lines of messages, `ulamki: ` already in front of each, written
// exactly as zglos would have written them one by one.
void zglos_wiersze(std::string_view wiersze);
// What standard output's buffer takes before it is written out; 0 when it
// is written out at once (a terminal) or is not this program's own.
std::size_t miejsce_w_wyjsciu();

// Writes out what standard output and standard error hold, before the
// program waits for input: nothing said stays unseen for the wait.
void oproznij_przed_czekaniem();

// The same from a signal handler that ends the program (async-signal-safe):
// every whole line and byte already counted in the buffers goes out.
void oproznij_przy_sygnale();

// Writes all of it to the descriptor; false when a write fails.
bool zapisz_caly(int deskryptor, const char *tekst, std::size_t ile);

// Out of memory: what the buffers hold is written out, then one line
// `ulamki: brak pamieci`, and the program ends with status 1.
[[noreturn]] void zakoncz_bez_pamieci();
