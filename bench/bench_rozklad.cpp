// Speed of the expansion and of the layout, and of whole batches through
// the built program. Run with `make bench`; the figures are in README.md
// beside this file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <vector>

#include "arithmetic/zachlanna_32.h"
#include "rozklad_programu.h"
#include "console/uklad.h"

#include "pliki_ulamkow.h"

namespace {

// The 32-bit greedy's result, reused as every caller reuses it.
Zachlanna32 wynik;

// Every proper fraction with a denominator up to `range(0)`.
void WszystkieDoMianownika(benchmark::State &state)
{
    const std::int32_t najwiekszy = static_cast<std::int32_t>(state.range(0));
    std::int64_t ile = 0;
    for (auto _ : state) {
        for (std::int32_t m = 2; m <= najwiekszy; ++m)
            for (std::int32_t l = 1; l < m; ++l) {
                rozloz_32(l, m, wynik);
                benchmark::DoNotOptimize(wynik.liczenie);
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
        rozloz_32(l, m, wynik);
        benchmark::DoNotOptimize(wynik.liczenie);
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
            rozloz_32(l, m, wynik);
            benchmark::DoNotOptimize(wynik.liczenie);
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

// The whole program on a file of fractions: start, reading, conversion and
// formatting, writing (to /dev/null, as to any file) and exit.
void caly_proces(benchmark::State &state, const std::vector<std::string> &argumenty, const std::string &wejscie,
                 std::int64_t ulamkow)
{
    std::vector<std::string> polecenie{ULAMKI_PROGRAM};
    polecenie.insert(polecenie.end(), argumenty.begin(), argumenty.end());
    for (auto _ : state)
        uruchom_proces(polecenie, wejscie);
    state.SetItemsProcessed(state.iterations() * ulamkow);
}

// Every pair with a denominator up to 2000 (1,999,000), 32 bits, one line each.
void Wsadowo32Bity(benchmark::State &state)
{
    static const std::string plik = plik_ulamkow("2000", wszystkie_pary(2000));
    caly_proces(state, {"-1", "-"}, plik, 1999000);
}
BENCHMARK(Wsadowo32Bity)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every pair with a denominator up to 1000 (499,500), exact, terms up to 2,847 digits.
void WsadowoDokladnie(benchmark::State &state)
{
    static const std::string plik = plik_ulamkow("1000", wszystkie_pary(1000));
    caly_proces(state, {"-e", "-1", "-"}, plik, 499500);
}
BENCHMARK(WsadowoDokladnie)->Unit(benchmark::kMillisecond)->UseRealTime();

// Random pairs of `range(0)`-digit numbers, exact, up to the default digit
// limit: how the cost grows with the size of the input.
void DokladnieCyfr(benchmark::State &state)
{
    const auto cyfr = static_cast<std::size_t>(state.range(0));
    constexpr int ULAMKOW = 20;
    std::mt19937_64 los(20261215);
    std::uniform_int_distribution<int> cyfra(0, 9);
    std::string tresc;
    for (int i = 0; i < ULAMKOW; ++i) {
        std::string l = "1", m = "2";  // leading digits keep l < m at the same length
        for (std::size_t c = 1; c < cyfr; ++c) {
            l += static_cast<char>('0' + cyfra(los));
            m += static_cast<char>('0' + cyfra(los));
        }
        tresc += l + "/" + m + "\n";
    }
    const std::string plik = plik_ulamkow("cyfr" + std::to_string(cyfr), tresc);
    caly_proces(state, {"-e", "-1", "-"}, plik, ULAMKOW);
}
BENCHMARK(DokladnieCyfr)->Arg(5)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
