#include "arithmetic/rozklad.h"

#include <bit>
#include <limits>
#include <utility>

#include "control/stan.h"

namespace {

constexpr std::int32_t NAJWIEKSZA_32 = std::numeric_limits<std::int32_t>::max();

// a * b into `wynik`; false, with no signed overflow on the way, when the
// product does not fit in 32 signed bits.
bool iloczyn(std::int32_t a, std::int32_t b, std::int32_t &wynik)
{
    return !__builtin_mul_overflow(a, b, &wynik);
}

// The greedy steps' working values, held in registers while the steps run
// and written to the program state when they end.
struct Kroki {
    std::int32_t licznik;
    std::int32_t mianownik;
    std::int32_t c;
    std::int32_t liczenie;
};

void zapisz(const Kroki &k)
{
    stan.licznik = k.licznik;
    stan.mianownik = k.mianownik;
    stan.c = k.c;
    stan.liczenie = k.liczenie;
}

void poza_zakresem(const Kroki &k)
{
    zapisz(k);
    stan.sterowanie = ZAKRES_PRZEKROCZONY;
}

// Appends one denominator to m; false when m, or the layout's column widths
// (one more column when the reduced fraction is shown), would overflow.
bool dopisz(Kroki &k, std::int32_t mianownik)
{
    if (k.liczenie + stan.skrocenie >= POJEMNOSC - 1)
        return false;
    k.liczenie = k.liczenie + 1;
    stan.m[k.liczenie] = mianownik;
    return true;
}

// The greatest common divisor of two positive numbers: binary (Stein's),
// halving away the factors of two and subtracting the smaller from the
// larger, so no step needs a division; in the form whose next shift is
// counted while the smaller is chosen, not after it.
[[gnu::always_inline]] inline std::uint32_t nwd(std::uint32_t x, std::uint32_t y)
{
    int zera_x = std::countr_zero(x);
    const int zera_y = std::countr_zero(y);
    const int dwojki = std::min(zera_x, zera_y);
    auto b = static_cast<std::int32_t>(y >> zera_y);
    auto a = static_cast<std::int32_t>(x);
    while (a != 0) {
        a >>= zera_x;
        const std::int32_t roznica = b - a;  // both odd and below 2^31: no overflow
        zera_x = std::countr_zero(static_cast<std::uint32_t>(roznica));
        b = std::min(a, b);
        a = roznica < 0 ? -roznica : roznica;
    }
    return static_cast<std::uint32_t>(b) << dwojki;
}

// The remainder after a step in lowest terms: licznik/mianownik (already in
// lowest terms) minus 1/c is n/N with n = licznik c - mianownik and
// N = mianownik c. With g0 = gcd(mianownik, c), mianownik = g0 m', c = g0 c':
// n = g0 n', n' = licznik c' - m' shares nothing with m' or c', so
// gcd(n, N) = g0 gcd(n', g0). And as mianownik = c licznik - n, g0 is also
// gcd(n, c), of two numbers whose product is below mianownik: the same pair
// as naj_wsp_dz(n, N) gives, from small gcds.
void skroc_po_kroku(Kroki &k, std::int32_t n, std::int32_t nowy_mianownik)
{
    const std::uint32_t g0 = nwd(static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(k.c));
    k.licznik = n;
    k.mianownik = nowy_mianownik;
    if (g0 == 1)  // the common case: nothing to divide
        return;
    const std::uint32_t dzielnik = g0 * nwd(static_cast<std::uint32_t>(n) / g0, g0);
    k.licznik = n / static_cast<std::int32_t>(dzielnik);
    k.mianownik = nowy_mianownik / static_cast<std::int32_t>(dzielnik);
}

} // namespace

void naj_wsp_dz(std::int32_t a, std::int32_t b)
{
    stan.licznik = a;
    stan.mianownik = b;
    // The binary algorithm (nwd): the same divisor as repeated subtraction of
    // the smaller from the larger, but halving away the factors of two first,
    // so a pair like 1 over 2147483646 takes a few dozen steps, not two
    // thousand million.
    auto dzielnik = static_cast<std::int32_t>(nwd(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)));
    if (dzielnik != 1) {
        stan.licznik = stan.licznik / dzielnik;
        stan.mianownik = stan.mianownik / dzielnik;
    }
}

void rozloz_ulamek()
{
    naj_wsp_dz(stan.l, stan.m[0]);
    if (stan.l != stan.licznik) {
        stan.skrocenie = 1;
        stan.l_u = stan.licznik;
        stan.m_u = stan.mianownik;
    }

    // Greedy steps: take the largest unit fraction strictly below the
    // remainder until the remainder itself is a unit fraction. The first step
    // always runs, so a typed 1/M comes out as 1/(M + 1) + 1/(M(M + 1)).
    Kroki k{stan.licznik, stan.mianownik, stan.c, stan.liczenie};
    do {
        std::int32_t iloraz = k.mianownik / k.licznik;
        std::int32_t reszta = k.mianownik % k.licznik;
        std::int32_t nowy_mianownik;
        if (iloraz == NAJWIEKSZA_32)
            return poza_zakresem(k);
        k.c = iloraz + 1;
        if (!dopisz(k, k.c) || !iloczyn(k.mianownik, k.c, nowy_mianownik))
            return poza_zakresem(k);
        // licznik * c - mianownik is licznik - reszta: the same value, without
        // the product licznik * c, which may not fit.
        skroc_po_kroku(k, k.licznik - reszta, nowy_mianownik);
    } while (k.licznik != 1);

    if (!dopisz(k, k.mianownik))
        return poza_zakresem(k);
    if (stan.skrocenie == 0)
        stan.m_u = stan.m[0];

    // Final split: a last term equal to the reduced input denominator d would
    // repeat the input, so write 1/d as 1/(d + 1) + 1/(d(d + 1)).
    if (k.mianownik == stan.m_u) {
        std::int32_t d = k.mianownik;
        std::int32_t d_razy_d_plus_1;
        if (d == NAJWIEKSZA_32 || !iloczyn(d + 1, d, d_razy_d_plus_1))
            return poza_zakresem(k);
        stan.m[k.liczenie] = d + 1;
        if (!dopisz(k, d_razy_d_plus_1))
            return poza_zakresem(k);
    }
    zapisz(k);
}
