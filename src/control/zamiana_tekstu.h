// Fractions given as text (an argument, the lines of a stream, a chunk of
// lines), each read, converted under the run's options and written to the
// channel it was handed (its equation, its steps, its table, its
// expansions or their count), or refused with its reason as a message.
// Below both the command line and the batch: it converts and writes, and
// knows nothing of where its text came from or which thread runs it.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/kanal.h"
#include "console/postep.h"
#include "control/odczyt_liczb.h"
#include "control/opcje.h"
#include "control/zamiana.h"
#include "search/sprawdzenie.h"
#include "search/wyliczanie.h"

// A word of the standard input: L/M in one word.
constexpr std::size_t NAJDLUZSZE_SLOWO = 2 * NAJDLUZSZA_LICZBA + 1;

class ZamianaTekstu {
public:
    // Results go to `kanal`; with `postep` a long conversion shows its
    // progress there (nullptr: none). `wypisane`: results were written
    // before (the next is set off by an empty line).
    ZamianaTekstu(const Opcje &opcje, Kanal &kanal, Postep *postep, bool wypisane = false);

    // One argument, L/M.
    void argument(std::string_view tekst);

    // Every line of `wejscie`: L/M or L M; empty lines are skipped.
    void z_wejscia(std::streambuf &wejscie);

    // A chunk of whole lines of a batch, converted as if results came
    // before it. Before a line that may take long, the channel is told that
    // what the lines before wrote may go out.
    void z_kawalka(std::string_view tekst);

    bool wszystkie() const { return wszystkie_; }
    // Every fraction not converted had no expansion within the digit limit
    // only (a search's proof the limit cut); true while none failed.
    bool tylko_w_limicie_cyfr() const { return !inne_bledy_; }
    // Results were written, before (as given to the constructor) or by it.
    bool cos_wypisane() const { return wypisane_ > 0; }
    // A result was written by it, where `wypisane` was given as true.
    bool wypisal_po_poprzednich() const { return wypisane_ > 1; }
    // What a batch converted elsewhere: every fraction or not, whether
    // those not were all within the digit limit only, a result or not.
    void dolicz(bool wszystkie, bool tylko_w_limicie_cyfr, bool wypisal);

private:
    void zamien(std::string_view jak_podany, std::string_view l_tekst, std::string_view m_tekst);
    void wiersz(std::size_t ile, bool za_duzo);
    void wypisz();
    void wylicz(std::string_view jak_podany);
    void wylicz_dowolnie(std::string_view jak_podany, const Liczba &l, const Liczba &m);
    Szacunek oszacuj_dowolnie(const Liczba &l, const Liczba &m) const;
    // The second way's verdict on an answer, as a message; a disagreement
    // counts as a fraction not converted.
    void zglos_sprawdzenie(std::string_view jak_podany, const WynikSprawdzenia &w);
    // `uciety`: only the beginning of the line was kept; `w_limicie_cyfr`:
    // no expansion proven within the digit limit only.
    void odrzuc(std::string_view jak_podany, const std::string &dlaczego, bool uciety = false,
                bool w_limicie_cyfr = false);

    Opcje opcje_;
    Kanal &kanal_;
    Postep *postep_;
    const OpisMetody &metoda_;
    Para para_;
    Zamiana zamiana_;
    Slowo slowa_[3];
    std::string wiersz_;        // a result line, reused
    std::string komunikat_;     // a straight line's message, reused
    std::size_t wypisane_ = 0;
    bool wszystkie_ = true;
    bool inne_bledy_ = false;  // a fraction not converted for another reason
};
