/*
 * Decides which denominators the options permit and steps between candidates, in 64-bit, 128-bit
 * and unbounded integers. The wider forms hand a value to the 64-bit ones when it fits and use big
 * integers past that. A step yields a candidate only: settled multiples, the largest denominator
 * and some set rules are left to dozwolony(), so a caller must still ask it. With no candidate
 * left, the 64-bit steps return POZA going up and 0 going down. The checks that rule out whole
 * questions walk the same candidates, and pusty() and same_nieparzyste() answer false when they
 * give up early.
 */
#include "search/ograniczenia.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <type_traits>

#include "arithmetic/rozklad_dokladny.h"

namespace {

// A number beyond every candidate of a walk on native integers.
constexpr std::uint64_t POZA = UINT64_MAX;
// How many candidates pusty() and najwiecej_odwrotnosci() look at before
// they settle for what is sure without looking further.
constexpr std::size_t NAJWIECEJ_KANDYDATOW = 1000000;

// The floor of the square root. The floating-point root may be off either way for large d, so it
// is corrected down, then up; the products are taken in 128 bits because (k + 1)^2 can pass 2^64.
std::uint64_t pierwiastek(std::uint64_t d)
{
    auto k = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(d)));
    while (k > 0 && static_cast<Liczba128>(k) * k > d)
        --k;
    while (static_cast<Liczba128>(k + 1) * (k + 1) <= d)
        ++k;
    return k;
}

// Serves the big integers, whose sqrt already rounds down; a std::uint64_t argument picks the
// plain overload below instead.
template <typename T> bool kwadrat(const T &d)
{
    const T k = boost::multiprecision::sqrt(d);
    return k * k == d;
}
bool kwadrat(std::uint64_t d)
{
    const std::uint64_t k = pierwiastek(d);
    return k * k == d;
}

// Whether every prime factor of d is at most p: the factors up to p, and
// up to the square root of what is left, divided out; what is then left
// is 1 or a prime.
template <typename T> bool gladka(T d, std::uint64_t p)
{
    // Zero is divisible by every q, so dziel() would never end on it.
    if (d == 0)
        return false;
    const auto dziel = [&d](std::uint64_t q) {
        while (d % q == 0)
            d /= q;
    };
    for (std::uint64_t q : {2, 3})
        if (q <= p)
            dziel(q);
    // Past 2 and 3 every prime is 6k - 1 or 6k + 1, hence the pairs q, q + 2. Composite q such as
    // 25 divide nothing, as their primes are already gone.
    for (std::uint64_t q = 5; q <= p && T(q) * q <= d; q += 6) {
        dziel(q);
        if (q + 2 <= p)
            dziel(q + 2);
    }
    // For d = 44 and p = 7, dividing by 2 leaves 11; 5 * 5 > 11 ends the loop and 11 > 7 gives
    // false. With p = 11 the same remainder gives true.
    return d == 1 || d <= p;
}

// Rounds d up to the progression of the multiples of n (odd ones when
// `nieparzyste`, n then odd), in unbounded integers.
Liczba w_gore_na_postep(Liczba d, std::uint64_t n, bool nieparzyste)
{
    const Liczba r = d % n;
    if (r != 0)
        d += n - r;
    // n is odd here, so one more n flips the parity of the quotient: from 10 with n = 3, first 12
    // = 4 * 3, then 15 = 5 * 3.
    if (nieparzyste && parzysta(Liczba(d / n)))
        d += n;
    return d;
}

Liczba w_dol_na_postep(Liczba d, std::uint64_t n, bool nieparzyste)
{
    d -= d % n;
    // Below n there is no odd multiple, and 0 says so: 2 with n = 3 gives 0, while 20 goes to 18
    // and then 15.
    if (nieparzyste && parzysta(Liczba(d / n)))
        d = d >= n ? Liczba(d - n) : Liczba(0);
    return d;
}

} // namespace

void Ograniczenia::ustaw_kwadraty()
{
    kwadraty_ = true;
}

// Also derives the step for the roots of squares, whether or not squares are asked for, so the
// setters can be called in either order. For N = 72 = 2^3 * 3^2 the root step is 2^2 * 3 = 12, and
// 144 is the least square that 72 divides.
void Ograniczenia::ustaw_wielokrotnosc(std::uint64_t n)
{
    wielokrotnosc_ = n < 1 ? 1 : n;
    // r = the product of p^ceil(e/2) over N's p^e.
    pierwiastek_ = 1;
    std::uint64_t reszta = wielokrotnosc_;
    for (std::uint64_t p = 2; p <= reszta / p; ++p) {
        unsigned e = 0;
        for (; reszta % p == 0; reszta /= p)
            ++e;
        for (unsigned i = 0; i < (e + 1) / 2; ++i)
            pierwiastek_ *= p;
    }
    // What is left is 1 or a single prime with exponent 1, which goes in once.
    pierwiastek_ *= reszta;
}

// The list only supplies candidates to step through; whether a number is smooth is decided by
// factoring against p, so numbers beyond the list are judged too.
void Ograniczenia::ustaw_gladkie(std::uint64_t p, const ZbiorMianownikow *lista)
{
    gladkosc_ = p;
    gladkie_ = lista;
}

bool Ograniczenia::dozwolony_bez_najwiekszego(std::uint64_t d) const
{
    if (d < od_ || (nieparzyste_ && d % 2 == 0) || d % wielokrotnosc_ != 0)
        return false;
    for (std::size_t i = 0; i < wykluczone_; ++i)
        if (d % wielokrotnosci_[i] == 0)
            return false;
    return !ze_zbiorem() || w_zbiorach(d);
}

// Every set asked for must contain d, so the rules combine by "and". The binary search relies on
// the file's numbers being in increasing order.
bool Ograniczenia::w_zbiorach(std::uint64_t d) const
{
    if (kwadraty_ && !kwadrat(d))
        return false;
    if (zbior_ != nullptr && !std::binary_search(zbior_->liczby.begin(), zbior_->liczby.end(), d))
        return false;
    return gladkosc_ == 0 || gladka(d, gladkosc_);
}

namespace {

// Whether d, past 64 bits and past any largest denominator, is allowed by
// parity, multiples, squares, smoothness and the settled multiples (a set
// given by value has nothing there).
template <typename T>
bool dozwolony_duzy(const T &d, bool nieparzyste, std::uint64_t n, bool kwadraty, std::uint64_t gladkosc,
                    const std::uint64_t *wielokrotnosci, std::size_t ile)
{
    // The least denominator is not among the parameters: it is a 64-bit number, so a d past 64
    // bits is above it anyway.
    if ((nieparzyste && d % 2 == 0) || d % n != 0)
        return false;
    if (std::any_of(wielokrotnosci, wielokrotnosci + ile, [&d](std::uint64_t w) { return d % w == 0; }))
        return false;
    if (!kwadraty && gladkosc == 0)
        return true;
    Liczba duza;
    if constexpr (std::is_same_v<T, Liczba128>)
        duza = z_128(d);
    else
        duza = d;
    return (!kwadraty || kwadrat(duza)) && (gladkosc == 0 || gladka(duza, gladkosc));
}

} // namespace

bool Ograniczenia::dozwolony(Liczba128 d) const
{
    if (d <= UINT64_MAX)
        return dozwolony(static_cast<std::uint64_t>(d));
    // A largest denominator and the members of a file fit in 64 bits, so either one rejects every
    // d that gets here.
    return do_ == 0 && zbior_ == nullptr &&
           dozwolony_duzy(d, nieparzyste_, wielokrotnosc_, kwadraty_, gladkosc_, wielokrotnosci_.data(), wykluczone_);
}

bool Ograniczenia::dozwolony(const Liczba &d) const
{
    std::uint64_t d_64 = 0;
    if (do_64_bitow(d, d_64))
        return dozwolony(d_64);
    return do_ == 0 && zbior_ == nullptr &&
           dozwolony_duzy(d, nieparzyste_, wielokrotnosc_, kwadraty_, gladkosc_, wielokrotnosci_.data(), wykluczone_);
}

std::uint64_t Ograniczenia::pierwszy_skok(std::uint64_t d) const
{
    // An even N has no odd multiple; without this exit the parity corrections below would add an
    // even step and stay even.
    if (nieparzyste_ && wielokrotnosc_ % 2 == 0)
        return POZA;
    // A file or smooth list takes precedence over the squares branch, so a member returned here
    // need not be a square; dozwolony() checks that.
    if (const ZbiorMianownikow *g = generator()) {
        auto i = std::lower_bound(g->liczby.begin(), g->liczby.end(), d);
        for (; i != g->liczby.end(); ++i)
            if (na_postepie(*i))
                return *i;
        return POZA;
    }
    // Steps over the roots instead of the squares. For N = 12 the root step is 6: from d = 50 the
    // root 7 rises to 8, then to 12, giving 144.
    if (kwadraty_) {
        std::uint64_t k = pierwiastek(d);
        if (k * k < d)
            ++k;
        Liczba128 k_128 = (static_cast<Liczba128>(k) + pierwiastek_ - 1) / pierwiastek_ * pierwiastek_;
        if (nieparzyste_ && k_128 % 2 == 0)
            k_128 += pierwiastek_;
        // A root above 2^32 - 1 has a square that does not fit in 64 bits.
        return k_128 > UINT32_MAX ? POZA : static_cast<std::uint64_t>(k_128 * k_128);
    }
    // The quotient rounded up, in 128 bits since d + N - 1 may overflow 64. With --odd and N = 3,
    // d = 10 gives 4, raised to 5, so 15.
    Liczba128 w = (static_cast<Liczba128>(d) + wielokrotnosc_ - 1) / wielokrotnosc_;
    if (nieparzyste_ && w % 2 == 0)
        ++w;
    w *= wielokrotnosc_;
    return w > POZA ? POZA : static_cast<std::uint64_t>(w);
}

Liczba128 Ograniczenia::pierwszy_skok_128(Liczba128 d) const
{
    if (d < (Liczba128{1} << 62)) {
        const std::uint64_t w = pierwszy_skok(static_cast<std::uint64_t>(d));
        if (w != POZA)
            return w;
        // These cases have no candidate further on, so the largest 128-bit value stands for
        // "beyond all". Otherwise POZA only means none within 64 bits, and the search goes on in
        // big integers.
        if (zbior_ != nullptr || (nieparzyste_ && wielokrotnosc_ % 2 == 0))
            return std::numeric_limits<Liczba128>::max();
    }
    const Liczba w = pierwszy_od(z_128(d));
    return w > z_128(std::numeric_limits<Liczba128>::max()) ? std::numeric_limits<Liczba128>::max() : do_128(w);
}

Liczba Ograniczenia::pierwszy_od(const Liczba &od) const
{
    Liczba d = od < od_ ? Liczba(od_) : od;
    if (!skacze() && wielokrotnosc_ == 1) {
        if (nieparzyste_ && parzysta(d))
            ++d;
        return d;
    }
    std::uint64_t d_64 = 0;
    if (do_64_bitow(d, d_64) && d_64 < POZA) {
        const std::uint64_t w = pierwszy_skok(d_64);
        if (w != POZA)
            return Liczba(w);
    }
    // The value returned is no candidate, and dozwolony() refuses it. It is never below d, so a
    // walk using kolejny() still moves forward.
    if (zbior_ != nullptr || (nieparzyste_ && wielokrotnosc_ % 2 == 0))  // nothing more: beyond every last one
        return d > koniec_zbioru() ? d : Liczba(Liczba(koniec_zbioru()) + 1);
    if (d <= POZA)
        d = Liczba(POZA) + 1;  // the listed smooth numbers end at 2^64
    // From 2^64 on, smoothness no longer guides the steps: they follow squares or multiples, and
    // dozwolony() tests each number's factors.
    if (kwadraty_) {
        Liczba k = boost::multiprecision::sqrt(d);
        if (k * k < d)
            ++k;
        k = w_gore_na_postep(k, pierwiastek_, nieparzyste_);
        return k * k;
    }
    return w_gore_na_postep(d, wielokrotnosc_, nieparzyste_);
}

std::uint64_t Ograniczenia::ostatni_skok(std::uint64_t d) const
{
    if (nieparzyste_ && wielokrotnosc_ % 2 == 0)
        return 0;
    // upper_bound() points past the last member not above d, so the iterator is moved back before
    // each read, until a member on the progression turns up.
    if (const ZbiorMianownikow *g = generator()) {
        auto i = std::upper_bound(g->liczby.begin(), g->liczby.end(), d);
        while (i != g->liczby.begin())
            if (na_postepie(*--i))
                return *i;
        return 0;
    }
    if (kwadraty_) {
        // The root is rounded down to the root step. With --odd and N = 3, d = 150 gives root 12,
        // which is even, so 9 and the square 81.
        std::uint64_t k = pierwiastek(d);
        k -= k % pierwiastek_;
        if (nieparzyste_ && k % 2 == 0)
            k = k >= pierwiastek_ ? k - pierwiastek_ : 0;
        return k * k;
    }
    d -= d % wielokrotnosc_;
    if (nieparzyste_ && (d / wielokrotnosc_) % 2 == 0)
        d = d >= wielokrotnosc_ ? d - wielokrotnosc_ : 0;
    return d;
}

Liczba128 Ograniczenia::ostatni_skok_128(Liczba128 d) const
{
    if (d <= POZA)
        return ostatni_skok(static_cast<std::uint64_t>(d));
    // The result is never above d, so it fits back into 128 bits.
    return do_128(ostatni_do(z_128(d)));
}

Liczba Ograniczenia::ostatni_do(const Liczba &do_d) const
{
    if (!skacze() && wielokrotnosc_ == 1)
        return nieparzyste_ && parzysta(do_d) ? Liczba(do_d - 1) : do_d;
    std::uint64_t d_64 = 0;
    if (do_64_bitow(do_d, d_64))
        return Liczba(ostatni_skok(d_64));
    if (nieparzyste_ && wielokrotnosc_ % 2 == 0)
        return 0;
    const Liczba &d = do_d;
    // Every member of a file is below this d, so the search starts from the top of the 64-bit
    // range.
    if (zbior_ != nullptr)
        return Liczba(ostatni_skok(POZA));
    if (kwadraty_) {
        const Liczba k = w_dol_na_postep(boost::multiprecision::sqrt(d), pierwiastek_, nieparzyste_);
        return k * k;
    }
    return w_dol_na_postep(d, wielokrotnosc_, nieparzyste_);
}

// The tables have B + 2 entries because przyciety() reads the one after its upper end. With odd
// numbers from 2 to 6 and a filter that drops 5, the list is {3}; pozycje grows by 1 from 2 to 7
// but przed by 2, which reveals the cut.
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
        // Counted before the filter is asked, so that przed reflects the constraints alone.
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

// Takes the k smallest allowed numbers in turn: with --odd, k = 3 and d = 2 it is 1/3 + 1/5 + 1/7.
// If the candidates run out first, the sum of those found is returned.
long double Ograniczenia::najwiecej_odwrotnosci(std::size_t k, std::uint64_t d) const
{
    long double suma = 0;
    std::size_t kandydatow = 0;
    for (d = pierwszy_od(d); k > 0 && d != POZA; d = kolejny(d)) {
        // Past so many candidates, each of the k left is at most 1/d.
        if (++kandydatow > NAJWIECEJ_KANDYDATOW)
            return suma + static_cast<long double>(k) / static_cast<long double>(d);
        // Past the largest denominator only the other rules are asked, so the result stays an
        // upper bound that ignores that limit.
        if (do_ == 0 || d <= do_ ? !dozwolony(d) : !dozwolony_bez_najwiekszego(d))
            continue;  // a settled multiple, or not of the set
        suma += 1.0L / static_cast<long double>(d);
        --k;
    }
    return suma;
}

bool Ograniczenia::pusty() const
{
    if ((nieparzyste_ && wielokrotnosc_ % 2 == 0) || (do_ != 0 && od_ > do_))
        return true;
    // Every multiple of N carries the primes of N: with N = 14 and P = 5 the factor 7 rules them
    // all out.
    if (gladkosc_ > 0 && !gladka(wielokrotnosc_, gladkosc_))
        return true;
    // A finite set, or a range, looked through as far as is cheap.
    std::size_t kandydatow = 0;
    for (std::uint64_t d = pierwszy_od(od_); d != POZA && (do_ == 0 || d <= do_); d = kolejny(d)) {
        if (dozwolony(d))
            return false;
        // Giving up counts as not empty, so a caller may miss an early refusal but does not refuse
        // for lack of looking.
        if (++kandydatow > NAJWIECEJ_KANDYDATOW)
            return false;
    }
    return true;
}

bool Ograniczenia::same_nieparzyste() const
{
    if (nieparzyste_)
        return true;
    for (std::size_t i = 0; i < wykluczone_; ++i)
        if (wielokrotnosci_[i] == 2)
            return true;
    if (!skonczony())
        return false;  // not looked through: false only misses a proof
    // One allowed even member settles it as false; a set such as {3, 9, 15} is walked to its end
    // and gives true.
    std::size_t kandydatow = 0;
    for (std::uint64_t d = pierwszy_od(od_); d != POZA && (do_ == 0 || d <= do_); d = kolejny(d)) {
        if (d % 2 == 0 && dozwolony(d))
            return false;
        if (++kandydatow > NAJWIECEJ_KANDYDATOW)
            return false;
    }
    return true;
}

// Tests run from the cheap parity ones to the scans of a set, and the first that applies gives the
// text. An empty result means only that none of them rules l/m out.
std::string Ograniczenia::powod_wykluczenia(const Liczba &l, const Liczba &m, std::size_t wyrazy) const
{
    if (nieparzyste_ && parzysta(m))
        return POWOD_PARZYSTEGO;
    if (parzystosc_wyklucza(l, m, wyrazy))
        return wyrazy % 2 == 0 ? "nie ma rozwiniecia: parzysta liczba ulamkow o nieparzystych mianownikach daje "
                                 "po skroceniu ulamek o parzystym liczniku"
                               : "nie ma rozwiniecia: nieparzysta liczba ulamkow o nieparzystych mianownikach daje "
                                 "po skroceniu ulamek o nieparzystym liczniku";
    if (!ze_zbiorem())
        return {};
    if (pusty())
        return "nie ma rozwiniecia: zaden mianownik nie spelnia" + opcje_zakresu();
    if (gladkosc_ > 0 && !gladka(m, gladkosc_))
        return "nie ma rozwiniecia: mianownik ma czynnik pierwszy wiekszy niz " + std::to_string(gladkosc_) +
               ", a zaden dozwolony mianownik go nie ma";
    // Each prime power of m must divide some allowed member: their gcds
    // with m, gathered by lcm, must give m back.
    std::uint64_t m_64 = 0;
    // For m = 12 the set {4, 6} gives gcds 4 and 6, whose lcm is 12, so nothing is ruled out; {2,
    // 6, 10} reaches only 6, as no member is divisible by 4. An m past 64 bits skips this test.
    if (zbior_ != nullptr && do_64_bitow(m, m_64)) {
        std::uint64_t pokryte = 1;
        for (std::uint64_t d : zbior_->liczby) {
            if (!dozwolony(d))
                continue;
            const std::uint64_t g = std::gcd(m_64, d);
            // Dividing before multiplying keeps the intermediate values small, and the result
            // never exceeds m.
            pokryte = pokryte / std::gcd(pokryte, g) * g;  // divides m
            if (pokryte == m_64)
                break;
        }
        if (pokryte != m_64)
            return "nie ma rozwiniecia: mianownik ma czynnik pierwszy w wyzszej potedze niz kazdy dozwolony mianownik";
    }
    return {};
}

// Each option starts with a space, so the text can be appended straight to a sentence. Parity and
// settled multiples are not listed.
std::string Ograniczenia::opcje_zakresu() const
{
    std::string wynik;
    if (od_ > 1)
        wynik += " --min-denominator=" + std::to_string(od_);
    if (do_ > 0)
        wynik += " --max-denominator=" + std::to_string(do_);
    if (kwadraty_)
        wynik += " --squares";
    if (wielokrotnosc_ > 1)
        wynik += " --multiple-of=" + std::to_string(wielokrotnosc_);
    if (gladkosc_ > 0)
        wynik += " --smooth=" + std::to_string(gladkosc_);
    if (zbior_ != nullptr)
        wynik += " --denominators-from=" + zbior_->nazwa;
    return wynik;
}
