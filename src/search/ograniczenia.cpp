#include "search/ograniczenia.h"

#include <algorithm>

namespace {

// Whether d, past 64 bits and past any largest denominator, is allowed by
// parity and by the settled multiples.
template <typename T>
bool dozwolony_duzy(const T &d, bool nieparzyste, const std::uint64_t *wielokrotnosci, std::size_t ile)
{
    if (nieparzyste && d % 2 == 0)
        return false;
    return std::none_of(wielokrotnosci, wielokrotnosci + ile, [&d](std::uint64_t w) { return d % w == 0; });
}

} // namespace

bool Ograniczenia::dozwolony(Liczba128 d) const
{
    if (d <= UINT64_MAX)
        return dozwolony(static_cast<std::uint64_t>(d));
    return do_ == 0 && dozwolony_duzy(d, nieparzyste_, wielokrotnosci_.data(), wykluczone_);
}

bool Ograniczenia::dozwolony(const Liczba &d) const
{
    std::uint64_t d_64 = 0;
    if (do_64_bitow(d, d_64))
        return dozwolony(d_64);
    return do_ == 0 && dozwolony_duzy(d, nieparzyste_, wielokrotnosci_.data(), wykluczone_);
}

Liczba Ograniczenia::pierwszy_od(const Liczba &d) const
{
    Liczba wynik = d < od_ ? Liczba(od_) : d;
    if (nieparzyste_ && parzysta(wynik))
        ++wynik;
    return wynik;
}

Liczba Ograniczenia::ostatni_do(const Liczba &d) const
{
    return nieparzyste_ && parzysta(d) ? Liczba(d - 1) : d;
}

ListaDozwolonych Ograniczenia::lista(std::uint64_t od, std::uint64_t B, const std::vector<char> *filtr) const
{
    ListaDozwolonych l;
    l.odwrotnosci.assign(1, 0.0);
    l.sumy.assign(1, 0.0);
    l.pozycje.resize(B + 2);
    l.przed.resize(B + 2);
    std::uint32_t przed = 0;
    for (std::uint64_t d = 0; d <= B; ++d) {
        l.pozycje[d] = static_cast<std::uint32_t>(l.dozwolone.size());
        l.przed[d] = przed;
        if (d < std::max<std::uint64_t>(od, 1) || !dozwolony(d))
            continue;
        ++przed;
        if (filtr != nullptr && (d >= filtr->size() || (*filtr)[d] == 0))
            continue;
        l.dozwolone.push_back(d);
        l.odwrotnosci.push_back(l.odwrotnosci.back() + 1 / static_cast<double>(d));
        l.sumy.push_back(l.sumy.back() + static_cast<double>(d));
    }
    l.pozycje[B + 1] = static_cast<std::uint32_t>(l.dozwolone.size());
    l.przed[B + 1] = przed;
    return l;
}

long double Ograniczenia::najwiecej_odwrotnosci(std::size_t k, std::uint64_t d) const
{
    long double suma = 0;
    for (d = pierwszy_od(d); k > 0; d += odstep()) {
        if (!dozwolony(d) && (do_ == 0 || d <= do_))
            continue;  // a settled multiple
        suma += 1.0L / static_cast<long double>(d);
        --k;
    }
    return suma;
}

bool Ograniczenia::wykluczaja(const Liczba &m) const
{
    return nieparzyste_ && parzysta(m);
}

std::string Ograniczenia::opcje_zakresu() const
{
    std::string wynik;
    if (od_ > 1)
        wynik += " --min-denominator=" + std::to_string(od_);
    if (do_ > 0)
        wynik += " --max-denominator=" + std::to_string(do_);
    return wynik;
}
