#include "arithmetic/zachlanna_32.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>


namespace {

constexpr std::int32_t NAJWIEKSZA_32 = std::numeric_limits<std::int32_t>::max();

// a * b into `wynik`; false, with no signed overflow on the way, when the
// product does not fit in 32 signed bits.
bool iloczyn(std::int32_t a, std::int32_t b, std::int32_t &wynik)
{
    return !__builtin_mul_overflow(a, b, &wynik);
}

// The greedy steps' working values, held in registers while the steps run
// and written to the result when they end. The remainder licznik/mianownik
// is kept in lowest terms only when that matters (see rozloz_32); the
// result gets it in lowest terms.
struct Kroki {
    std::int32_t licznik;
    std::int32_t mianownik;
    std::int32_t c;
    std::int32_t liczenie;
    bool skrocony;  // the remainder is known to be in lowest terms
    bool c_wybrany;
};

std::uint32_t nwd(std::uint32_t x, std::uint32_t y);

// The remainder in lowest terms; the gcd it was divided by.
std::int32_t skroc(Kroki &k)
{
    if (k.skrocony || k.licznik == 1)
        return 1;
    k.skrocony = true;
    const auto g = static_cast<std::int32_t>(nwd(static_cast<std::uint32_t>(k.licznik),
                                                 static_cast<std::uint32_t>(k.mianownik)));
    k.licznik /= g;
    k.mianownik /= g;
    return g;
}

void zapisz(Kroki k, Zachlanna32 &wynik)
{
    skroc(k);
    wynik.licznik = k.licznik;
    wynik.mianownik = k.mianownik;
    wynik.c = k.c;
    wynik.c_wybrany = k.c_wybrany;
    wynik.liczenie = k.liczenie;
}

void poza_zakresem(const Kroki &k, Zachlanna32 &wynik)
{
    zapisz(k, wynik);
    wynik.zakres = true;
}

// Appends one denominator to m; false when m, or the layout's column widths
// (one more column when the reduced fraction is shown), would overflow.
bool dopisz(Kroki &k, std::int32_t mianownik, Zachlanna32 &wynik)
{
    if (k.liczenie + (wynik.skrocony ? 1 : 0) >= POJEMNOSC - 1)
        return false;
    k.liczenie = k.liczenie + 1;
    wynik.m[k.liczenie] = mianownik;
    return true;
}

// The greatest common divisor of two positive numbers: binary (Stein's),
// halving away the factors of two and subtracting the smaller from the
// larger, so no step needs a division; in the form whose next shift is
// counted while the smaller is chosen, not after it.
std::uint32_t nwd(std::uint32_t x, std::uint32_t y)
{
    // Numbers of very different sizes: one division first, which takes as
    // many bits off the larger as several subtractions would.
    if (x > y)
        std::swap(x, y);
    if (y / 8 > x) {
        y %= x;
        if (y == 0)
            return x;
    }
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

} // namespace

Ulamek32 skroc_32(std::int32_t l, std::int32_t m)
{
    // The binary algorithm (nwd): the same divisor as repeated subtraction of
    // the smaller from the larger, but halving away the factors of two first,
    // so a pair like 1 over 2147483646 takes a few dozen steps, not two
    // thousand million.
    const auto dzielnik = static_cast<std::int32_t>(nwd(static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(m)));
    if (dzielnik == 1)
        return {l, m};
    return {l / dzielnik, m / dzielnik};
}

void rozloz_32(std::int32_t l, std::int32_t m, Zachlanna32 &wynik, std::int32_t zajete)
{
    wynik.zakres = false;
    wynik.m_u_ustawiony = false;
    const Ulamek32 skrocony = skroc_32(l, m);
    wynik.skrocony = l != skrocony.licznik;
    if (wynik.skrocony) {
        wynik.l_u = skrocony.licznik;
        wynik.m_u = skrocony.mianownik;
        wynik.m_u_ustawiony = true;
    }

    // Greedy steps: take the largest unit fraction strictly below the
    // remainder until the remainder itself is a unit fraction. The first step
    // always runs, so a typed 1/M comes out as 1/(M + 1) + 1/(M(M + 1)).
    //
    // The remainder is reduced only when the next product does not fit:
    // its value, and so c, does not depend on its terms, and it is a unit
    // fraction exactly when its numerator divides its denominator. What
    // must fit is the product of the denominator in lowest terms with c;
    // the result gets the remainder in lowest terms.
    Kroki k{skrocony.licznik, skrocony.mianownik, 0, zajete, true, false};
    for (bool pierwszy = true;; pierwszy = false) {
        std::int32_t iloraz = k.mianownik / k.licznik;
        std::int32_t reszta = k.mianownik % k.licznik;
        if (reszta == 0 && !pierwszy) {  // the remainder is 1/iloraz
            k.licznik = 1;
            k.mianownik = iloraz;
            break;
        }
        if (iloraz == NAJWIEKSZA_32)
            return poza_zakresem(k, wynik);
        k.c = iloraz + 1;
        k.c_wybrany = true;
        if (!dopisz(k, k.c, wynik))
            return poza_zakresem(k, wynik);
        std::int32_t nowy_mianownik;
        if (!iloczyn(k.mianownik, k.c, nowy_mianownik)) {
            reszta /= skroc(k);
            if (!iloczyn(k.mianownik, k.c, nowy_mianownik))
                return poza_zakresem(k, wynik);
        }
        // licznik * c - mianownik is licznik - reszta: the same value, without
        // the product licznik * c, which may not fit.
        k.licznik = k.licznik - reszta;
        k.mianownik = nowy_mianownik;
        k.skrocony = false;
    }

    if (!dopisz(k, k.mianownik, wynik))
        return poza_zakresem(k, wynik);
    if (!wynik.skrocony) {
        wynik.m_u = m;
        wynik.m_u_ustawiony = true;
    }

    // Final split: a last term equal to the reduced input denominator d would
    // repeat the input, so write 1/d as 1/(d + 1) + 1/(d(d + 1)).
    if (k.mianownik == wynik.m_u) {
        std::int32_t d = k.mianownik;
        std::int32_t d_razy_d_plus_1;
        if (d == NAJWIEKSZA_32 || !iloczyn(d + 1, d, d_razy_d_plus_1))
            return poza_zakresem(k, wynik);
        wynik.m[k.liczenie] = d + 1;
        if (!dopisz(k, d_razy_d_plus_1, wynik))
            return poza_zakresem(k, wynik);
    }
    zapisz(k, wynik);
}
