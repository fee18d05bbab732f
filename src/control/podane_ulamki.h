// The fractions given on the command line, as arguments or as lines of the
// standard input: each read, converted under the run's options and written
// out (its equation, its steps, its table, its expansions or their count),
// or refused with its reason on standard error.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

#include "control/odczyt_liczb.h"
#include "control/opcje.h"
#include "control/zamiana.h"

// The exit status: every fraction converted, or not.
constexpr int SUKCES = 0;
constexpr int NIE_ZAMIENIONO = 1;

// A word of the standard input: L/M in one word.
constexpr std::size_t NAJDLUZSZE_SLOWO = 2 * NAJDLUZSZA_LICZBA + 1;

class PodaneUlamki {
public:
    // `wypisane`: results were printed before (the next is set off by an
    // empty line).
    explicit PodaneUlamki(const Opcje &opcje, bool wypisane = false);

    // One argument, L/M.
    void argument(std::string_view tekst);

    // Every line of the standard input: L/M or L M; empty lines are skipped.
    // With more threads than one the lines go to them in chunks.
    void z_wejscia(unsigned watki);
    void z_wejscia(std::streambuf &wejscie);

    // A chunk of whole lines of a batch, on the thread converting it.
    void z_kawalka(std::string_view tekst);

    int kod() const { return wszystkie_ ? SUKCES : NIE_ZAMIENIONO; }
    bool wszystkie() const { return wszystkie_; }
    bool cos_wypisane() const { return wypisane_ > 0; }

private:
    void zamien(std::string_view jak_podany, std::string_view l_tekst, std::string_view m_tekst);
    void wiersz(std::size_t ile, bool za_duzo);
    void wypisz();
    void wylicz(std::string_view jak_podany);
    void z_wejscia_w_watkach(unsigned watki);
    // `uciety`: only the beginning of the line was kept.
    void odrzuc(std::string_view jak_podany, const std::string &dlaczego, bool uciety = false);

    Opcje opcje_;
    const OpisMetody &metoda_;
    Para para_;
    Zamiana zamiana_;
    Slowo slowa_[3];
    std::string wiersz_;        // a result line, reused
    std::string komunikat_;     // a straight line's message, reused
    std::size_t wypisane_ = 0;
    bool wszystkie_ = true;
};
