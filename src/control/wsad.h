// A batch: the standard input cut into chunks of whole lines, converted
// on -j threads (with one, by the main thread between its reads and
// writes), each chunk with storage of its own, while the main thread reads
// the next ones and writes the results out in input order, byte for byte
// what one thread reading line by line would have written. Its common
// line's straight path is beside it, in wsad_wprost.h.
#pragma once

#include <cstddef>
#include <string>

#include "console/kanal.h"
#include "console/postep.h"
#include "control/opcje.h"

struct Kawalek {
    std::string wejscie;     // whole lines; the last may lack its newline at the end of the input
    Ujscie wynik;            // what converting them printed and said
    bool wszystkie = true;   // every fraction converted
    // Every fraction not converted had no expansion within the digit limit only.
    bool tylko_w_limicie_cyfr = true;
    bool wypisal = false;    // printed a result
    double sekundy = 0;      // the time its conversion took
    std::size_t wierszy = 0; // its lines
    // Its first result, if any, begins with the blank line that separates
    // a result from an earlier one: to be left out when nothing came before.
    bool zaczyna_odstepem = false;

    // What its lines converted so far made, handed from `wynik` to the
    // writer while the later ones are converted (under the batch's lock:
    // the worker goes on appending to `wynik`), and whether a result is
    // among all that was handed over.
    Ujscie przekazane;
    bool przekazal_wynik = false;
    // How much of `wynik` is handed over or written out: bytes of results,
    // messages (by the converting thread).
    std::size_t przekazane_wyjscie = 0;
    std::size_t przekazane_miejsca = 0;
    // Some of its results are written out (by the writer).
    bool pisal = false;
};

// Numbers of threads taken by -j.
constexpr unsigned NAJWIECEJ_WATKOW = 256;

// Whether the standard input can go to threads: on POSIX systems, when it
// is no terminal (a person typing gains nothing from threads).
bool wejscie_dla_watkow();

// The default of -j: the number of cores.
unsigned domyslne_watki();

// Converts the standard input under `opcje` on `watki` worker threads
// (with one, on the main thread between reads and writes), each chunk by
// ZamianaTekstu into a channel of its own, and writes the results to
// standard output and the messages to standard error. Where a line may take
// long (a search, a count, a method beyond greedy), the lines go to workers
// from the first, also with one, and the main thread writes out what is
// done while a line runs, all of it once the line has run a moment: nothing
// said waits for a long conversion. `postep`: where one thread shows a long
// conversion's progress (nullptr: none; several threads show none).
// `cos_wypisane`: a result was printed before (comes back true once one
// is). A line longer than a chunk is passed on as its words, each cut to
// NAJDLUZSZE_SLOWO as one thread would read them. False when some fraction
// was not converted, `tylko_w_limicie_cyfr` then false unless each of them
// had no expansion within the digit limit only; a failed read is kept
// (blad_odczytu) as with one thread.
bool wsad_w_watkach(unsigned watki, const Opcje &opcje, Postep *postep, bool &cos_wypisane,
                    bool &tylko_w_limicie_cyfr);
