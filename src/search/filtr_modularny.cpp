#include "search/filtr_modularny.h"

#include <algorithm>

#include "arithmetic/calkowite.h"

namespace {

// uzyte[j], j = 1 .. J: j is in some nonempty J' with sum 1/j = r (mod p).
std::vector<char> krotnosci_uzyteczne(std::uint64_t p, std::uint64_t J, std::uint64_t r)
{
    std::vector<std::uint64_t> odwrotne(J + 1);
    for (std::uint64_t j = 1; j <= J; ++j)
        odwrotne[j] = odwrotnosc_modulo_64(j, p);
    std::vector<char> uzyte(J + 1, 0);
    if (J <= NAJWIECEJ_WPROST) {
        std::vector<std::uint64_t> suma(std::size_t{1} << J, 0);
        std::uint64_t w_dobrych = 0;
        for (std::uint64_t zbior = 1; zbior < suma.size(); ++zbior) {
            suma[zbior] = (suma[zbior & (zbior - 1)] + odwrotne[__builtin_ctzll(zbior) + 1]) % p;
            if (suma[zbior] == r)
                w_dobrych |= zbior;
        }
        for (std::uint64_t j = 1; j <= J; ++j)
            uzyte[j] = (w_dobrych >> (j - 1)) & 1;
        return uzyte;
    }
    // Residues reachable with j below i (przed[i]) and above i (po[i]).
    std::vector<std::vector<char>> przed(J + 2, std::vector<char>(p, 0)), po(J + 2, std::vector<char>(p, 0));
    przed[1][0] = 1;
    for (std::uint64_t j = 1; j <= J; ++j)
        for (std::uint64_t x = 0; x < p; ++x)
            if (przed[j][x]) {
                przed[j + 1][x] = 1;
                przed[j + 1][(x + odwrotne[j]) % p] = 1;
            }
    po[J][0] = 1;
    for (std::uint64_t j = J; j > 1; --j)
        for (std::uint64_t x = 0; x < p; ++x)
            if (po[j][x]) {
                po[j - 1][x] = 1;
                po[j - 1][(x + odwrotne[j]) % p] = 1;
            }
    for (std::uint64_t j = 1; j <= J; ++j) {
        const std::uint64_t brak = (r + p - odwrotne[j]) % p;  // what the others must add up to
        for (std::uint64_t x = 0; x < p && !uzyte[j]; ++x)
            uzyte[j] = przed[j][x] && po[j][(brak + p - x) % p];
    }
    return uzyte;
}

} // namespace

std::vector<char> filtr_modularny(const Liczba &l, const Liczba &m, std::uint64_t B)
{
    std::vector<char> uzyteczne(B + 1, 1), zlozona(B + 1, 0);
    uzyteczne[0] = 0;
    for (std::uint64_t p = 2; p <= B; ++p) {
        if (zlozona[p])
            continue;
        for (std::uint64_t w = p * p; w <= B; w += p)
            zlozona[w] = 1;
        std::uint64_t q = p;
        unsigned e = 1;
        for (; q <= B / p; q *= p)
            ++e;
        unsigned krotnosc = 0;
        Liczba reszta_m = m;
        while (krotnosc <= e && reszta_m % p == 0) {
            reszta_m /= p;
            ++krotnosc;
        }
        if (krotnosc > e) {
            std::fill(uzyteczne.begin(), uzyteczne.end(), 0);
            return uzyteczne;
        }
        const std::uint64_t J = B / q;
        const std::uint64_t r = krotnosc == e ? (l % p).convert_to<std::uint64_t>() *
                                                    odwrotnosc_modulo_64((reszta_m % p).convert_to<std::uint64_t>(), p) % p
                                              : 0;
        std::vector<char> uzyte = krotnosci_uzyteczne(p, J, r);
        bool jakis = false;
        for (std::uint64_t j = 1; j <= J; ++j) {
            uzyteczne[q * j] = uzyteczne[q * j] && uzyte[j];
            jakis = jakis || uzyte[j];
        }
        if (krotnosc == e && !jakis) {
            std::fill(uzyteczne.begin(), uzyteczne.end(), 0);
            return uzyteczne;
        }
    }
    return uzyteczne;
}

bool brak_w_granicy(const Liczba &l, const Liczba &m, const Liczba &granica)
{
    std::uint64_t granica_64 = 0;
    if (!do_64_bitow(granica, granica_64) || granica_64 > GRANICA_FILTRA)
        return false;
    std::vector<char> uzyteczne = filtr_modularny(l, m, granica_64);
    return std::find(uzyteczne.begin(), uzyteczne.end(), 1) == uzyteczne.end();
}
