// The bounds of one step of the walk, as pure arithmetic on the remainder
// a/b, the k terms left and the bound B on the denominators: no state, so
// each is tested on its own. Inline, as the step asks them at every node.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "arithmetic/calkowite.h"
#include "arithmetic/liczba.h"

namespace spacer {

// The most k distinct terms from 1/d on add up to is 1/d + ... +
// 1/(d + k - 1), which is below ln((d + k - 1/2) / (d - 1/2)), as 1/x is
// convex and each 1/i below its integral from i - 1/2 to i + 1/2. They
// reach r only if d <= (k - 1/2 + e^r / 2) / (e^r - 1): far below k / r
// when r is not small (d1 <= 5 for 1 in 8 terms, against d1 < 8). Computed
// in double with a margin, and only where r is not too small to matter.
constexpr double NAJMNIEJSZA_RESZTA_HARMONICZNA = 1e-6;
constexpr double ZAPAS_HARMONICZNY = 1e-9;
constexpr double SZEREG_WYKLADNICZY = 0.5;

// The bound on d, or 0 when there is none worth using.
inline double harmoniczny(double r, std::size_t k)
{
    if (!(r >= NAJMNIEJSZA_RESZTA_HARMONICZNA))
        return 0;
    // e^r - 1, or from below by its series' first terms where r is small:
    // the bound only grows, and the library call costs more than the rest
    // of a node near the leaves.
    const double e = r < SZEREG_WYKLADNICZY ? r * (1 + r / 2 * (1 + r / 3 * (1 + r / 4))) : std::expm1(r);
    return (static_cast<double>(k) - 0.5 + 0.5 * (e + 1)) / e * (1 + ZAPAS_HARMONICZNY) + 1;
}

// b divides the least common multiple of the k denominators left, all
// distinct and at most B, so b <= B (B - 1) ... (B - k + 1).
inline bool miesci_mianownik(std::uint64_t b, std::uint64_t B, std::size_t k)
{
    Liczba128 iloczyn = 1;
    for (std::size_t i = 0; i < k; ++i) {
        if (__builtin_mul_overflow(iloczyn, static_cast<Liczba128>(B - i), &iloczyn))
            return true;
        if (iloczyn >= b)
            return true;
    }
    return false;
}

// The k terms left, x_1 ... x_k, add up to e_(k-1) / e_k (the elementary
// symmetric sums of the x_i); in lowest terms a/b the numerator is
// e_(k-1) over a common factor, so a <= e_(k-1) < k B^(k-1) for k >= 2
// distinct terms up to B.
inline bool miesci_licznik(std::uint64_t a, std::uint64_t B, std::size_t k)
{
    Liczba128 iloczyn = k;
    for (std::size_t i = 1; i < k; ++i) {
        if (__builtin_mul_overflow(iloczyn, static_cast<Liczba128>(B), &iloczyn))
            return true;
        if (iloczyn >= a)
            return true;
    }
    return iloczyn > a;
}

// The remainder after a next term d, for a/b with k terms after d, has a
// numerator below L = k B^(k-1) (miesci_licznik); it is (a d - b)/g with g
// dividing gcd(b, d)^2 (a prime of b and d to unequal powers divides a d -
// b only to the lower one; a is prime to b), so d serves only when a d - b
// < L gcd(b, d)^2 <= L d^2. 0 when that cuts nothing: L >= a, as a d - b <
// a d <= a d^2. For k >= 2, where the numerator bound is strict.
inline Liczba128 licznik_reszty_do(std::uint64_t a, std::uint64_t B, std::size_t k)
{
    Liczba128 L = k;
    for (std::size_t i = 1; i < k && L < a; ++i)
        L *= B;  // below 2^64 times B
    return L < a ? L : 0;
}

// The least gcd(b, d) of a next term d that leaves room for k terms up to
// B after it. The remainder after d has a denominator of at least
// b / gcd(b, d) (b's prime powers that d lacks stay whole), and at most
// B (B - 1) ... (B - k + 1): near the end of a walk, where b is large, only
// the few d sharing much with b can serve, and one small gcd tells which.
inline std::uint64_t wspolny_dzielnik_od(std::uint64_t b, std::uint64_t B, std::size_t k)
{
    Liczba128 iloczyn = 1;
    for (std::size_t i = 0; i < k; ++i) {
        if (__builtin_mul_overflow(iloczyn, static_cast<Liczba128>(B - i), &iloczyn) || iloczyn >= b)
            return 1;
    }
    const auto P = static_cast<std::uint64_t>(iloczyn);  // below b
    return b / P + (b % P != 0 ? 1 : 0);
}

// The same as miesci_mianownik() above, in unbounded integers.
bool miesci_mianownik(const Liczba &b, const Liczba &B, std::size_t k);

// ceil(licznik / mianownik).
inline Liczba128 w_gore_128(Liczba128 licznik, Liczba128 mianownik)
{
    return licznik / mianownik + (licznik % mianownik != 0 ? 1 : 0);
}

} // namespace spacer
