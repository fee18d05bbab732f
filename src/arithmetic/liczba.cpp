#include "arithmetic/liczba.h"

#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <limits>

namespace {

// Up to this many digits a number fits in 64 bits, and the standard
// library's conversions, far cheaper than a general one, do the work.
constexpr std::size_t CYFRY_64_BITOW = 19;

} // namespace

void liczba_z_cyfr(std::string_view cyfry, Liczba &wartosc)
{
    if (cyfry.size() <= CYFRY_64_BITOW) {
        std::uint64_t male = 0;
        std::from_chars(cyfry.data(), cyfry.data() + cyfry.size(), male);
        wartosc = male;
        return;
    }
    thread_local std::string z_zerem;  // GMP and Boost read NUL-terminated text
    z_zerem.assign(cyfry);
#ifdef ULAMKI_GMP
    mpz_set_str(wartosc.backend().data(), z_zerem.c_str(), 10);
#else
    wartosc.assign(z_zerem);
#endif
}

bool do_64_bitow(const Liczba &wartosc, std::uint64_t &wynik)
{
#ifdef ULAMKI_GMP
    // A limb, not an unsigned long: Windows' long has 32 bits.
    const mpz_t &z = wartosc.backend().data();
    static_assert(GMP_NUMB_BITS == 64, "one limb holds 64 bits");
    if (mpz_sgn(z) < 0 || mpz_size(z) > 1)
        return false;
    wynik = mpz_getlimbn(z, 0);
#else
    if (wartosc < 0 || wartosc > std::numeric_limits<std::uint64_t>::max())
        return false;
    wynik = wartosc.convert_to<std::uint64_t>();
#endif
    return true;
}

void tekst_liczby(const Liczba &wartosc, std::string &tekst)
{
    tekst.clear();
    dopisz_liczbe(wartosc, tekst);
}

void dopisz_liczbe(const Liczba &wartosc, std::string &tekst)
{
    std::uint64_t male = 0;
    if (do_64_bitow(wartosc, male)) {
        char cyfry[CYFRY_64_BITOW + 1];
        auto koniec = std::to_chars(cyfry, cyfry + sizeof cyfry, male).ptr;
        tekst.append(cyfry, koniec);
        return;
    }
#ifdef ULAMKI_GMP
    const mpz_t &z = wartosc.backend().data();
    // sizeinbase counts the digits exactly or one too many
    const std::size_t przed = tekst.size();
    std::size_t dlugosc = mpz_sizeinbase(z, 10) + (mpz_sgn(z) < 0 ? 1 : 0);
    tekst.resize(przed + dlugosc + 1);
    mpz_get_str(tekst.data() + przed, 10, z);
    tekst.resize(tekst[przed + dlugosc - 1] == '\0' ? przed + dlugosc - 1 : przed + dlugosc);
#else
    tekst += wartosc.str();
#endif
}

void podziel_bez_reszty(Liczba &wartosc, const Liczba &dzielnik)
{
#ifdef ULAMKI_GMP
    mpz_divexact(wartosc.backend().data(), wartosc.backend().data(), dzielnik.backend().data());
#else
    wartosc /= dzielnik;
#endif
}

#ifdef ULAMKI_GMP
namespace {

void (*koniec_pamieci)() = nullptr;

void *przydziel(std::size_t ile)
{
    void *wynik = std::malloc(ile);
    if (wynik == nullptr)
        koniec_pamieci();
    return wynik;
}

void *zmien_przydzial(void *stary, std::size_t, std::size_t ile)
{
    void *wynik = std::realloc(stary, ile);
    if (wynik == nullptr)
        koniec_pamieci();
    return wynik;
}

void zwolnij(void *wskaznik, std::size_t)
{
    std::free(wskaznik);
}

} // namespace
#endif

void przy_braku_pamieci(void (*koniec)())
{
#ifdef ULAMKI_GMP
    koniec_pamieci = koniec;
    mp_set_memory_functions(przydziel, zmien_przydzial, zwolnij);
#else
    (void)koniec;  // cpp_int allocates through operator new
#endif
}
