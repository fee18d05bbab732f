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

// The exit status: every fraction converted, or not.
constexpr int SUKCES = 0;
constexpr int NIE_ZAMIENIONO = 1;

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

    int kod() const { return zamiana_.wszystkie() ? SUKCES : NIE_ZAMIENIONO; }

private:
    const Opcje opcje_;
    Postep *const postep_;
    KanalStandardowy kanal_;
    ZamianaTekstu zamiana_;  // on kanal_, so declared after it
};
