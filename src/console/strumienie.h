// The standard streams on the program's own buffers: reads and writes go
// straight to descriptors 0 and 1, and every failure is kept with the
// system's reason instead of passing for the end of the input or for success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Puts std::cin and std::cout on these buffers. Until it is called (as in
// the tests, which give the streams buffers of their own) nothing here runs.
void przygotuj_strumienie();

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

// Whether the standard input is a terminal read through these buffers.
bool wejscie_z_terminala();

// Whether standard output is a terminal (then results are flushed as they
// come; elsewhere output is written in large blocks).
bool wyjscie_na_terminal();

// Ends the program at once with status 1 after a failed write: the terminal
// is put back, one line `ulamki: CO: reason` goes to standard error.
[[noreturn]] void zakoncz_po_bledzie(const char *co, int numer);

// What a batch's worker thread says about its chunk of lines: the results,
// the messages (whole lines as standard error gets them, `ulamki: ` and
// all), and for each message how much of the results came before it and
// where its line ends.
struct Ujscie {
    struct Miejsce {
        std::size_t wyjscie;
        std::size_t zgloszenia;
    };
    std::string wyjscie;
    std::string zgloszenia;
    std::vector<Miejsce> miejsca;
};

// Where this thread's results go: standard output, or in a batch's worker
// thread the stream into its Ujscie.
std::ostream &wyjscie();
// Sends this thread's results to `strumien`, which writes into
// `ujscie->wyjscie` (all of it once flushed), and its messages to `ujscie`;
// both nullptr for the standard streams again.
void przekieruj_watek(std::ostream *strumien, Ujscie *ujscie);
// In a batch's worker thread, the string its results end in, everything
// written to its stream so far already there: a result appended to it
// comes after them with no copy through the stream. nullptr elsewhere.
std::string *wyniki_watku();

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

// Text from the input made safe to show: a control byte (C0, DEL, C1) or a
// byte that is no part of a valid UTF-8 character becomes a visible octal
// escape such as \033, and a backslash becomes \\. At most `najwiecej` bytes
// of `tekst` are shown, never cutting a character; `uciety` tells whether
// anything was left out.
std::string widoczny_tekst(std::string_view tekst, std::size_t najwiecej, bool &uciety);
std::string widoczny_tekst(std::string_view tekst);

// Out of memory: what the buffers hold is written out, then one line
// `ulamki: brak pamieci`, and the program ends with status 1.
[[noreturn]] void zakoncz_bez_pamieci();

// A line of progress on standard error, `ulamki: TEKST, N s`, written over
// the last one once a second has passed since zacznij_postep; and its end,
// which clears it. Only where standard error is a terminal (the caller
// sees to that).
void zacznij_postep();
void postep_na_terminalu(std::string_view tekst);
void skoncz_postep();

// The line of a failed read, once the input has ended because of it.
void zglos_blad_odczytu();
