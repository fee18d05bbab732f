// Speed of the searches (shortest, smallest) and of counting expansions,
// and of the research questions of the OEIS over their whole published
// ranges. Run with `make bench`; the figures are in README.md beside this
// file.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "arithmetic/metody.h"
#include "search/dowolna_dlugosc.h"
#include "search/sprawdzenie.h"
#include "search/wyliczanie.h"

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
BENCHMARK_CAPTURE(Metoda, smallest_732_733, "smallest", 732, 733)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Metoda, shortest_27538_27539, "shortest", 27538, 27539)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Metoda, smallest_27538_27539, "smallest", 27538, 27539)->Unit(benchmark::kMillisecond);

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

// The research questions: each benchmark asks one question of the OEIS for
// every n of its published range, in one iteration (each range takes
// seconds to tens of seconds), and checks each answer against the published value, so that a
// search made faster but wrong shows as an error, not as a figure. A
// search must also prove its answer: one cut short by the budget would
// time the budget. The budget is the tests' (bez_pospiechu), far above
// the time any n takes.
constexpr double BUDZET_PYTANIA = 600;

// A030659, the smallest largest denominator of 1 in n terms, from n = 3.
constexpr std::size_t A030659_OD = 3;
const long A030659[] = {6,   12,  15,  15,  18,  20,  24,  24,  28,  30,  33,  33,  35,  36,  40,
                        42,  48,  52,  52,  54,  55,  55,  56,  60,  63,  72,  75,  75,  76,  76,
                        77,  78,  80,  85,  85,  88,  90,  95,  96,  96,  100, 102, 104, 104, 108,
                        110, 114, 115, 115, 119, 119, 120, 126, 130, 132, 135, 138, 143, 144, 144};
// A213062, the least sum of the denominators of 1 in n terms, from n = 3.
constexpr std::size_t A213062_OD = 3;
const long A213062[] = {11,  24,  38,  50,  71,  87,  106, 127, 151, 185, 211,
                        249, 288, 325, 364, 406, 459, 508, 550, 613, 676, 728};
// A192881, the fewest terms of 1 with every denominator at least n, from n = 1.
constexpr std::size_t A192881_OD = 1;
const long A192881[] = {1, 3, 5, 8, 10, 11, 13, 15, 17, 19, 21, 23, 25};
// A144063, the expansions of 1 in K terms with denominators up to 256:
// only K = 8, 9, 10, where the time goes (the smaller K are quick).
constexpr std::size_t A144063_OD = 8;
constexpr std::uint64_t A144063_DO_MIANOWNIKA = 256;
const long A144063[] = {46980, 367368, 2705235};

// The method's answer for 1 under `granice`, kept from the optimiser;
// false, with the benchmark skipped, when it is not proven (or none).
bool odpowiedz(benchmark::State &state, const char *nazwa, const Granice &granice, std::size_t n,
               Rozwiniecie &wynik)
{
    const bool udane = znajdz_metode(nazwa)->metoda(Liczba(1), Liczba(1), granice, wynik);
    benchmark::DoNotOptimize(wynik.mianowniki.data());
    if (udane && wynik.udowodniony)
        return true;
    state.SkipWithError(("n = " + std::to_string(n) + ": not proven " + wynik.powod).c_str());
    return false;
}

// Whether the answer for n is the published value; if not, the benchmark
// is skipped with both.
bool zgodne(benchmark::State &state, std::size_t n, const Liczba &wartosc, long opublikowana)
{
    if (wartosc == opublikowana)
        return true;
    state.SkipWithError(
        ("n = " + std::to_string(n) + ": " + wartosc.str() + ", published " + std::to_string(opublikowana)).c_str());
    return false;
}

// `smallest` with n = od, od + 1, ... terms: the largest denominator, each
// against `wartosci`.
template <std::size_t N> void najmniejsze_od(benchmark::State &state, std::size_t od, const long (&wartosci)[N])
{
    Granice granice;
    granice.budzet_sekund = BUDZET_PYTANIA;
    Rozwiniecie wynik;
    for (auto _ : state)
        for (std::size_t i = 0; i < N; ++i) {
            granice.wyrazy = od + i;
            if (!odpowiedz(state, "smallest", granice, granice.wyrazy, wynik) ||
                !zgodne(state, granice.wyrazy, wynik.mianowniki.back(), wartosci[i]))
                return;
        }
}

void NajmniejszeA030659(benchmark::State &state)
{
    najmniejsze_od(state, A030659_OD, A030659);
}
BENCHMARK(NajmniejszeA030659)->Iterations(1)->Unit(benchmark::kMillisecond);

// `least-sum` with n terms: the sum of the denominators.
void NajmniejszaSumaA213062(benchmark::State &state)
{
    Granice granice;
    granice.budzet_sekund = BUDZET_PYTANIA;
    Rozwiniecie wynik;
    for (auto _ : state)
        for (std::size_t i = 0; i < std::size(A213062); ++i) {
            granice.wyrazy = A213062_OD + i;
            if (!odpowiedz(state, "least-sum", granice, granice.wyrazy, wynik))
                return;
            Liczba suma = 0;
            for (const Liczba &mianownik : wynik.mianowniki)
                suma += mianownik;
            if (!zgodne(state, granice.wyrazy, suma, A213062[i]))
                return;
        }
}
BENCHMARK(NajmniejszaSumaA213062)->Iterations(1)->Unit(benchmark::kMillisecond);

// `shortest` with every denominator at least n: the number of terms.
void NajkrotszeA192881(benchmark::State &state)
{
    Granice granice;
    granice.budzet_sekund = BUDZET_PYTANIA;
    Rozwiniecie wynik;
    for (auto _ : state)
        for (std::size_t i = 0; i < std::size(A192881); ++i) {
            granice.ograniczenia.ustaw_od(A192881_OD + i);
            if (!odpowiedz(state, "shortest", granice, granice.ograniczenia.od(), wynik) ||
                !zgodne(state, granice.ograniczenia.od(), wynik.mianowniki.size(), A192881[i]))
                return;
        }
}
BENCHMARK(NajkrotszeA192881)->Iterations(1)->Unit(benchmark::kMillisecond);

// The count of the K-term expansions of 1 up to 256.
void LiczenieA144063(benchmark::State &state)
{
    Granice granice;
    granice.ograniczenia.ustaw_do(A144063_DO_MIANOWNIKA);
    for (auto _ : state)
        for (std::size_t i = 0; i < std::size(A144063); ++i) {
            const std::size_t wyrazy = A144063_OD + i;
            const std::uint64_t ile = policz_rozwiniecia(Liczba(1), Liczba(1), wyrazy, granice).ile;
            benchmark::DoNotOptimize(ile);
            if (!zgodne(state, wyrazy, ile, A144063[i]))
                return;
        }
}
BENCHMARK(LiczenieA144063)->Iterations(1)->Unit(benchmark::kMillisecond);

// Beyond the published: A030659 for n = 63 to 80, as badania/b030659.txt
// holds them (each confirmed by the elimination). Goal: ten minutes in all.
constexpr std::size_t NOWE_A030659_OD = 63;
const long NOWE_A030659[] = {145, 150, 152, 153, 154, 155, 155, 160, 161, 161, 162, 168, 171, 174, 174, 175, 180, 182};

void NajmniejszeNoweA030659(benchmark::State &state)
{
    najmniejsze_od(state, NOWE_A030659_OD, NOWE_A030659);
}
BENCHMARK(NajmniejszeNoweA030659)->Iterations(1)->Unit(benchmark::kMillisecond);

// The second proof of the same answers: the elimination over the
// denominators up to each. Goal: within a few times the search.
void SprawdzenieNoweA030659(benchmark::State &state)
{
    Granice granice;
    granice.budzet_sekund = BUDZET_PYTANIA;
    for (auto _ : state)
        for (std::size_t i = 0; i < std::size(NOWE_A030659); ++i) {
            granice.wyrazy = NOWE_A030659_OD + i;
            Rozwiniecie wynik;
            state.PauseTiming();  // the search is timed above
            if (!odpowiedz(state, "smallest", granice, granice.wyrazy, wynik))
                return;
            state.ResumeTiming();
            const WynikSprawdzenia w = sprawdz_szukanie(Liczba(1), Liczba(1), "smallest", wynik.mianowniki, granice);
            if (w.stan != Sprawdzenie::ZGODNE) {
                state.SkipWithError(("n = " + std::to_string(granice.wyrazy) + ": " + w.opis).c_str());
                return;
            }
        }
}
BENCHMARK(SprawdzenieNoweA030659)->Iterations(1)->Unit(benchmark::kMillisecond);

// The expansions of 1/2 of any length into reciprocals of the squares of
// 2 to 45 (Graham's and two more), by the elimination. Goal: under a second.
void KwadratyDowolnie(benchmark::State &state)
{
    Granice granice;
    granice.ograniczenia.ustaw_kwadraty();
    granice.ograniczenia.ustaw_od(4);
    granice.ograniczenia.ustaw_do(45 * 45);
    Liczba ile;
    for (auto _ : state)
        if (!policz_dowolnej_dlugosci(Liczba(1), Liczba(2), granice, ile) || ile != 3) {
            state.SkipWithError("not 3");
            return;
        }
}
BENCHMARK(KwadratyDowolnie)->Unit(benchmark::kMillisecond);

// The expansions of 1 of any length with denominators up to 80, by the
// elimination (62106660, confirmed by the walks length by length).
void DowolnieDo80(benchmark::State &state)
{
    Granice granice;
    granice.ograniczenia.ustaw_do(80);
    Liczba ile;
    for (auto _ : state)
        if (!policz_dowolnej_dlugosci(Liczba(1), Liczba(1), granice, ile) || ile != 62106660) {
            state.SkipWithError("not 62106660");
            return;
        }
}
BENCHMARK(DowolnieDo80)->Unit(benchmark::kMillisecond);

// Odd denominators only: 1/1 into an even number of them, 10 to 22, has
// none, by parity at once (each of 12 to 22 ran out of a 10 s budget
// before); the shortest from 5 on walks only odd numbers of terms (17).
void NieparzysteJedynki(benchmark::State &state)
{
    const OpisMetody *najmniejsze = znajdz_metode("smallest"), *najkrotsze = znajdz_metode("shortest");
    Granice granice;
    granice.budzet_sekund = 600;
    granice.ograniczenia.ustaw_nieparzyste();
    Rozwiniecie wynik;
    for (auto _ : state) {
        for (std::size_t k = 10; k <= 22; k += 2) {
            granice.wyrazy = k;
            if (najmniejsze->metoda(Liczba(1), Liczba(1), granice, wynik)) {
                state.SkipWithError("an even number of odd terms");
                return;
            }
        }
        Granice od_5 = granice;
        od_5.wyrazy = 0;
        od_5.ograniczenia.ustaw_od(5);
        if (!najkrotsze->metoda(Liczba(1), Liczba(1), od_5, wynik) || !wynik.udowodniony ||
            wynik.mianowniki.size() != 17) {
            state.SkipWithError("not 17 terms");
            return;
        }
    }
}
BENCHMARK(NieparzysteJedynki)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
