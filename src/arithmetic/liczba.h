// Unbounded integers for the exact mode: Boost.Multiprecision's front end
// over GMP, in the Linux and the Windows build alike (Windows' GMP is built
// from Debian's sources, scripts/biblioteki_windows.sh). Without ULAMKI_GMP,
// Boost's own cpp_int stands in with the same interface, far more slowly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#ifdef ULAMKI_GMP
#include <boost/multiprecision/gmp.hpp>
using Liczba = boost::multiprecision::mpz_int;
#else
#include <boost/multiprecision/cpp_int.hpp>
using Liczba = boost::multiprecision::cpp_int;
#endif

// The decimal digits of `cyfry` (no sign, no leading zero but for 0 itself)
// as a value, and a value back in decimal. Both reuse their target's storage:
// a batch of fractions converts millions of numbers.
void liczba_z_cyfr(std::string_view cyfry, Liczba &wartosc);
void tekst_liczby(const Liczba &wartosc, std::string &tekst);
// The same appended to what `tekst` holds.
void dopisz_liczbe(const Liczba &wartosc, std::string &tekst);

// The value as a native integer, when it is one of 0 to 2^64 - 1.
bool do_64_bitow(const Liczba &wartosc, std::uint64_t &wynik);

// GMP ends the process when memory runs out; from now on `koniec` is called
// instead (and must not return), so the program can say why and keep what
// it has printed.
void przy_braku_pamieci(void (*koniec)());

// wartosc / dzielnik, known to leave no remainder: GMP has a faster
// division for that case.
void podziel_bez_reszty(Liczba &wartosc, const Liczba &dzielnik);
