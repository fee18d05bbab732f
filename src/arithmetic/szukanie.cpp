#include "arithmetic/szukanie.h"

#include <algorithm>
#include <numeric>

#include "arithmetic/calkowite.h"
#include "arithmetic/czynniki.h"
#include "arithmetic/filtr_modularny.h"
#include "arithmetic/metody_lista.h"
#include "arithmetic/metody_wspolne.h"
#include "arithmetic/przejscie.h"
#include "arithmetic/rozklad_dokladny.h"
#include "arithmetic/szukanie_w_watkach.h"

// One pass is the walk with the objective NAJWIEKSZY (przejscie.h) and
// every denominator at most B, behind the modular filter.

Liczba najwiekszy_mianownik(std::size_t limit_cyfr)
{
    return boost::multiprecision::pow(Liczba(10), static_cast<unsigned>(limit_cyfr)) - 1;
}

namespace {

// ---- a large prime of the denominator ----
//
// When p^v exactly divides m and p^(v+1) > B, the denominators up to B that
// q = p^v divides are the q j of the modular filter, j <= B/q; the set J
// of those used must satisfy sum 1/j = r (mod p), and the other terms are
// an expansion of l/m - sum 1/(q j) on denominators q does not divide (the
// multiples of a lower power of p stay free for them). With few such j
// every J is tried and the rest searched on its own: the walk
// by increasing denominators would try every small first term before
// learning that no set of multiples of p closes the sum (31/311 waits for
// 311, 1244, 1866, 2799 and 3110 with 1/12 + 1/90 before them).

struct DuzaPierwsza {
    std::uint64_t p = 0, q = 0, r = 0;
};

// The prime of m with the fewest such multiples, when one has at most
// NAJWIECEJ_WPROST of them.
bool duza_pierwsza(const Liczba &l, const Liczba &m, std::uint64_t B, DuzaPierwsza &wynik)
{
    std::uint64_t m_64 = 0;
    if (!do_64_bitow(m, m_64))
        return false;
    std::vector<Czynnik64> czynniki;
    rozloz_na_czynniki_64(m_64, czynniki);
    std::uint64_t najmniej = NAJWIECEJ_WPROST + 1;
    for (const Czynnik64 &c : czynniki) {
        std::uint64_t q = 1;
        for (unsigned e = 0; e < c.wykladnik && q <= B; ++e)
            q = q > B / c.p ? B + 1 : q * c.p;
        if (q > B || q <= B / c.p || B / q >= najmniej)  // p^(v+1) within B, or more multiples
            continue;
        najmniej = B / q;
        wynik.p = c.p;
        wynik.q = q;
        wynik.r = (l % c.p).convert_to<std::uint64_t>() * odwrotnosc_modulo_64(m_64 / q % c.p, c.p) % c.p;
    }
    return najmniej <= NAJWIECEJ_WPROST;
}

WynikPrzebiegu przebieg_bez(const Liczba &l, const Liczba &m, const Przebieg &pytanie,
                            const std::vector<std::uint64_t> &zakazane, Zegar &zegar, std::vector<Liczba> &najlepsze);

// Every admissible J, the rest searched without multiples of q.
WynikPrzebiegu przez_duza_pierwsza(const Liczba &l, const Liczba &m, const Przebieg &pytanie,
                                   std::vector<std::uint64_t> zakazane, const DuzaPierwsza &d, Zegar &zegar,
                                   std::vector<Liczba> &najlepsze)
{
    // Only the multiples of q are settled by the choice of J; those of p
    // alone (when q is a higher power) stay free for the rest.
    zakazane.push_back(d.q);
    const std::size_t wyrazy = pytanie.wyrazy;
    const std::uint64_t J = pytanie.granica.convert_to<std::uint64_t>() / d.q;
    std::vector<std::uint64_t> suma(std::size_t{1} << J, 0);
    for (std::uint64_t j = 1; j <= J; ++j)
        suma[std::size_t{1} << (j - 1)] = odwrotnosc_modulo_64(j, d.p);
    Przebieg reszty = pytanie;
    reszty.rozdziel = true;
    Liczba a, b, g;
    std::vector<Liczba> reszta, kandydat;
    for (std::size_t zbior = 1; zbior < suma.size() && !zegar.tik(); ++zbior) {
        suma[zbior] = (suma[zbior & (zbior - 1)] + suma[zbior & (~zbior + 1)]) % d.p;
        const auto ile = static_cast<std::size_t>(__builtin_popcountll(zbior));
        const std::uint64_t najwiekszy = d.q * (64 - static_cast<std::uint64_t>(__builtin_clzll(zbior)));
        const std::uint64_t najmniejszy = d.q * (static_cast<std::uint64_t>(__builtin_ctzll(zbior)) + 1);
        if (suma[zbior] != d.r || ile > wyrazy || najwiekszy > reszty.granica || najmniejszy < pytanie.od)
            continue;
        kandydat.clear();
        a = l;
        b = m;
        for (std::uint64_t j = 1; j <= J; ++j)
            if ((zbior >> (j - 1)) & 1) {
                kandydat.emplace_back(d.q * j);
                a = a * kandydat.back() - b;
                b *= kandydat.back();
            }
        if (a < 0 || (pytanie.nieparzyste && std::any_of(kandydat.begin(), kandydat.end(), parzysta)))
            continue;
        if (a != 0) {
            if (ile == wyrazy)
                continue;
            g = gcd(a, b);
            a /= g;
            b /= g;
            reszty.wyrazy = wyrazy - ile;
            if (przebieg_bez(a, b, reszty, zakazane, zegar, reszta) == WynikPrzebiegu::CZAS)
                break;
            if (reszta.empty())
                continue;
            kandydat.insert(kandydat.end(), reszta.begin(), reszta.end());
            std::sort(kandydat.begin(), kandydat.end());
        } else if (ile != wyrazy) {
            continue;
        }
        if (najlepsze.empty() || lepsze(kandydat, najlepsze)) {
            najlepsze = kandydat;
            reszty.granica = najlepsze.back();
        }
    }
    if (zegar.koniec())
        return WynikPrzebiegu::CZAS;
    // Sets with a larger j would need a larger bound.
    return najlepsze.empty() ? WynikPrzebiegu::BRAK_W_GRANICY : WynikPrzebiegu::ZNALEZIONE;
}

WynikPrzebiegu przebieg_bez(const Liczba &l, const Liczba &m, const Przebieg &p,
                            const std::vector<std::uint64_t> &zakazane, Zegar &zegar, std::vector<Liczba> &najlepsze)
{
    najlepsze.clear();
    if (p.wyrazy == 0)
        return WynikPrzebiegu::BRAK;
    Pytanie pytanie;
    pytanie.cel = p.suma > 0 ? Cel::SUMA : Cel::NAJWIEKSZY;
    pytanie.wyrazy = p.wyrazy;
    pytanie.nieparzyste = p.nieparzyste;
    pytanie.od = p.od;
    pytanie.granica = p.granica;
    pytanie.suma = p.suma;
    pytanie.limit_cyfr = SIZE_MAX;  // the bound is within the limit
    pytanie.zegar = &zegar;
    std::vector<char> uzyteczne;
    std::uint64_t granica_64 = 0;
    if (do_64_bitow(p.granica, granica_64) && granica_64 <= GRANICA_FILTRA) {
        uzyteczne = filtr_modularny(l, m, granica_64);
        for (std::uint64_t z : zakazane)
            for (std::uint64_t w = z; w <= granica_64; w += z)
                uzyteczne[w] = 0;
        if (std::find(uzyteczne.begin(), uzyteczne.end(), 1) == uzyteczne.end())
            return WynikPrzebiegu::BRAK_W_GRANICY;
        DuzaPierwsza d;
        if (p.rozdziel && p.suma == 0 && duza_pierwsza(l, m, granica_64, d))
            return przez_duza_pierwsza(l, m, p, zakazane, d, zegar, najlepsze);
        pytanie.uzyteczne = &uzyteczne;
    }
    Przejscie wynik;
    przejdz_w_watkach(l, m, pytanie, p.watki, wynik);
    najlepsze = std::move(wynik.najlepsze);
    if (wynik.czas || zegar.koniec())
        return WynikPrzebiegu::CZAS;
    if (!najlepsze.empty())
        return WynikPrzebiegu::ZNALEZIONE;
    return wynik.przyciete ? WynikPrzebiegu::BRAK_W_GRANICY : WynikPrzebiegu::BRAK;
}

} // namespace

WynikPrzebiegu przebieg(const Liczba &l, const Liczba &m, const Przebieg &pytanie, Zegar &zegar,
                        std::vector<Liczba> &najlepsze)
{
    return przebieg_bez(l, m, pytanie, {}, zegar, najlepsze);
}

namespace {

// The bound on the largest denominator grows this many times between
// passes; with the number of terms fixed, by this part of itself.
constexpr unsigned WZROST_GRANICY = 4;
constexpr unsigned CZESC_WZROSTU_GESTEGO = 4;

} // namespace

bool z_warunkami(const Granice &granice)
{
    return granice.wyrazy > 0 || granice.od_mianownika > 1 || granice.do_mianownika > 0;
}

bool rozwiniecie_zapasowe(const Liczba &l, const Liczba &m, const Granice &granice, std::vector<Liczba> &mianowniki)
{
    mianowniki.clear();
    // The greedy expansion knows nothing of the constraints, nor of
    // fractions of 1 or more.
    if (z_warunkami(granice) || l >= m)
        return false;
    if (l == 1) {  // a unit fraction is its own best expansion
        if (granice.nieparzyste && parzysta(m))
            return false;
        mianowniki.push_back(m);
        return true;
    }
    if (granice.nieparzyste) {
        Rozwiniecie wynik;
        if (!metoda_nieparzysta(l, m, granice, wynik))
            return false;
        mianowniki = std::move(wynik.mianowniki);
        return true;
    }
    thread_local RozkladDokladny rozklad;
    if (rozloz_dokladnie(l, m, granice.limit_cyfr, rozklad) != WynikDokladny::ROZLOZONY ||
        rozklad.ile > granice.limit_wyrazow)
        return false;
    mianowniki.assign(rozklad.mianowniki.begin(), rozklad.mianowniki.begin() + static_cast<std::ptrdiff_t>(rozklad.ile));
    return true;
}

WynikNajkrotszego szukaj_najkrotszego(const Liczba &l, const Liczba &m, const Granice &granice, Zegar &zegar,
                                      std::vector<Liczba> &najlepsze)
{
    najlepsze.clear();
    if (granice.nieparzyste && parzysta(m))
        return WynikNajkrotszego::BRAK;  // odd denominators add up to an odd one
    // The largest denominator the digit limit allows is 10^limit - 1; it is
    // compared by digit counts, and built only when a bound reaches it (a
    // limit of a billion digits must not cost a billion-digit number).
    const std::size_t limit = granice.limit_cyfr;
    const Liczba od = std::max<std::uint64_t>(granice.od_mianownika, 1);
    const Liczba do_ = granice.do_mianownika;  // 0: none but the digit limit
    Przebieg pytanie;
    pytanie.od = od;
    pytanie.nieparzyste = granice.nieparzyste;
    pytanie.watki = granice.watki;
    const std::size_t pierwsze = granice.wyrazy > 0 ? granice.wyrazy : 1;
    const std::size_t ostatnie = granice.wyrazy > 0 ? granice.wyrazy : granice.limit_wyrazow;
    for (std::size_t wyrazy = pierwsze; wyrazy <= ostatnie; ++wyrazy) {
        // K terms no larger than the limit add up to at least K / limit,
        // and so do more terms.
        const Liczba m_wyrazy = m * wyrazy;
        if (do_ > 0 ? l * do_ < m_wyrazy : za_wiele_cyfr(m_wyrazy, limit) && l * najwiekszy_mianownik(limit) < m_wyrazy)
            break;
        // K terms whose largest is y add up to at least K / y: none has a
        // largest below K m / l; nor below od + K - 1.
        Liczba granica, reszta;
        sufit_ilorazu(m_wyrazy, l, granica, reszta);
        granica = std::max({Liczba(2), granica, Liczba(od + wyrazy - 1)});
        pytanie.wyrazy = wyrazy;
        for (;;) {
            const bool na_limicie = do_ > 0 ? granica >= do_ : za_wiele_cyfr(granica + 1, limit);
            if (na_limicie)
                granica = do_ > 0 ? do_ : najwiekszy_mianownik(limit);
            pytanie.granica = granica;
            switch (przebieg(l, m, pytanie, zegar, najlepsze)) {
            case WynikPrzebiegu::ZNALEZIONE:
                return WynikNajkrotszego::UDOWODNIONE;
            case WynikPrzebiegu::CZAS:
                return WynikNajkrotszego::NIEUDOWODNIONE;
            case WynikPrzebiegu::BRAK:
                break;
            case WynikPrzebiegu::BRAK_W_GRANICY:
                if (!na_limicie) {
                    if (granice.wyrazy > 0)
                        granica += std::max(Liczba(1), Liczba(granica / CZESC_WZROSTU_GESTEGO));
                    else
                        granica *= WZROST_GRANICY;
                    continue;
                }
                break;
            }
            break;
        }
    }
    return WynikNajkrotszego::BRAK;
}

std::string powod_bez_rozwiniecia(const Liczba &m, const Granice &granice)
{
    if (granice.nieparzyste && parzysta(m))
        return POWOD_PARZYSTEGO;
    if (z_warunkami(granice)) {
        // Every pass of the search was exhaustive: this is a proof.
        std::string warunki;
        if (granice.wyrazy > 0)
            warunki += " --terms=" + std::to_string(granice.wyrazy);
        if (granice.od_mianownika > 1)
            warunki += " --min-denominator=" + std::to_string(granice.od_mianownika);
        if (granice.do_mianownika > 0)
            warunki += " --max-denominator=" + std::to_string(granice.do_mianownika);
        return std::string(granice.nieparzyste ? "nie ma rozwiniecia na nieparzyste mianowniki" : "nie ma rozwiniecia") +
               " przy" + warunki + " (w limicie " + cyfr(granice.limit_cyfr) + ")";
    }
    return std::string(granice.nieparzyste ? "brak rozwiniecia na nieparzyste mianowniki" : "brak rozwiniecia") +
           " w limicie " + cyfr(granice.limit_cyfr) + " i " + wyrazow(granice.limit_wyrazow) +
           "; limity mozna podniesc opcjami --max-digits i --max-terms";
}

std::string powod_bez_czasu(const Granice &granice)
{
    return "nie znaleziono rozwiniecia w " + sekundy_budzetu(granice);
}

// Out of time: the best found so far, or the greedy expansion.
bool bez_dowodu(const Liczba &l, const Liczba &m, const Granice &granice, std::vector<Liczba> &najlepsze,
                Rozwiniecie &wynik)
{
    wynik.udowodniony = false;
    if (!najlepsze.empty() || rozwiniecie_zapasowe(l, m, granice, najlepsze)) {
        wynik.mianowniki = std::move(najlepsze);
        return true;
    }
    wynik.powod = powod_bez_czasu(granice);
    return false;
}
