// A batch's straight path: the common line L/M of plain digits goes from
// the text to its result line with no stream and no word in between, and
// through the same conversion as any other line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "arithmetic/metody.h"
#include "console/kanal.h"
#include "control/zamiana.h"

struct Wprost {
    std::size_t przeczytane = 0;  // the bytes of the line and its newline; 0: no straight line
    bool zamieniony = false;      // converted: its result line was appended
};

// The first line of `tekst`, when it is L/M, both of 1 to 10 digits with
// no leading zero, 0 < L < M < 2^31: converted in 32 bits under
// `granice`, its result line "L/M = ... \n" appended to `wynik`, or its
// message said to `kanal` (`komunikat` is reused for it). For any other
// line nothing is done. `para` and `zamiana` are the caller's storage,
// reused from line to line. The greedy in 32 bits shows no progress.
Wprost zamien_wprost(std::string_view tekst, const Granice &granice, Para &para, Zamiana &zamiana,
                     std::string &wynik, std::string &komunikat, Kanal &kanal);

// A line that is one word of digits and slashes, with no zero leading a
// number and at most `najdluzsze` characters, reads as that word alone.
bool zwykle_slowo(std::string_view slowo, std::size_t najdluzsze);
