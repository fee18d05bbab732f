// Speed of the factoring past 64 bits: each product of two large primes of
// the tests' table (tests/dane/polpierwsze.txt), from nothing known (the
// primes a thread found are forgotten before each run), as the median of
// five; and how long a one-second budget takes to end the factoring of a
// product of two 30-digit primes, which would take the sieve some twenty.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arithmetic/czynniki.h"
#include "arithmetic/zegar.h"

namespace {

void Rozklad(benchmark::State &state, const std::string &n)
{
    const Liczba liczba(n);
    std::vector<Czynnik> czynniki;
    for (auto _ : state) {
        zapomnij_czynniki();
        if (!rozloz_na_czynniki(liczba, czynniki))
            state.SkipWithError("not factored");
    }
    state.counters["digits"] = static_cast<double>(n.size());
    state.counters["primes"] = static_cast<double>(czynniki.size());
}

void BudzetSekundy(benchmark::State &state)
{
    const Liczba n("210000000000000000000000038316800000000000000000001222959947");
    Granice granice;
    granice.budzet_sekund = 1;
    std::vector<Czynnik> czynniki;
    for (auto _ : state) {
        zapomnij_czynniki();
        Zegar zegar(granice);
        if (rozloz_na_czynniki(n, czynniki, &zegar))
            state.SkipWithError("factored within the budget");
    }
}
BENCHMARK(BudzetSekundy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One benchmark for each two-prime row of the table, named by its digits.
void zarejestruj()
{
    std::ifstream plik(ULAMKI_POLPIERWSZE);
    std::string linia;
    unsigned wiersz = 0;
    while (std::getline(plik, linia)) {
        if (linia.empty() || linia[0] == '#')
            continue;
        std::istringstream s(linia);
        std::string n;
        unsigned ile = 0;
        s >> n >> ile;
        ++wiersz;
        if (ile != 4)
            continue;  // not a product of two distinct primes
        const std::string nazwa = "Polpierwsza/" + std::to_string(n.size()) + "_cyfr/wiersz_" + std::to_string(wiersz);
        benchmark::RegisterBenchmark(nazwa.c_str(), Rozklad, n)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
}

} // namespace

int main(int argc, char **argv)
{
    zarejestruj();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
