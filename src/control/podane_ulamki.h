// The fractions given on the command line, as arguments or as lines of the
// standard input: arguments and a single-threaded standard input converted
// here, on standard output and standard error, and the standard input
// handed to a batch where it can go to threads (wsad.h). The exit status
// of them all.
#pragma once

#include <string_view>

#include "console/kanal.h"
#include "console/postep.h"
#include "control/opcje.h"
#include "control/zamiana_tekstu.h"

// The exit status: every fraction converted, or not; or every one not
// converted had no expansion within the digit limit only (a larger
// --max-digits might find one). Usage errors are 2.
constexpr int SUKCES = 0;
constexpr int NIE_ZAMIENIONO = 1;
constexpr int TYLKO_W_LIMICIE_CYFR = 3;

class PodaneUlamki {
public:
    // `postep`: the progress line of a long conversion, or nullptr for none.
    PodaneUlamki(const Opcje &opcje, Postep *postep);
    PodaneUlamki(const PodaneUlamki &) = delete;
    PodaneUlamki &operator=(const PodaneUlamki &) = delete;

    // One argument, L/M.
    void argument(std::string_view tekst) { zamiana_.argument(tekst); }

    // Every line of the standard input: L/M or L M; empty lines are skipped.
    // With more threads than one the lines go to them in chunks.
    void z_wejscia(unsigned watki);

    int kod() const
    {
        if (zamiana_.wszystkie())
            return SUKCES;
        return zamiana_.tylko_w_limicie_cyfr() ? TYLKO_W_LIMICIE_CYFR : NIE_ZAMIENIONO;
    }

private:
    const Opcje opcje_;
    Postep *const postep_;
    KanalStandardowy kanal_;
    ZamianaTekstu zamiana_;  // on kanal_, so declared after it
};
