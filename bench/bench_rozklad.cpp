// Speed of the expansion and of the layout. Run with `make bench`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <vector>

#include "rozklad_programu.h"
#include "console/uklad.h"

namespace {

// Every proper fraction with a denominator up to `range(0)`.
void WszystkieDoMianownika(benchmark::State &state)
{
    const std::int32_t najwiekszy = static_cast<std::int32_t>(state.range(0));
    std::int64_t ile = 0;
    for (auto _ : state) {
        for (std::int32_t m = 2; m <= najwiekszy; ++m)
            for (std::int32_t l = 1; l < m; ++l) {
                rozloz_w_stanie(l, m);
                benchmark::DoNotOptimize(stan.liczenie);
            }
        ile += static_cast<std::int64_t>(najwiekszy) * (najwiekszy - 1) / 2;
    }
    state.SetItemsProcessed(ile);
}
BENCHMARK(WszystkieDoMianownika)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Single fractions: an ordinary one, the longest expansions found by the
// sweep, and those whose reductions cost most by subtraction.
void JedenUlamek(benchmark::State &state)
{
    const auto l = static_cast<std::int32_t>(state.range(0));
    const auto m = static_cast<std::int32_t>(state.range(1));
    for (auto _ : state) {
        rozloz_w_stanie(l, m);
        benchmark::DoNotOptimize(stan.liczenie);
    }
}
BENCHMARK(JedenUlamek)
    ->Args({3, 4})
    ->Args({7, 15})
    ->Args({123, 127})
    ->Args({30, 31})
    ->Args({2013, 2024})
    ->Args({125, 127})
    ->Args({1, 46340})
    ->Args({2147483646, 2147483647});

// Nanoseconds of one conversion of l/m: the best of a few timed runs, so that
// an interrupt does not pass for a slow fraction.
double czas_jednego(std::int32_t l, std::int32_t m)
{
    constexpr int POWTORZENIA = 100;
    double najlepszy = 1e18;
    for (int proba = 0; proba < 5; ++proba) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < POWTORZENIA; ++i) {
            rozloz_w_stanie(l, m);
            benchmark::DoNotOptimize(stan.liczenie);
        }
        std::chrono::duration<double, std::nano> czas = std::chrono::steady_clock::now() - start;
        najlepszy = std::min(najlepszy, czas.count() / POWTORZENIA);
    }
    return najlepszy;
}

// Each fraction with a denominator up to 300 timed on its own: the median
// and the slowest conversion, in nanoseconds.
void MedianaINajwolniejszy(benchmark::State &state)
{
    std::vector<double> czasy;
    double najwolniejszy = 0;
    std::int32_t wolny_l = 0, wolny_m = 0;
    for (auto _ : state) {
        czasy.clear();
        for (std::int32_t m = 2; m <= 300; ++m)
            for (std::int32_t l = 1; l < m; ++l) {
                double jeden = czas_jednego(l, m);
                czasy.push_back(jeden);
                if (jeden > najwolniejszy) {
                    najwolniejszy = jeden;
                    wolny_l = l;
                    wolny_m = m;
                }
            }
    }
    std::nth_element(czasy.begin(), czasy.begin() + czasy.size() / 2, czasy.end());
    state.counters["median_ns"] = czasy[czasy.size() / 2];
    state.counters["slowest_ns"] = najwolniejszy;
    state.counters["slowest_l"] = wolny_l;
    state.counters["slowest_m"] = wolny_m;
}
BENCHMARK(MedianaINajwolniejszy)->Iterations(1)->Unit(benchmark::kMillisecond);

// The three-row layout of 24/100 (five columns), into memory.
void Uklad(benchmark::State &state)
{
    std::ostringstream wyjscie;
    std::streambuf *dawny = std::cout.rdbuf(wyjscie.rdbuf());
    rozloz_w_stanie(24, 100);
    for (auto _ : state) {
        wyjscie.str("");
        wyswietl_ulamki();
    }
    std::cout.rdbuf(dawny);
}
BENCHMARK(Uklad);

} // namespace

BENCHMARK_MAIN();
