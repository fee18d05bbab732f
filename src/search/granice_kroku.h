// The bounds of one step of the walk, as pure arithmetic on the remainder
// a/b, the k terms left and the bound B on the denominators: no state, so
// each is tested on its own. Inline, as the step asks them at every node.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "arithmetic/calkowite.h"
#include "arithmetic/liczba.h"
#include "search/ograniczenia.h"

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

// ---- the rules of one step, written once for both widths ----
//
// The native walk asks them with its numbers in 64 bits (below 2^62) and
// their products in Liczba128, the walk past it in Liczba throughout. What
// the two widths do differently is only in the few pieces below.

// (k b - 1) / a, the last d with a d < k b; in 64 bits where k b fits, a
// 128-bit division being slow.
inline Liczba128 ostatni_przed_k(std::uint64_t b, std::size_t k, std::uint64_t a)
{
    std::uint64_t kb = 0;
    if (__builtin_mul_overflow(b, static_cast<std::uint64_t>(k), &kb))
        return (static_cast<Liczba128>(b) * k - 1) / a;
    return (kb - 1) / a;
}
inline Liczba ostatni_przed_k(const Liczba &b, std::size_t k, const Liczba &a)
{
    return (b * k - 1) / a;
}

inline Liczba128 w_gore(Liczba128 licznik, Liczba128 mianownik)
{
    return w_gore_128(licznik, mianownik);
}
Liczba w_gore(const Liczba &licznik, const Liczba &mianownik);

inline double do_double(std::uint64_t x)
{
    return static_cast<double>(x);
}
inline double do_double(Liczba128 x)
{
    return x <= UINT64_MAX ? static_cast<double>(static_cast<std::uint64_t>(x)) : static_cast<double>(x);
}
inline double do_double(const Liczba &x)
{
    return x.convert_to<double>();
}

// The harmonic bound h as a denominator; false when it is past what the
// width takes as one (unbounded integers take h only as a 64-bit integer).
inline bool z_harmonicznego(double h, Liczba128 &d)
{
    d = static_cast<Liczba128>(h);
    return true;
}
inline bool z_harmonicznego(double h, Liczba &d)
{
    constexpr double NATYWNIE = 1e18;
    if (h >= NATYWNIE)
        return false;
    d = Liczba(static_cast<std::uint64_t>(h));
    return true;
}

// The range of the next of k >= 2 terms for the remainder a/b (lowest
// terms), from `od` on; a, b and od of the type N (std::uint64_t natively),
// the range and the bounds of the wider T (Liczba128).
template <typename T> struct ZakresKroku {
    T od, do_;
    // The bound on the denominators or on their sum narrowed it: a larger
    // one might allow more.
    bool przyciety = false;
};

// Narrows the range by every rule of the step, in this order: 1/d < a/b;
// a d < k b; the harmonic tail; with a bound B (when `B` is set) room for
// k - 1 larger terms up to B; with a bound S on the sum (when `S` is set;
// `suma` the denominators so far) the least the k terms left can add up
// to; the candidates of the constraints. False when nothing is left.
template <typename N, typename T>
bool zakres_kroku(const N &a, const N &b, std::size_t k, const N &od, const T *B, const T *S, const T &suma,
                  const Ograniczenia &ograniczenia, ZakresKroku<T> &z)
{
    z.przyciety = false;
    z.od = T(b / a + 1);
    if (z.od < od)
        z.od = T(od);
    z.do_ = ostatni_przed_k(b, k, a);
    if (k > 2) {
        const double h = harmoniczny(do_double(a) / do_double(b), k);
        T h_d;
        if (h > 0 && h < do_double(z.do_) && z_harmonicznego(h, h_d))
            z.do_ = h_d;
    }
    if (B != nullptr) {
        // a/b - 1/d >= (k - 1)/B for some d needs a B > (k - 1) b.
        const T aB = T(a) * *B, reszta_B = T(b) * (k - 1);
        if (aB <= reszta_B || *B < k)
            return z.przyciety = true, false;
        const T z_granicy = w_gore(T(T(b) * *B), T(aB - reszta_B));
        if (z_granicy > *B)
            return z.przyciety = true, false;
        if (z_granicy > z.od) {
            z.od = z_granicy;
            z.przyciety = true;
        }
        if (z.do_ > *B - (k - 1)) {  // room for k - 1 larger terms up to B
            z.do_ = *B - (k - 1);
            z.przyciety = true;
        }
    }
    if (S != nullptr) {
        // The k terms left add up to at least k^2 b/a (Cauchy-Schwarz) and
        // to at least k d + k (k - 1)/2.
        const T trojkat = T(k) * (k - 1) / 2;
        if (suma + trojkat > *S || suma + w_gore(T(T(k) * k * T(b)), T(a)) > *S)
            return z.przyciety = true, false;
        const T z_sumy = (*S - suma - trojkat) / k;
        if (z.do_ > z_sumy) {
            z.do_ = z_sumy;
            z.przyciety = true;
        }
    }
    z.od = ograniczenia.pierwszy_od(z.od);
    z.do_ = ograniczenia.ostatni_do(z.do_);
    return z.od <= z.do_;
}

// Whether the candidate d, of k terms left, still leaves room: k - 1 larger
// terms up to B (lowered meanwhile by the expansions found), and the k
// terms from d on within the bound S on the sum. The candidates come in
// increasing order, so once one fails, so do the rest.
template <typename T>
bool kandydat_miesci_sie(const T &d, std::size_t k, bool ograniczona, const T &B, bool z_suma, const T &S, const T &suma)
{
    return !(ograniczona && d + (k - 1) > B) && !(z_suma && suma + T(k) * d + T(k) * (k - 1) / 2 > S);
}

// The first denominator of a walk cut into subtrees at most `pierwszy_do`;
// false when nothing is left of [od, do_].
template <typename T> bool pierwszy_w_zakresie(const T &pierwszy_do, const T &od, T &do_)
{
    if (do_ > pierwszy_do)
        do_ = pierwszy_do;
    return od <= do_;
}

} // namespace spacer
