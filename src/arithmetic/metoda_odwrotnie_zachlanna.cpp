// The reverse greedy method (K. S. Brown, "Reverse greed for unit
// fractions"; in the form of Eppstein's "Algorithms for Egyptian
// Fractions"): the expansion is built from the largest denominator down.
// Each step writes
//     x/y = x'/y' + 1/u,   d = x·y' - x'·y,   u = y·y'/d,
// with the new denominator y' as small as possible. It is enough to try
// the divisors d of y²; each gives y' = d·x^-1 mod y, and is valid when
// x' = (x·y' - d)/y > 0, that is x·y' > d. Of the valid d the one with the
// least y' is taken (the least d among equal y'); d divides y·y', so 1/u
// is a unit fraction, and y' < y, so the steps end, at a remainder 1/y'.
// The terms may repeat (23/231 gives 1/11 + 1/231 + 1/231), and the
// notebook resolves repeats by the pairing method; so does this code
// (metoda_parowania.cpp). 31/311 = 1/16 + 1/28 + 1/688 + 1/93611.
//
// The divisors of y² need y factored, by trial division here, so the
// method takes denominators below 10^12 only (divisors up to 10^6 tried)
// and refuses larger ones. The numerators and denominators fit in 64 bits;
// the divisors d of y² and the products do not (d, u <= y² < 10^24), so
// they are taken in 128.
#include "arithmetic/metody_lista.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "arithmetic/metody_wspolne.h"

namespace {

__extension__ typedef unsigned __int128 u128;  // GCC's, pedantic or not
using u64 = std::uint64_t;

// The largest denominator the method takes: trial division up to its
// square root, a million divisions, stays well under a second.
constexpr u64 NAJWIEKSZY_MIANOWNIK = 1000000000000ULL;

// The primes of y with their exponents.
std::vector<std::pair<u64, unsigned>> czynniki(u64 y)
{
    std::vector<std::pair<u64, unsigned>> wynik;
    for (u64 p = 2; p * p <= y; p += (p == 2 ? 1 : 2)) {
        unsigned wykladnik = 0;
        while (y % p == 0) {
            y /= p;
            ++wykladnik;
        }
        if (wykladnik != 0)
            wynik.emplace_back(p, wykladnik);
    }
    if (y > 1)
        wynik.emplace_back(y, 1);
    return wynik;
}

// Every divisor of y², in 128 bits: above y they pass 2^64 once y >= 2^32.
std::vector<u128> dzielniki_kwadratu(u64 y)
{
    std::vector<u128> wynik{1};
    for (const auto &[p, wykladnik] : czynniki(y)) {
        const std::size_t dotychczas = wynik.size();
        for (std::size_t i = 0; i < dotychczas; ++i) {
            u128 dzielnik = wynik[i];
            for (unsigned k = 0; k < 2 * wykladnik; ++k) {
                dzielnik *= p;
                wynik.push_back(dzielnik);
            }
        }
    }
    return wynik;
}

// x^-1 mod y, gcd(x, y) = 1, by the extended Euclid algorithm.
u64 odwrotnosc(u64 x, u64 y)
{
    std::int64_t a = static_cast<std::int64_t>(x % y), b = static_cast<std::int64_t>(y), u = 1, v = 0;
    while (a != 0) {
        const std::int64_t iloraz = b / a;
        b -= iloraz * a;
        v -= iloraz * u;
        std::swap(a, b);
        std::swap(u, v);
    }
    const auto modul = static_cast<std::int64_t>(y);
    return static_cast<u64>(((v % modul) + modul) % modul);
}

u64 nwd(u64 a, u64 b)
{
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

Liczba z_128(u128 x)
{
    Liczba wynik = static_cast<u64>(x >> 64);
    wynik <<= 64;
    wynik += static_cast<u64>(x);
    return wynik;
}

} // namespace

bool metoda_odwrotnie_zachlanna(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik)
{
    wynik = {};
    u64 x = 0, y = 0;
    if (!do_64_bitow(m, y) || y >= NAJWIEKSZY_MIANOWNIK || !do_64_bitow(l, x)) {
        wynik.powod = "mianownik ma wiecej niz 12 cyfr: ta metoda rozklada go na czynniki";
        return false;
    }
    std::map<Liczba, Liczba> wyrazy;
    Liczba ile_wyrazow = 0;
    while (x != 1) {
        const u64 odwrotna = odwrotnosc(x, y);
        u64 najlepszy_y = 0;  // y' = 0 is never valid
        u128 najlepszy_d = 0;
        for (u128 d : dzielniki_kwadratu(y)) {
            const auto nowy_y = static_cast<u64>(d % y * odwrotna % y);
            if (nowy_y == 0 || static_cast<u128>(x) * nowy_y <= d)
                continue;
            if (najlepszy_y == 0 || nowy_y < najlepszy_y || (nowy_y == najlepszy_y && d < najlepszy_d)) {
                najlepszy_y = nowy_y;
                najlepszy_d = d;
            }
        }
        // d = 1 is always valid (x > 1 and y' >= 1), so one was found.
        const u128 u = static_cast<u128>(y) * najlepszy_y / najlepszy_d;
        wyrazy[z_128(u)] += 1;
        ile_wyrazow += 1;
        u64 nowy_x = static_cast<u64>((static_cast<u128>(x) * najlepszy_y - najlepszy_d) / y);
        u64 nowy_y = najlepszy_y;
        const u64 dzielnik = nwd(nowy_x, nowy_y);
        x = nowy_x / dzielnik;
        y = nowy_y / dzielnik;
    }
    wyrazy[Liczba(y)] += 1;
    ile_wyrazow += 1;
    return sparuj_powtorzenia(std::move(wyrazy), ile_wyrazow, granice, wynik);
}
