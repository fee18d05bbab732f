// Speed of the searches (shortest, smallest) and of counting expansions.
// Run with `make bench`; the figures are in README.md beside this file.
#include <benchmark/benchmark.h>

#include "arithmetic/metody.h"
#include "arithmetic/wyliczanie.h"

namespace {

// One method on l/m, proven best (the budget is far above the time taken).
void Metoda(benchmark::State &state, const char *nazwa, long l, long m)
{
    const OpisMetody *opis = znajdz_metode(nazwa);
    Granice granice;
    granice.budzet_sekund = 600;
    Rozwiniecie wynik;
    for (auto _ : state) {
        opis->metoda(Liczba(l), Liczba(m), granice, wynik);
        benchmark::DoNotOptimize(wynik.mianowniki.data());
    }
    if (!wynik.udowodniony)
        state.SkipWithError("not proven");
    state.counters["terms"] = static_cast<double>(wynik.mianowniki.size());
}
BENCHMARK_CAPTURE(Metoda, shortest_732_733, "shortest", 732, 733)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Metoda, shortest_77_79, "shortest", 77, 79)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Metoda, shortest_16_17, "shortest", 16, 17)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Metoda, smallest_7_19, "smallest", 7, 19)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Metoda, smallest_5_121, "smallest", 5, 121)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Metoda, smallest_77_79, "smallest", 77, 79)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Metoda, smallest_31_311, "smallest", 31, 311)->Unit(benchmark::kMillisecond);

// The count of the expansions of l/m into K terms.
void Liczenie(benchmark::State &state, long l, long m, std::size_t wyrazy)
{
    std::uint64_t ile = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ile = policz_rozwiniecia(Liczba(l), Liczba(m), wyrazy, Granice{}).ile);
    state.counters["expansions"] = static_cast<double>(ile);
}
BENCHMARK_CAPTURE(Liczenie, K7_732_733, 732, 733, 7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Liczenie, K7_1_1, 1, 1, 7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Liczenie, K6_1_1, 1, 1, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Liczenie, K4_5_19, 5, 19, 4)->Unit(benchmark::kMillisecond);
// Past the native range (about 2^61.4): the last pair from the divisors of b^2.
BENCHMARK_CAPTURE(Liczenie, K2_1_3129887182459501488, 1, 3129887182459501488L, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
