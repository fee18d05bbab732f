#include "arithmetic/czynniki.h"

#include <algorithm>

#ifdef ULAMKI_FLINT
#include <atomic>

#include <dlfcn.h>
#include <flint/flint.h>
#include <flint/ulong_extras.h>
#endif

namespace {

#ifdef ULAMKI_FLINT

// FLINT (with NTL, MPFR and gf2x behind it) is loaded on the first
// factoring, not when the program starts: loading it costs more than the
// rest of the start together, and most runs never factor. Without it the
// program factors on its own below, only more slowly.
struct Flint {
    decltype(&::n_factor) rozloz = nullptr;
    decltype(&::flint_cleanup) sprzatnij = nullptr;
};

std::atomic<bool> flint_wczytana{false};

const Flint *flint()
{
    static const Flint f = [] {
        Flint wynik;
        void *biblioteka = dlopen(ULAMKI_FLINT_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (biblioteka == nullptr)
            return wynik;
        wynik.rozloz = reinterpret_cast<decltype(&::n_factor)>(dlsym(biblioteka, "n_factor"));
        wynik.sprzatnij = reinterpret_cast<decltype(&::flint_cleanup)>(dlsym(biblioteka, "flint_cleanup"));
        if (wynik.rozloz == nullptr || wynik.sprzatnij == nullptr)
            return Flint{};
        flint_wczytana.store(true);
        return wynik;
    }();
    return f.rozloz != nullptr ? &f : nullptr;
}

#endif

void uporzadkuj(std::vector<Czynnik> &czynniki)
{
    std::sort(czynniki.begin(), czynniki.end(), [](const Czynnik &x, const Czynnik &y) { return x.p < y.p; });
}

// Small primes are divided out first; what is left has no factor below this.
constexpr unsigned GRANICA_PROBNYCH = 1000;

// Miller-Rabin with the first twelve primes as bases: no composite below
// 318665857834031151167461 (= 399165290221 * 798330580441, which passes
// them all) does. From there on GMP's Baillie-PSW test has the last word
// (no composite is known to pass it); the cpp_int build (Windows) has no
// such test and keeps the twelve bases.
constexpr unsigned PODSTAWY[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
#ifdef ULAMKI_GMP
const Liczba GRANICA_PODSTAW("318665857834031151167461");
#endif

// x^d mod n by squaring and multiplying, asking `przerwanie` now and then:
// for a number of many thousand digits one power takes seconds.
bool potega_modulo(Liczba &x, const Liczba &d, const Liczba &n, Przerwanie *przerwanie)
{
    constexpr unsigned CO_ILE_BITOW = 64;
    const Liczba podstawa = x;
    x = 1;
    for (auto bit = static_cast<std::ptrdiff_t>(msb(d)); bit >= 0; --bit) {
        x = x * x % n;
        if (bit_test(d, static_cast<unsigned>(bit)))
            x = x * podstawa % n;
        if (bit % CO_ILE_BITOW == 0 && przerwanie != nullptr && przerwanie->przerwac())
            return false;
    }
    return true;
}

// Whether n is prime; `przerwanie` may end it, and then `przerwany` is set.
bool pierwsza(const Liczba &n, Przerwanie *przerwanie, bool &przerwany)
{
    przerwany = false;
    for (unsigned p : PODSTAWY) {
        if (n == p)
            return true;
        if (n % p == 0)
            return false;
    }
    Liczba d = n - 1;
    unsigned s = 0;
    while (!bit_test(d, 0)) {
        d >>= 1;
        ++s;
    }
    const Liczba n_1 = n - 1;
    for (unsigned p : PODSTAWY) {
        Liczba x = p;
        if (!potega_modulo(x, d, n, przerwanie)) {
            przerwany = true;
            return false;
        }
        if (x == 1 || x == n_1)
            continue;
        bool zlozona = true;
        for (unsigned i = 1; i < s && zlozona; ++i) {
            x = x * x % n;
            zlozona = x != n_1;
        }
        if (zlozona)
            return false;
    }
#ifdef ULAMKI_GMP
    // Almost surely prime by now; Baillie-PSW costs about three more bases.
    if (n >= GRANICA_PODSTAW)
        return mpz_probab_prime_p(n.backend().data(), 24) != 0;
#endif
    return true;
}

// A proper factor of the composite n (no factor below GRANICA_PROBNYCH), by
// Brent's form of Pollard's rho, the gcds taken a batch of steps at a time;
// 0 when `przerwanie` ended it. The search may take as long as the square
// root of n's second largest prime, so it asks after every batch.
Liczba dzielnik_rho(const Liczba &n, Przerwanie *przerwanie)
{
    constexpr unsigned PACZKA = 64;
    const auto przerwac = [przerwanie] { return przerwanie != nullptr && przerwanie->przerwac(); };
    for (unsigned c = 1;; ++c) {
        Liczba y = 2, x, ys, q = 1, g = 1;
        for (unsigned long r = 1; g == 1; r *= 2) {
            x = y;
            for (unsigned long i = 0; i < r; ++i) {
                y = (y * y + c) % n;
                if (i % PACZKA == PACZKA - 1 && przerwac())
                    return 0;
            }
            for (unsigned long k = 0; k < r && g == 1; k += PACZKA) {
                if (przerwac())
                    return 0;
                ys = y;
                for (unsigned long i = 0; i < PACZKA && i < r - k; ++i) {
                    y = (y * y + c) % n;
                    q = q * (x > y ? x - y : y - x) % n;
                }
                g = gcd(q, n);
            }
        }
        if (g == n) {
            // The batch overshot: step one at a time from its start.
            do {
                ys = (ys * ys + c) % n;
                g = gcd(x > ys ? x - ys : ys - x, n);
            } while (g == 1);
        }
        if (g != n)
            return g;
    }
}

bool rozloz_reszte(const Liczba &n, std::vector<Czynnik> &czynniki, Przerwanie *przerwanie)
{
    if (n == 1)
        return true;
    bool przerwany = false;
    const bool jest_pierwsza = pierwsza(n, przerwanie, przerwany);
    if (przerwany)
        return false;
    if (jest_pierwsza) {
        for (Czynnik &c : czynniki)
            if (c.p == n) {
                ++c.wykladnik;
                return true;
            }
        czynniki.push_back({n, 1});
        return true;
    }
    Liczba d = dzielnik_rho(n, przerwanie);
    if (d == 0)
        return false;
    return rozloz_reszte(d, czynniki, przerwanie) && rozloz_reszte(n / d, czynniki, przerwanie);
}

} // namespace

bool rozloz_na_czynniki(const Liczba &n, std::vector<Czynnik> &czynniki, Przerwanie *przerwanie)
{
    czynniki.clear();
#ifdef ULAMKI_FLINT
    std::uint64_t n_64 = 0;
    if (do_64_bitow(n, n_64) && flint() != nullptr) {
        thread_local std::vector<Czynnik64> male;
        rozloz_na_czynniki_64(n_64, male);
        for (const Czynnik64 &c : male)
            czynniki.push_back({Liczba(c.p), c.wykladnik});
        return true;
    }
#endif
    Liczba reszta = n;
    for (unsigned p = 2; p < GRANICA_PROBNYCH && reszta != 1; p += (p == 2 ? 1 : 2)) {
        if (reszta % p != 0)
            continue;
        Czynnik c{Liczba(p), 0};
        while (reszta % p == 0) {
            reszta /= p;
            ++c.wykladnik;
        }
        czynniki.push_back(std::move(c));
    }
    const bool caly = rozloz_reszte(reszta, czynniki, przerwanie);
    uporzadkuj(czynniki);
    return caly;
}

void rozloz_na_czynniki_64(std::uint64_t n, std::vector<Czynnik64> &czynniki)
{
    // Numbers this small by trial division (at most 128 divisions), as fast
    // as FLINT at this size: a run that factors only such numbers (reverse
    // greedy on an ordinary fraction) does not load FLINT, which costs more
    // than the rest of its start.
    constexpr std::uint64_t GRANICA_MALYCH = std::uint64_t{1} << 16;
    if (n < GRANICA_MALYCH) {
        czynniki.clear();
        for (std::uint64_t p = 2; p * p <= n; p += (p == 2 ? 1 : 2)) {
            if (n % p != 0)
                continue;
            czynniki.push_back({p, 0});
            for (; n % p == 0; n /= p)
                ++czynniki.back().wykladnik;
        }
        if (n > 1)
            czynniki.push_back({n, 1});
        return;
    }
#ifdef ULAMKI_FLINT
    if (const Flint *f = flint()) {
        czynniki.clear();
        n_factor_t rozklad;
        n_factor_init(&rozklad);
        f->rozloz(&rozklad, n, 1);
        for (int i = 0; i < rozklad.num; ++i)
            czynniki.push_back({rozklad.p[i], static_cast<unsigned>(rozklad.exp[i])});
        std::sort(czynniki.begin(), czynniki.end(), [](const Czynnik64 &x, const Czynnik64 &y) { return x.p < y.p; });
        return;
    }
#endif
    thread_local std::vector<Czynnik> duze;
    rozloz_na_czynniki(Liczba(n), duze);
    czynniki.clear();
    for (const Czynnik &c : duze)
        czynniki.push_back({c.p.convert_to<std::uint64_t>(), c.wykladnik});
}

void zwolnij_czynniki_watku()
{
#ifdef ULAMKI_FLINT
    if (flint_wczytana.load())
        flint()->sprzatnij();
#endif
}
