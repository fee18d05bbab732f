// The methods beyond greedy, one file each (metoda_*.cpp), as the table in
// metody.cpp lists them. Each takes l/m in lowest terms, 0 < l < m, and is
// a `Metoda`; those that take one term at a time have an `Uzasadnienie`.
#pragma once

#include <map>
#include <string>

#include "arithmetic/metody.h"

// metoda_fibonacciego.cpp: the textbook greedy, c = ceil(m/l).
bool metoda_fibonacciego(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);
std::string fibonacci_dlaczego(const Liczba &l, const Liczba &m, const Liczba &c, const Liczba &poprzedni);

// metoda_nieparzysta.cpp: the odd greedy, odd denominators only.
bool metoda_nieparzysta(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);
std::string nieparzysta_dlaczego(const Liczba &l, const Liczba &m, const Liczba &c, const Liczba &poprzedni);

// metoda_golomba.cpp: Golomb's modular inverses (Bleicher's Farey method).
bool metoda_golomba(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);
std::string golomba_dlaczego(const Liczba &l, const Liczba &m, const Liczba &c, const Liczba &poprzedni);

// metoda_parowania.cpp: Takenouchi's pairing of equal terms.
bool metoda_parowania(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);
// The same pairing on any list of unit fractions, given as the copies of
// each denominator, `kopie` of them in all: the terms, all distinct and
// increasing, or the refusal.
bool sparuj_powtorzenia(std::map<Liczba, Liczba> ile, const Liczba &kopie, const Granice &granice,
                        Rozwiniecie &wynik);

// metoda_podzialu.cpp: the splitting method of Graham and Jewett.
bool metoda_podzialu(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);

// metoda_engla.cpp: the Engel expansion.
bool metoda_engla(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);
std::string engla_dlaczego(const Liczba &l, const Liczba &m, const Liczba &c, const Liczba &poprzedni);

// metoda_lancuchowa.cpp: the continued fraction method (Bleicher).
bool metoda_lancuchowa(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);

// metoda_binarna.cpp: the binary remainder method (Stewart).
bool metoda_binarna(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);

// metoda_odwrotnie_zachlanna.cpp: the reverse greedy method (Brown, Eppstein).
bool metoda_odwrotnie_zachlanna(const Liczba &l, const Liczba &m, const Granice &granice, Rozwiniecie &wynik);
