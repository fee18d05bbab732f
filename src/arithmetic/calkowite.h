// The small integer helpers the arithmetic shares: 128-bit products of
// 64-bit values for the native fast paths, the move of such values to and
// from the unbounded integers, parity and a native modular inverse.
#pragma once

#include <cstdint>
#include <numeric>
#include <utility>

#include "arithmetic/liczba.h"

// GCC's and Clang's 128-bit type, on Linux and MinGW-w64 alike.
__extension__ typedef unsigned __int128 Liczba128;

// Values below this stay on the native paths, so that twice a value, or a
// value plus a smaller one, can never wrap around.
constexpr std::uint64_t GRANICA_NATYWNA = std::uint64_t{1} << 62;

inline Liczba z_128(Liczba128 x)
{
    Liczba wynik = static_cast<std::uint64_t>(x >> 64);
    wynik <<= 64;
    wynik += static_cast<std::uint64_t>(x);
    return wynik;
}

// x >= 0 as a 128-bit value; the type's largest value when it does not fit.
inline Liczba128 do_128(const Liczba &x)
{
    if (x == 0)
        return 0;
    constexpr unsigned BITY = 128;
    if (boost::multiprecision::msb(x) >= BITY)
        return ~Liczba128{0};
    const Liczba gorna = x >> 64;
    const Liczba dolna = x - (gorna << 64);
    return (static_cast<Liczba128>(gorna.convert_to<std::uint64_t>()) << 64) | dolna.convert_to<std::uint64_t>();
}

inline bool parzysta(const Liczba &x)
{
    return !boost::multiprecision::bit_test(x, 0);
}

// x y mod m for x, y < m: their product fits in 128 bits and its quotient
// by m in 64, so one division instruction does what the library's general
// 128-bit remainder does slowly.
inline std::uint64_t mnoz_modulo_64(std::uint64_t x, std::uint64_t y, std::uint64_t m)
{
#if defined(__x86_64__) && defined(__GNUC__)
    std::uint64_t nizsze = 0, wyzsze = 0, iloraz = 0, reszta = 0;
    __asm__("mulq %3" : "=a"(nizsze), "=d"(wyzsze) : "a"(x), "rm"(y) : "cc");
    __asm__("divq %4" : "=a"(iloraz), "=d"(reszta) : "a"(nizsze), "d"(wyzsze), "rm"(m) : "cc");
    return reszta;
#else
    return static_cast<std::uint64_t>(static_cast<Liczba128>(x) * y % m);
#endif
}

// x^-1 mod y for gcd(x, y) = 1 and y >= 1 (0 for y = 1), by the extended
// Euclid algorithm with a = u x and b = v x (mod y), u and v kept in
// 0 .. y-1 so that nothing is signed and nothing wraps for any y.
inline std::uint64_t odwrotnosc_modulo_64(std::uint64_t x, std::uint64_t y)
{
    std::uint64_t a = x % y, b = y, u = 1, v = 0;
    while (a != 0) {
        const std::uint64_t iloraz = b / a;
        b -= iloraz * a;
        // iloraz <= y and u < y: the product is below y^2.
        const std::uint64_t odjemna = iloraz == y ? 0 : mnoz_modulo_64(iloraz, u, y);
        v = v >= odjemna ? v - odjemna : v + (y - odjemna);
        std::swap(a, b);
        std::swap(u, v);
    }
    return v;
}

// The value as a native integer, when it is below GRANICA_NATYWNA.
inline bool do_natywnej(const Liczba &x, std::uint64_t &wynik)
{
    return do_64_bitow(x, wynik) && wynik < GRANICA_NATYWNA;
}

// a/b - 1/d in lowest terms on native integers, from two small gcds: with
// g = gcd(b, d), b = g b', d = g d', the difference is (a d' - b') / (g b' d'),
// and a d' - b' shares no factor with b' or d', only possibly with g. False
// when a product passes 64 bits or the denominator reaches GRANICA_NATYWNA.
// g is gcd(b, d) when the caller has it, else 0.
inline bool roznica_natywna(std::uint64_t a, std::uint64_t b, std::uint64_t d, std::uint64_t g,
                            std::uint64_t &licznik, std::uint64_t &mianownik)
{
    // d is usually far smaller than b: one division first brings the
    // binary gcd down to d's size, where it is quick.
    if (g == 0)
        g = std::gcd(d, b % d);
    const std::uint64_t b1 = b / g, d1 = d / g;
    if (__builtin_mul_overflow(a, d1, &licznik))
        return false;
    licznik -= b1;
    const std::uint64_t g2 = g == 1 ? 1 : std::gcd(g, licznik % g);
    if (__builtin_mul_overflow(b1 * (g / g2), d1, &mianownik) || mianownik >= GRANICA_NATYWNA)
        return false;
    licznik /= g2;
    return true;
}
