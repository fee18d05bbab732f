// The standard input on the program's own buffer: from a file or a pipe it
// reads in large blocks, from a terminal a line at a time through the line
// editor, and a failed read is kept with the system's reason instead of
// passing for the end of the input.
#pragma once

#include <cstdint>

// Puts std::cin on this buffer (przygotuj_strumienie does, for the program).
void przygotuj_wejscie();

// The errno of the read that ended the input, or 0 when it simply ended.
int blad_odczytu();
void zapamietaj_blad_odczytu(int numer);

// Lines taken from the standard input while it is a terminal; the terminal
// echoed each of them with its Enter, so the cursor went to a new line.
std::uint64_t wiersze_z_terminala();

// Shows the prompt for the next word of the standard input. When that word
// needs a new line from the terminal, the line editor shows the prompt (and
// keeps the lines typed at it for Up and Down); when it is already in what
// was read, or the input is no terminal, the prompt is written at once.
// Without przygotuj_strumienie (the tests' own buffers) it is just written.
void prompt_przed_odczytem(const char *prompt);

// Whether the standard input is a terminal read through this buffer.
bool wejscie_z_terminala();

// The line of a failed read, once the input has ended because of it.
void zglos_blad_odczytu();
