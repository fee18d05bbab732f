// Whole batches through the built program, each beside its yardstick timed
// in the same iteration: `sed` over the same lines, the greedy in plain
// Python, one thread against two, an empty C++ program. The counters give
// both times and their ratio; the figures are in README.md beside this file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "pliki_ulamkow.h"

namespace {

// Seconds of one whole process, input from the file, both outputs to /dev/null.
double czas_procesu(const std::vector<std::string> &polecenie, const std::string &wejscie)
{
    const auto start = std::chrono::steady_clock::now();
    uruchom_proces(polecenie, wejscie);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times `nasz` and `miara` once per iteration (the iteration's time is
// ours); reports both, and how many times longer ours took.
void obok_miary(benchmark::State &state, const std::vector<std::string> &nasz, const std::vector<std::string> &miara,
                const std::string &wejscie, double elementow)
{
    double nasz_razem = 0, miara_razem = 0;
    for (auto _ : state) {
        const double m = czas_procesu(miara, wejscie);
        const double n = czas_procesu(nasz, wejscie);
        state.SetIterationTime(n);
        nasz_razem += n;
        miara_razem += m;
    }
    const auto razy = static_cast<double>(state.iterations());
    state.counters["ours_s"] = nasz_razem / razy;
    state.counters["yardstick_s"] = miara_razem / razy;
    state.counters["ours_per_yardstick"] = nasz_razem / miara_razem;
    if (elementow > 0)
        state.counters["per_s"] = elementow * razy / nasz_razem;
}

const std::string PROGRAM = ULAMKI_PROGRAM;

// 32 bits, every pair up to denominator 2000 (1,999,000; 870,077 range
// errors to standard error), beside sed 's/^/x/'. Default threads, and one.
void Wsad32BityObokSed(benchmark::State &state)
{
    static const std::string plik = plik_ulamkow("2000", wszystkie_pary(2000));
    const std::string watki = "-j" + std::to_string(state.range(0));
    obok_miary(state, {PROGRAM, "-1", watki, "-"}, {"sed", "s/^/x/"}, plik, 1999000);
}
BENCHMARK(Wsad32BityObokSed)->Arg(2)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Exact, every pair up to denominator 1000 (499,500), beside the greedy in
// plain Python integers (zachlanny.py).
void WsadDokladnieObokPythona(benchmark::State &state)
{
    static const std::string plik = plik_ulamkow("1000", wszystkie_pary(1000));
    const std::string watki = "-j" + std::to_string(state.range(0));
    obok_miary(state, {PROGRAM, "-e", "-1", watki, "-"}, {"python3", ULAMKI_ZACHLANNY_PY}, plik, 499500);
}
BENCHMARK(WsadDokladnieObokPythona)->Arg(2)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Two threads beside one: the exact sweep up to 2000, and a batch of
// searches (smallest, every pair up to denominator 90).
void DwaWatkiObokJednego(benchmark::State &state, std::vector<std::string> opcje, const std::string &plik,
                         double elementow)
{
    std::vector<std::string> dwa{PROGRAM, "-j2"}, jeden{PROGRAM, "-j1"};
    dwa.insert(dwa.end(), opcje.begin(), opcje.end());
    jeden.insert(jeden.end(), opcje.begin(), opcje.end());
    obok_miary(state, dwa, jeden, plik, elementow);
}
void DwaWatkiDokladnie(benchmark::State &state)
{
    static const std::string plik = plik_ulamkow("2000", wszystkie_pary(2000));
    DwaWatkiObokJednego(state, {"-e", "-1", "-"}, plik, 1999000);
}
BENCHMARK(DwaWatkiDokladnie)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
// Every pair up to 60 as `shortest` took 1.6 s on one thread, and 40 ms
// once small passes went without the modular filter: too little beside
// the start of the threads, so `smallest` up to 90 (about 1.3 s).
void DwaWatkiNajmniejsze(benchmark::State &state)
{
    static const std::string plik = plik_ulamkow("90", wszystkie_pary(90));
    DwaWatkiObokJednego(state, {"-m", "smallest", "-1", "-"}, plik, 4005);
}
BENCHMARK(DwaWatkiNajmniejsze)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// One count on two threads beside one: the walk cut into subtrees. 3/4
// into 7 terms (18722680 expansions) takes some 16 s on one thread.
void DwaWatkiJednoLiczenie(benchmark::State &state)
{
    DwaWatkiObokJednego(state, {"--count=7", "3/4"}, "", 0);
}
BENCHMARK(DwaWatkiJednoLiczenie)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// OEIS A006585(8): 1 as 8 distinct unit fractions, 151182379 ways, on two
// threads (54 minutes on one before the cut and the counting by halves).
void LiczenieA006585(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(czas_procesu({PROGRAM, "-j2", "--count=8", "1/1"}, ""));
}
BENCHMARK(LiczenieA006585)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The same count in 64 parts: eight of them, every eighth, each on one
// thread; how much longer the longest took than their mean.
void CzesciA006585(benchmark::State &state)
{
    constexpr int CZESCI = 64, PROBKA = 8;
    for (auto _ : state) {
        double razem = 0, najdluzej = 0;
        for (int i = 1; i <= CZESCI; i += CZESCI / PROBKA) {
            const double t = czas_procesu(
                {PROGRAM, "-j1", "--count=8", "--part=" + std::to_string(i) + "/" + std::to_string(CZESCI), "1/1"}, "");
            razem += t;
            najdluzej = std::max(najdluzej, t);
        }
        state.SetIterationTime(razem);
        state.counters["longest_per_mean"] = najdluzej / (razem / PROBKA);
    }
}
BENCHMARK(CzesciA006585)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The interactive program, keys from a file: start and quit, and its
// hardest conversion (123/127, the longest 32-bit expansion with a
// denominator up to 127) before quitting, beside an empty C++ program and
// beside one that writes a line through the standard streams.
void Interaktywnie(benchmark::State &state, const std::string &klawisze)
{
    const std::string plik = plik_ulamkow("wsad-klawisze" + std::to_string(klawisze.size()), klawisze);
    obok_miary(state, {PROGRAM}, {state.range(0) == 0 ? ULAMKI_PUSTY : ULAMKI_WITAJ}, plik, 0);
}
void StartIKoniec(benchmark::State &state)
{
    Interaktywnie(state, "k");
}
BENCHMARK(StartIKoniec)->Arg(0)->Arg(1)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
void NajtrudniejszaZamiana(benchmark::State &state)
{
    Interaktywnie(state, "z123\n127\nk");
}
BENCHMARK(NajtrudniejszaZamiana)->Arg(0)->Arg(1)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
