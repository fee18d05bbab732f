// The pairing method, after Takenouchi (1921), as described by Eppstein
// ("Algorithms for Egyptian Fractions", the section on conflict
// resolution) and in sympy's egyptian_fraction(r, "Takenouchi"): start
// from p copies of 1/q and, while two terms are equal, replace the pair
//     1/k + 1/k = 1/(k/2)                          for even k,
//     1/k + 1/k = 1/((k+1)/2) + 1/(k(k+1)/2)       for odd k.
// Each replacement keeps the sum and never adds a term, so there are at
// most p terms. Which pair goes first does not matter for the result: a
// replacement only removes its own pair and adds terms, so two possible
// replacements stay possible after each other and give the same multiset
// (they commute), and every order ends in the same expansion. sympy takes
// the smallest pair first, and so does this code.
//
// p may have thousands of digits, so the copies are counted per
// denominator, and all the pairs of one denominator are replaced at once.
// The denominators may grow far beyond q²: 3-digit fractions end with
// terms of over a thousand digits.
#include "arithmetic/metody_lista.h"

#include <map>
#include <set>

#include "arithmetic/metody_wspolne.h"

namespace {

// The bytes a denominator takes in the working set: its limbs, and a fixed
// allowance for its count and the nodes of the map and the set around it.
std::size_t bajty(const Liczba &x)
{
    constexpr std::size_t WEZLY = 128;
    return (boost::multiprecision::msb(x) + 8) / 8 + WEZLY;
}

// The copies of each denominator, the denominators with two or more, and
// the bytes all the denominators in hand take.
struct Wielozbior {
    std::map<Liczba, Liczba> ile;
    std::set<Liczba> powtorzone;
    std::size_t wszystkie_bajty = 0;

    void dodaj(const Liczba &mianownik, const Liczba &kopie)
    {
        auto [pozycja, nowy] = ile.try_emplace(mianownik, 0);
        if (nowy)
            wszystkie_bajty += bajty(mianownik);
        pozycja->second += kopie;
        if (pozycja->second >= 2)
            powtorzone.insert(mianownik);
    }

    void usun(std::map<Liczba, Liczba>::iterator pozycja)
    {
        wszystkie_bajty -= bajty(pozycja->first);
        ile.erase(pozycja);
    }
};

// The digits a working denominator may have. A denominator only comes
// down by being paired (about halved), halving it j times needs about 2^j
// copies, and there are never more than p copies in all; so one that passes
// the digit limit by the digits of p is taken as a refusal. The terms
// themselves are checked against the limit exactly at the end.
std::size_t cyfry_robocze(const Liczba &p, const Granice &granice)
{
    return granice.limit_cyfr + cyfry(p).size() + 1;
}

// The working set may hold more denominators than the expansion has terms:
// 31/60 = 1/2 + 1/60 has six in hand at once, 255/508 (two terms) twelve,
// and no bound by the final count is known. So the term limit is checked
// on the result only, and the working set is held to a size of its own,
// unrelated to --max-terms: this much, and room for one more term at the
// digit limit. Memory stays bounded whatever the numerator (p copies may
// pair for a very long time, and a bound that grew with the term limit
// would let 10^300 copies take gigabytes before the refusal); a result is
// refused by it only when its terms in hand take more than this, that is
// some 150 million digits in all.
constexpr std::size_t ZAPAS_BAJTOW = std::size_t{64} << 20;

std::size_t bajty_robocze(const Granice &granice)
{
    // 10^N has at most 3.33·N + 1 bits, so at most 0.42·N + 1 bytes.
    return ZAPAS_BAJTOW + granice.limit_cyfr / 2 + 1 + bajty(1);
}

} // namespace

bool sparuj_powtorzenia(std::map<Liczba, Liczba> ile, const Liczba &kopie, const Granice &granice,
                        Rozwiniecie &wynik)
{
    wynik = {};
    const std::size_t limit_roboczy = cyfry_robocze(kopie, granice);
    const std::size_t limit_bajtow = bajty_robocze(granice);
    Wielozbior zbior;
    for (const auto &[mianownik, n] : ile)
        zbior.dodaj(mianownik, n);
    Liczba pary, polowa, iloczyn;
    while (!zbior.powtorzone.empty()) {
        const Liczba k = *zbior.powtorzone.begin();
        zbior.powtorzone.erase(zbior.powtorzone.begin());
        auto pozycja = zbior.ile.find(k);
        pary = pozycja->second >> 1;
        if (boost::multiprecision::bit_test(pozycja->second, 0))
            pozycja->second = 1;
        else
            zbior.usun(pozycja);

        if (!boost::multiprecision::bit_test(k, 0)) {
            polowa = k >> 1;
            zbior.dodaj(polowa, pary);
        } else {
            polowa = (k + 1) >> 1;
            iloczyn = k * polowa;
            if (za_wiele_cyfr(iloczyn, limit_roboczy))
                return odmowa_cyfr(granice, wynik);
            zbior.dodaj(polowa, pary);
            zbior.dodaj(iloczyn, pary);
        }
        if (zbior.wszystkie_bajty > limit_bajtow) {
            wynik.powod = "wyrazy posrednie parowania zajelyby ponad " + std::to_string(limit_bajtow >> 20) +
                          " MB pamieci";
            return false;
        }
    }
    // Every count is now 1; the map holds them in increasing order.
    if (zbior.ile.size() > granice.limit_wyrazow)
        return odmowa_wyrazow(granice, wynik);
    for (const auto &[mianownik, n] : zbior.ile)
        if (!dopisz_wyraz(mianownik, granice, wynik))
            return false;
    return true;
}

bool metoda_parowania(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik)
{
    return sparuj_powtorzenia({{m, l}}, l, granice, wynik);
}
