// The one-line form of an equation, "6/8 = 3/4 = 1/2 + 1/5 + 1/20", built
// piece by piece at the end of a string: every result line of the program
// (-1, a batch, --all, a comparison's row) is made here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "arithmetic/liczba.h"

class JedenWiersz {
public:
    // Appends to `cel` from its present end.
    explicit JedenWiersz(std::string &cel) : cel_(cel), poczatek_(cel.size()) {}

    // A fraction of the equation: the first at the start, each next after " = ".
    void ulamek(std::int32_t licznik, std::int32_t mianownik);
    void ulamek(const Liczba &licznik, const Liczba &mianownik);
    void ulamek(std::string_view licznik, std::string_view mianownik);
    // A unit fraction 1/mianownik: the first after " = " (or at the start of
    // a line of terms alone), each next after " + ".
    void wyraz(std::int32_t mianownik);
    void wyraz(const Liczba &mianownik);
    void wyraz(std::string_view mianownik);
    // The line end.
    void koniec() { cel_.push_back('\n'); }

private:
    void przed_ulamkiem();
    void przed_wyrazem();
    void liczba(std::int32_t wartosc);
    void liczba(const Liczba &wartosc);

    std::string &cel_;
    std::size_t poczatek_;
    bool wyrazy_ = false;  // a term has been written
};
