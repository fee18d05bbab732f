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
// The divisors of y² need y factored: by the searches' factoring, which
// keeps the budget (--budget), as does the visit of the divisors (a y of
// many primes has very many); when it runs out the method refuses. While
// y is a 64-bit value the divisors and the products are taken in 128 bits
// (d, u <= y²), beyond in unbounded integers.
#include "arithmetic/metody_lista.h"

#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arithmetic/calkowite.h"
#include "arithmetic/czynniki.h"
#include "arithmetic/metody_wspolne.h"
#include "arithmetic/zegar.h"

namespace {

// The least valid y' over the divisors d of y² and its least d, y being
// factored into `czynniki` and x·odwrotna = 1 mod y: W holds y² and the
// products, T holds y. False when the budget ran out.
template <typename T, typename W, typename C>
bool najlepszy_krok(const T &x, const T &y, const T &odwrotna, const std::vector<C> &czynniki, Zegar *zegar,
                    T &najlepszy_y, W &najlepszy_d)
{
    najlepszy_y = 0;  // y' = 0 is never valid
    najlepszy_d = 0;
    T nowy_y;
    const auto sprawdz = [&](const W &d) {
        nowy_y = static_cast<T>(d % y * odwrotna % y);
        if (nowy_y != 0 && static_cast<W>(x) * nowy_y > d &&
            (najlepszy_y == 0 || nowy_y < najlepszy_y || (nowy_y == najlepszy_y && d < najlepszy_d))) {
            najlepszy_y = nowy_y;
            najlepszy_d = d;
        }
        return true;
    };
    // d = 1 is always valid (x > 1 and y' >= 1), so one is found.
    return dzielniki_kwadratu(czynniki, W(1), static_cast<W>(static_cast<W>(y) * y), sprawdz, zegar);
}

// The refusal when the budget runs out.
bool odmowa_czasu(const Granice &granice, Rozwiniecie &wynik)
{
    wynik.mianowniki.clear();
    wynik.powod = "ta metoda nie skonczyla w " + sekundy_budzetu(granice) +
                  ": rozklada mianowniki na czynniki; czas mozna wydluzyc opcja --budget";
    return false;
}

} // namespace

bool metoda_odwrotnie_zachlanna(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik)
{
    wynik = {};
    // Below 2^32 a step costs microseconds (y² has at most 3^9 divisors),
    // and so do all of them together, while the clock costs two system
    // calls: it is started only for a larger denominator.
    std::optional<Zegar> zegar;
    if (msb(m) >= 32)
        zegar.emplace(granice);
    Zegar *przerwanie = zegar ? &*zegar : nullptr;
    // Kept between calls, as the unbounded integers' storage.
    thread_local std::vector<Czynnik64> czynniki_64;
    thread_local std::vector<Czynnik> czynniki;
    thread_local Liczba x, y, u, nowy_x, nowy_y, odwrotna, d, dzielnik;
    std::map<Liczba, Liczba> wyrazy;
    Liczba ile_wyrazow = 0;
    // x/y on native integers once y fits in 64 bits (and from then on).
    std::uint64_t x_64 = 0, y_64 = 0;
    bool natywne = do_64_bitow(m, y_64);
    if (natywne) {
        x_64 = l.convert_to<std::uint64_t>();
    } else {
        x = l;
        y = m;
    }
    while (natywne ? x_64 != 1 : x != 1) {
        if (natywne) {
            rozloz_na_czynniki_64(y_64, czynniki_64);
            std::uint64_t y_nowe = 0;
            Liczba128 d_128 = 0;
            if (!najlepszy_krok(x_64, y_64, odwrotnosc_modulo_64(x_64, y_64), czynniki_64, przerwanie, y_nowe, d_128))
                return odmowa_czasu(granice, wynik);
            wyrazy[z_128(static_cast<Liczba128>(y_64) * y_nowe / d_128)] += 1;
            const auto x_nowe = static_cast<std::uint64_t>((static_cast<Liczba128>(x_64) * y_nowe - d_128) / y_64);
            const std::uint64_t g = std::gcd(x_nowe, y_nowe);
            x_64 = x_nowe / g;
            y_64 = y_nowe / g;
        } else {
            if (!rozloz_na_czynniki(y, czynniki, przerwanie))
                return odmowa_czasu(granice, wynik);
            odwrotnosc_modulo(x, y, odwrotna);
            if (!najlepszy_krok(x, y, odwrotna, czynniki, przerwanie, nowy_y, d))
                return odmowa_czasu(granice, wynik);
            u = y * nowy_y / d;
            wyrazy[u] += 1;
            nowy_x = (x * nowy_y - d) / y;
            dzielnik = gcd(nowy_x, nowy_y);
            x = nowy_x / dzielnik;
            y = nowy_y / dzielnik;
            if (do_64_bitow(y, y_64)) {
                x_64 = x.convert_to<std::uint64_t>();  // below y
                natywne = true;
            }
        }
        ile_wyrazow += 1;
    }
    wyrazy[natywne ? Liczba(y_64) : y] += 1;
    ile_wyrazow += 1;
    return sparuj_powtorzenia(std::move(wyrazy), ile_wyrazow, granice, wynik);
}
