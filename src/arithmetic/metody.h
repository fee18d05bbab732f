// The methods of expansion: one table naming each, its description, and the
// function that turns a fraction into the denominators of its unit fractions
// (or into the reason it will not). Each method lives in a file of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/liczba.h"
#include "arithmetic/rozklad_dokladny.h"
#include "search/ograniczenia.h"

// The default of --max-terms.
constexpr std::size_t DOMYSLNY_LIMIT_WYRAZOW = 10000;

// Where a long search reports how far it has got: the number of candidate
// terms it has tried so far.
class PostepSzukania {
public:
    virtual void pokaz(std::uint64_t proby) = 0;

protected:
    ~PostepSzukania() = default;
};

// What every method is held to.
struct Granice {
    // No denominator of the expansion may have more digits than this.
    std::size_t limit_cyfr = DOMYSLNY_LIMIT_CYFR;
    // No expansion may have more terms than this.
    std::size_t limit_wyrazow = DOMYSLNY_LIMIT_WYRAZOW;
    // The searches' and the enumeration's number of terms: exactly this
    // many (--terms; 0: any number).
    std::size_t wyrazy = 0;
    // Which denominators the searches, the enumeration (--all, --count)
    // and the comparison's searches may use: --odd, --min-denominator,
    // --max-denominator.
    Ograniczenia ograniczenia;
    // Seconds a search may take for one fraction; then it gives the best
    // expansion found so far, not proven best.
    double budzet_sekund = 10;
    // The enumeration's threads (-j), and the part of it to walk
    // (--part=czesc/czesci; czesci 0: the whole).
    unsigned watki = 1;
    unsigned czesc = 0, czesci = 0;
    // Told now and then by a long search; may be nullptr. A pointer to an
    // object its caller owns, so that the options stay constant-initialised
    // and trivially destructible (they are one object per thread).
    PostepSzukania *postep = nullptr;
};

struct Rozwiniecie {
    // The unit fractions' denominators, strictly increasing.
    std::vector<Liczba> mianowniki;
    // A search's answer is proven best; false when its budget ran out and
    // `mianowniki` is the best found so far.
    bool udowodniony = true;
    // Empty on success; otherwise why there is no expansion, in Polish
    // without diacritics, e.g. powod_limitu_cyfr(6).
    std::string powod;
    // A search's proof that there is none (with `powod`), or that there is
    // none shorter (with `uwaga`), holds only for denominators within the
    // digit limit: the limit cut some branch of it.
    bool w_limicie_cyfr = false;
    // A note on an answer found, in words; empty when there is none.
    std::string uwaga;
};

// l/m in lowest terms, 0 < l < m. True with `wynik.mianowniki` filled, or
// false with `wynik.powod` set.
using Metoda = bool (*)(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);

// For a method that takes one term at a time: why it took 1/c from the
// remainder l/m, one line in Polish without diacritics, with the numbers;
// `poprzedni` is the term taken before it, 0 for the first.
using Uzasadnienie = std::string (*)(const Liczba &l, const Liczba &m, const Liczba &c, const Liczba &poprzedni);

// What kind of method a row of the table is.
enum class RodzajMetody {
    WLASNA,     // the program's own greedy: in 32 bits unless asked to compute exactly
    ZWYKLA,     // any other method that constructs its expansion: exact integers
    SZUKANIE,   // a search for the best expansion, within a time budget
};

struct OpisMetody {
    const char *nazwa;   // as given to -m / --method
    RodzajMetody rodzaj;
    const char *opis;    // one line in Polish, for --help and the manual
    Metoda metoda;
    // Set for the methods that take one term at a time (--steps shows
    // them); nullptr for the others.
    Uzasadnienie uzasadnienie;
    // The method takes its terms from the largest down, so its steps do too.
    bool od_najwiekszego;
};

// Every method, greedy first.
const std::vector<OpisMetody> &metody();

// The program's own greedy, the method of a run that names none.
const OpisMetody &metoda_zachlanna();

// The method of that name, or nullptr.
const OpisMetody *znajdz_metode(std::string_view nazwa);
