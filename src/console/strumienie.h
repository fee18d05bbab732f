// The standard streams on the program's own buffers: reads and writes go
// straight to descriptors 0 and 1, and every failure is kept with the
// system's reason instead of passing for the end of the input or for success.
#pragma once

#include <cstdint>
#include <string_view>

// Puts std::cin and std::cout on these buffers. Until it is called (as in
// the tests, which give the streams buffers of their own) nothing here runs.
void przygotuj_strumienie();

// The errno of the read that ended the input, or 0 when it simply ended.
int blad_odczytu();
void zapamietaj_blad_odczytu(int numer);

// Lines taken from the standard input while it is a terminal; the terminal
// echoed each of them with its Enter, so the cursor went to a new line.
std::uint64_t wiersze_z_terminala();

// Whether the standard input is a terminal read through these buffers.
bool wejscie_z_terminala();

// Whether standard output is a terminal (then results are flushed as they
// come; elsewhere output is written in large blocks).
bool wyjscie_na_terminal();

// Ends the program at once with status 1 after a failed write: the terminal
// is put back, one line `ulamki: CO: reason` goes to standard error.
[[noreturn]] void zakoncz_po_bledzie(const char *co, int numer);

// One line `ulamki: TEKST` on standard error: at once when that is a
// terminal (after what standard output holds, when it is one too),
// otherwise gathered and written in blocks, like standard output.
void zglos(std::string_view tekst);
void oproznij_zgloszenia();

// The line of a failed read, once the input has ended because of it.
void zglos_blad_odczytu();
