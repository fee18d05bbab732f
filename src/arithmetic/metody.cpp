#include "arithmetic/metody.h"

#include "arithmetic/metody_lista.h"
#include "arithmetic/metody_wspolne.h"
#include "arithmetic/rozklad_dokladny.h"
#include "search/szukanie.h"

namespace {

// The program's own greedy, in unbounded integers (its 32-bit form is
// zachlanna_32.h).
bool zachlanna(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik)
{
    // The thread's scratch, kept for its capacity: allocating the working
    // numbers afresh doubled the cost of a short expansion. Every value in
    // it is set anew by each call.
    thread_local RozkladDokladny rozklad;
    if (rozloz_dokladnie(l, m, granice.limit_cyfr, rozklad) == WynikDokladny::LIMIT_CYFR) {
        wynik.powod = powod_limitu_cyfr(granice.limit_cyfr);
        return false;
    }
    wynik.mianowniki.assign(rozklad.mianowniki.begin(), rozklad.mianowniki.begin() + static_cast<std::ptrdiff_t>(rozklad.ile));
    return true;
}

// The greedy's three kinds of step: an ordinary one, c = floor(M/L) + 1;
// the last, a remainder 1/M taken as it is; and the split of a last term
// equal to the reduced fraction's denominator d into 1/(d+1) + 1/(d(d+1)),
// whose first half is the step with L = 1 and c = M + 1 (a typed 1/M is
// split the same way).
std::string zachlanna_dlaczego(const Liczba &l, const Liczba &m, const Liczba &c, const Liczba &poprzedni)
{
    (void)poprzedni;
    if (l == 1 && c == m)
        return "reszta 1/" + cyfry(m) + " jest ulamkiem egipskim: ostatni wyraz";
    if (l == 1 && c == m + 1)
        return "c = M + 1 = " + cyfry(c) + ": 1/" + cyfry(m) + " powtorzyloby mianownik ulamka, wiec 1/" +
               cyfry(m) + " = 1/" + cyfry(c) + " + 1/" + cyfry(m * c);
    return "c = podloga(M/L) + 1 = podloga(" + cyfry(m) + "/" + cyfry(l) + ") + 1 = " + cyfry(c) +
           ": najwiekszy ulamek egipski mniejszy od reszty";
}

} // namespace

const std::vector<OpisMetody> &metody()
{
    static const std::vector<OpisMetody> tabela = {
        {"greedy", RodzajMetody::WLASNA, "zachlanna: najwiekszy ulamek egipski mniejszy od reszty", zachlanna, zachlanna_dlaczego, false},
        {"fibonacci", RodzajMetody::ZWYKLA, "Fibonacciego: najwiekszy ulamek egipski nie wiekszy od reszty", metoda_fibonacciego,
         fibonacci_dlaczego, false},
        {"odd-greedy", RodzajMetody::ZWYKLA, "zachlanna nieparzysta: tylko nieparzyste mianowniki, kazdy wiekszy od poprzedniego",
         metoda_nieparzysta, nieparzysta_dlaczego, false},
        {"golomb", RodzajMetody::ZWYKLA, "Golomba: odwrotnosc licznika modulo mianownik (ciag Fareya)", metoda_golomba, golomba_dlaczego, true},
        {"pairing", RodzajMetody::ZWYKLA, "Takenouchiego: p kopii 1/q, pary rownych ulamkow laczone", metoda_parowania, nullptr, false},
        {"splitting", RodzajMetody::ZWYKLA, "Grahama i Jewetta: powtorzone 1/n dzielone na 1/(n+1) + 1/(n(n+1))", metoda_podzialu,
         nullptr, false},
        {"engel", RodzajMetody::ZWYKLA, "Engla: mianowniki a1, a1*a2, a1*a2*a3... przy a1 <= a2 <= a3...", metoda_engla, engla_dlaczego, false},
        {"continued-fraction", RodzajMetody::ZWYKLA, "ulamki lancuchowe: roznice kolejnych reduktow posrednich", metoda_lancuchowa,
         nullptr, false},
        {"binary", RodzajMetody::ZWYKLA, "reszty binarnej: potegi dwojki i reszta zapisana dwojkowo nad mianownikiem", metoda_binarna,
         nullptr, false},
        {"reverse-greedy", RodzajMetody::ZWYKLA, "odwrotnie zachlanna: od najwiekszego mianownika, nowa reszta o najmniejszym mianowniku",
         metoda_odwrotnie_zachlanna, nullptr, false},
        {"shortest", RodzajMetody::SZUKANIE, "najkrotsza: najmniej wyrazow, potem najmniejszy najwiekszy mianownik", najkrotsze, nullptr,
         false},
        {"smallest", RodzajMetody::SZUKANIE, "najmniejsza: najmniejszy najwiekszy mianownik, potem najmniej wyrazow", najmniejsze, nullptr,
         false},
        {"least-sum", RodzajMetody::SZUKANIE, "najmniejszej sumy: najmniejsza suma mianownikow, potem najmniej wyrazow",
         najmniejsza_suma, nullptr, false},
    };
    return tabela;
}

const OpisMetody &metoda_zachlanna()
{
    return metody().front();  // the table's first row
}

const OpisMetody *znajdz_metode(std::string_view nazwa)
{
    for (const OpisMetody &opis : metody())
        if (nazwa == opis.nazwa)
            return &opis;
    return nullptr;
}
