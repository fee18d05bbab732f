// Unbounded integers for the exact mode. One code path serves both builds:
// on Linux Boost.Multiprecision's front end over GMP, on Windows (where
// Debian has no GMP for MinGW) its own cpp_int, with the same interface.
#pragma once

#ifdef ULAMKI_GMP
#include <boost/multiprecision/gmp.hpp>
using Liczba = boost::multiprecision::mpz_int;
#else
#include <boost/multiprecision/cpp_int.hpp>
using Liczba = boost::multiprecision::cpp_int;
#endif
