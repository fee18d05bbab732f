// The one-line form of an equation, "6/8 = 3/4 = 1/2 + 1/5 + 1/20", built
// piece by piece at the end of a string: every result line of the program
// (-1, a batch, --all, a comparison's row) is made here.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "arithmetic/liczba.h"

class JedenWiersz {
public:
    // Appends to `cel` from its present end; what is still gathered reaches
    // it at the line end, or when the object goes.
    explicit JedenWiersz(std::string &cel) : cel_(cel) {}
    ~JedenWiersz() { zapisz(); }
    JedenWiersz(const JedenWiersz &) = delete;
    JedenWiersz &operator=(const JedenWiersz &) = delete;

    // A fraction of the equation: the first at the start, each next after " = ".
    void ulamek(std::int32_t licznik, std::int32_t mianownik)
    {
        przed_ulamkiem();
        liczba(licznik);
        stale("/");
        liczba(mianownik);
    }
    void ulamek(const Liczba &licznik, const Liczba &mianownik);
    void ulamek(std::string_view licznik, std::string_view mianownik);
    // A unit fraction 1/mianownik: the first after " = " (or at the start of
    // a line of terms alone), each next after " + ".
    void wyraz(std::int32_t mianownik)
    {
        przed_wyrazem();
        liczba(mianownik);
    }
    void wyraz(const Liczba &mianownik);
    void wyraz(std::string_view mianownik);
    // `ile` terms at once, from the 32-bit greedy's array.
    void wyrazy(const std::int32_t *mianowniki, std::size_t ile);
    // The line end.
    void koniec()
    {
        stale("\n");
        zapisz();
    }
    // What is gathered into the string now, for a line that ends without
    // a newline, before the string is read.
    void zapisz()
    {
        cel_.append(bufor_, uzyte_);
        uzyte_ = 0;
    }

private:
    // The pieces gather here and reach the string in one append: a batch
    // writes millions of lines, and an append per number would be most of
    // its time.
    static constexpr std::size_t BUFOR = 1024;  // a 32-bit greedy line whole
    static constexpr std::size_t NAJDLUZSZA_LICZBA_32 = 11;  // "-2147483648"

    void przed_ulamkiem()
    {
        if (cokolwiek_)
            stale(" = ");
        cokolwiek_ = true;
    }
    void przed_wyrazem()
    {
        if (wyrazy_)
            stale(" + 1/");
        else if (cokolwiek_)
            stale(" = 1/");
        else
            stale("1/");
        wyrazy_ = cokolwiek_ = true;
    }
    // A literal: its length known here, so the copy is a few moves, not a call.
    template <std::size_t N> void stale(const char (&z)[N])
    {
        constexpr std::size_t DLUGOSC = N - 1;
        if (BUFOR - uzyte_ < DLUGOSC)
            zapisz();
        std::memcpy(bufor_ + uzyte_, z, DLUGOSC);
        uzyte_ += DLUGOSC;
    }
    void znaki(std::string_view z)
    {
        if (z.size() > BUFOR - uzyte_) {
            zapisz();
            if (z.size() > BUFOR) {
                cel_.append(z);
                return;
            }
        }
        std::memcpy(bufor_ + uzyte_, z.data(), z.size());
        uzyte_ += z.size();
    }
    void liczba(std::int32_t wartosc)
    {
        if (BUFOR - uzyte_ < NAJDLUZSZA_LICZBA_32)
            zapisz();
        uzyte_ = static_cast<std::size_t>(std::to_chars(bufor_ + uzyte_, bufor_ + BUFOR, wartosc).ptr - bufor_);
    }
    void liczba(const Liczba &wartosc);

    std::string &cel_;
    char bufor_[BUFOR];
    std::size_t uzyte_ = 0;
    bool cokolwiek_ = false;  // a fraction or a term has been written
    bool wyrazy_ = false;     // a term has been written
};
