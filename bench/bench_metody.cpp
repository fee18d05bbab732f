// Speed of the methods of expansion beyond greedy: each method over every
// fraction with a denominator up to 100, the odd greedy's longest known
// small case, reverse greedy on 12-digit denominators, and the refusal of a
// 10,000-digit fraction. Run with `make bench`; the figures are in README.md
// beside this file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "arithmetic/metody.h"

namespace {

constexpr long NAJWIEKSZY_MIANOWNIK = 100;
// Splitting makes 2^p - 1 terms: up to p = 13 within the default limit of
// 10,000 terms.
constexpr long NAJWIEKSZY_LICZNIK_PODZIALU = 13;

// Whether the sweep gives l/m to the method: the odd greedy takes odd
// denominators only, splitting the numerators within the term limit.
bool w_zakresie(const std::string &nazwa, long l, long m)
{
    if (std::gcd(l, m) != 1)
        return false;
    if (nazwa == "odd-greedy")
        return m % 2 == 1;
    if (nazwa == "splitting")
        return l <= NAJWIEKSZY_LICZNIK_PODZIALU;
    return true;
}

// Every fraction in range with a denominator up to 100, by the method
// numbered range(0) in the table; refusals are counted, not timed apart.
void WszystkieDoMianownika100(benchmark::State &state)
{
    const OpisMetody &opis = metody()[static_cast<std::size_t>(state.range(0))];
    const std::string nazwa = opis.nazwa;
    state.SetLabel(nazwa);
    const Granice granice;
    Rozwiniecie wynik;
    std::int64_t ile = 0, odmowy = 0, wyrazy = 0;
    for (auto _ : state) {
        for (long m = 2; m <= NAJWIEKSZY_MIANOWNIK; ++m)
            for (long l = 1; l < m; ++l) {
                if (!w_zakresie(nazwa, l, m))
                    continue;
                if (!opis.metoda(l, m, granice, wynik))
                    ++odmowy;
                wyrazy += static_cast<std::int64_t>(wynik.mianowniki.size());
                ++ile;
            }
    }
    state.SetItemsProcessed(ile);
    state.counters["odmowy"] = benchmark::Counter(static_cast<double>(odmowy), benchmark::Counter::kAvgIterations);
    state.counters["wyrazy"] = benchmark::Counter(static_cast<double>(wyrazy), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WszystkieDoMianownika100)->DenseRange(0, static_cast<int>(metody().size()) - 1)->Unit(benchmark::kMillisecond);

// 3/179 by the odd greedy: 19 terms, the last of 439,492 digits.
void Nieparzysta3Przez179(benchmark::State &state)
{
    const OpisMetody *opis = znajdz_metode("odd-greedy");
    Granice granice;
    granice.limit_cyfr = 500000;
    Rozwiniecie wynik;
    for (auto _ : state) {
        if (!opis->metoda(3, 179, granice, wynik))
            state.SkipWithError(wynik.powod.c_str());
        benchmark::DoNotOptimize(wynik.mianowniki.data());
    }
}
BENCHMARK(Nieparzysta3Przez179)->Unit(benchmark::kMillisecond);

// Reverse greedy on fractions with 12-digit denominators (the largest its
// own trial division once took), each step's denominator factored.
void OdwrotnieZachlanna12Cyfr(benchmark::State &state)
{
    const OpisMetody &opis = *znajdz_metode("reverse-greedy");
    const std::pair<long, long> ulamki[] = {
        {415401792172, 500075517353}, {999999999988, 999999999989}, {2, 999999999989}, {999999999998, 999999999999},
    };
    const Granice granice;
    Rozwiniecie wynik;
    for (auto _ : state)
        for (const auto &[l, m] : ulamki) {
            if (!opis.metoda(l, m, granice, wynik))
                state.SkipWithError(wynik.powod.c_str());
            benchmark::DoNotOptimize(wynik.mianowniki.data());
        }
}
BENCHMARK(OdwrotnieZachlanna12Cyfr)->Unit(benchmark::kMillisecond);

// 2^33216 / 7^11832, two coprime 10,000-digit numbers whose continued
// fraction is like a random one's, refused by the method named with the
// default limits.
void Odmowa10000Cyfr(benchmark::State &state, const char *nazwa)
{
    const OpisMetody &opis = *znajdz_metode(nazwa);
    const Liczba l = boost::multiprecision::pow(Liczba(2), 33216);
    const Liczba m = boost::multiprecision::pow(Liczba(7), 11832);
    const Granice granice;
    Rozwiniecie wynik;
    for (auto _ : state) {
        if (opis.metoda(l, m, granice, wynik))
            state.SkipWithError("converted, not refused");
        benchmark::DoNotOptimize(wynik.powod.data());
    }
}
BENCHMARK_CAPTURE(Odmowa10000Cyfr, golomb, "golomb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Odmowa10000Cyfr, continued_fraction, "continued-fraction")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Odmowa10000Cyfr, engel, "engel")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
