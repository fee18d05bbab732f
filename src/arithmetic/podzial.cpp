#include "arithmetic/podzial.h"

#include <algorithm>
#include <random>

#include "arithmetic/calkowite.h"
#include "arithmetic/metody_wspolne.h"

namespace {

// Random descents per subtree for its estimate.
constexpr std::size_t PROBY = 16;
// A subtree is cut only while it keeps at least this many terms to walk:
// fewer leave too little work to be worth a subtree of its own.
constexpr std::size_t NAJMNIEJ_WYRAZOW = 3;
// Nor when its next denominator has more candidates than this.
constexpr std::uint64_t NAJWIECEJ_DZIECI = std::uint64_t{1} << 16;
// Nor once there are this many times the subtrees asked for.
constexpr std::size_t NAJWIECEJ_RAZY = 64;
// Any fixed seed will do: it only has to be the same in every run.
constexpr std::uint64_t ZIARNO = 0x756c616d6b69;

// The candidates for the next of k >= 2 denominators left for a/b, none
// below od: 1/d < a/b, so that the others have something left, and
// k/d > a/b, since the k terms from 1/d down add up to less than k/d.
// False when there are none.
bool zakres(const Pytanie &p, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &od, Liczba &pierwszy,
            Liczba &ostatni)
{
    pierwszy = std::max(Liczba(b / a + 1), od);
    ostatni = (b * k - 1) / a;
    if (p.granica > 0 && ostatni > p.granica)
        ostatni = p.granica;
    return pierwszy <= ostatni;
}

bool dozwolony(const Pytanie &p, const Liczba &d)
{
    if (p.nieparzyste && parzysta(d))
        return false;
    if (p.uzyteczne == nullptr)
        return true;
    std::uint64_t d_64 = 0;
    return do_64_bitow(d, d_64) && d_64 < p.uzyteczne->size() && (*p.uzyteczne)[d_64] != 0;
}

// a/b less 1/d, for 1/d < a/b.
void odejmij(Liczba &a, Liczba &b, const Liczba &d)
{
    a = a * d - b;
    b *= d;
    const Liczba g = gcd(a, b);
    a /= g;
    b /= g;
}

// One random descent from a subtree to the walk's last pair: the steps on
// its way, each level's multiplied by the candidates passed over, Knuth's
// unbiased estimate of the number of steps below.
double proba(const Pytanie &p, Liczba a, Liczba b, std::size_t k, Liczba od, std::mt19937_64 &los)
{
    double praca = 0, mnoznik = 1;
    Liczba pierwszy, ostatni;
    for (;; --k) {
        praca += mnoznik;
        if (k < NAJMNIEJ_WYRAZOW || !zakres(p, a, b, k, od, pierwszy, ostatni))
            return praca;
        const Liczba ile = ostatni - pierwszy + 1;
        std::uint64_t ile_64 = 0;
        const Liczba d = do_64_bitow(ile, ile_64) ? Liczba(pierwszy + los() % ile_64) : Liczba(pierwszy + los());
        mnoznik *= ile.convert_to<double>();
        if (!dozwolony(p, d))
            return praca;
        odejmij(a, b, d);
        od = d + 1;
    }
}

std::size_t wyrazy_poddrzewa(const Pytanie &p, const Poddrzewo &t)
{
    return p.wyrazy - t.poczatek.size();
}

Liczba od_poddrzewa(const Pytanie &p, const Poddrzewo &t)
{
    return t.poczatek.empty() ? std::max(p.od, Liczba(1)) : Liczba(t.poczatek.back() + 1);
}

double oszacuj(const Pytanie &p, const Poddrzewo &t, std::mt19937_64 &los)
{
    double suma = 0;
    for (std::size_t i = 0; i < PROBY; ++i)
        suma += proba(p, t.a, t.b, wyrazy_poddrzewa(p, t), od_poddrzewa(p, t), los);
    // Never nothing: a subtree no probe got into may still have work.
    return std::max(suma / PROBY, 1.0);
}

// Appends the subtrees one denominator deeper, those that have any
// candidates, in order; false when `t` is not to be cut.
bool rozetnij(const Pytanie &p, const Poddrzewo &t, std::mt19937_64 &los, std::vector<Poddrzewo> &wynik)
{
    const std::size_t k = wyrazy_poddrzewa(p, t);
    Liczba pierwszy, ostatni;
    if (k <= NAJMNIEJ_WYRAZOW || !zakres(p, t.a, t.b, k, od_poddrzewa(p, t), pierwszy, ostatni) ||
        ostatni - pierwszy >= NAJWIECEJ_DZIECI || za_wiele_cyfr(ostatni, p.limit_cyfr))
        return false;
    Liczba a, b, nastepny_pierwszy, nastepny_ostatni;
    for (Liczba d = pierwszy; d <= ostatni; ++d) {
        if (!dozwolony(p, d))
            continue;
        a = t.a;
        b = t.b;
        odejmij(a, b, d);
        if (!zakres(p, a, b, k - 1, d + 1, nastepny_pierwszy, nastepny_ostatni))
            continue;
        Poddrzewo dziecko;
        dziecko.poczatek = t.poczatek;
        dziecko.poczatek.push_back(d);
        dziecko.a = std::move(a);
        dziecko.b = std::move(b);
        dziecko.praca = oszacuj(p, dziecko, los);
        wynik.push_back(std::move(dziecko));
    }
    return true;
}

double praca(const std::vector<Poddrzewo> &poddrzewa)
{
    double suma = 0;
    for (const Poddrzewo &t : poddrzewa)
        suma += t.praca;
    return suma;
}

} // namespace

std::vector<Poddrzewo> podziel(const Liczba &l, const Liczba &m, const Pytanie &pytanie, std::size_t ile)
{
    std::mt19937_64 los(ZIARNO);
    std::vector<Poddrzewo> poddrzewa(1);
    poddrzewa[0].a = l;
    poddrzewa[0].b = m;
    poddrzewa[0].praca = oszacuj(pytanie, poddrzewa[0], los);
    const std::size_t najwiecej = ile * NAJWIECEJ_RAZY;
    for (bool ciete = true; ciete;) {
        ciete = false;
        const double prog = praca(poddrzewa) / static_cast<double>(ile);
        std::vector<Poddrzewo> nowe;
        for (std::size_t i = 0; i < poddrzewa.size(); ++i) {
            Poddrzewo &t = poddrzewa[i];
            const bool miejsce = nowe.size() + (poddrzewa.size() - i) < najwiecej;
            if (t.praca > prog && miejsce && rozetnij(pytanie, t, los, nowe))
                ciete = true;
            else
                nowe.push_back(std::move(t));
        }
        poddrzewa = std::move(nowe);
    }
    return poddrzewa;
}

Pytanie pytanie_poddrzewa(const Pytanie &pytanie, const Poddrzewo &p)
{
    Pytanie wynik = pytanie;
    wynik.wyrazy = wyrazy_poddrzewa(pytanie, p);
    wynik.od = od_poddrzewa(pytanie, p);
    return wynik;
}

std::pair<std::size_t, std::size_t> czesc_poddrzew(const std::vector<Poddrzewo> &poddrzewa, unsigned i, unsigned n)
{
    // A subtree goes to the part its middle falls in, by the work before it.
    const double calosc = praca(poddrzewa);
    std::pair<std::size_t, std::size_t> wynik(poddrzewa.size(), poddrzewa.size());
    double przed = 0;
    for (std::size_t j = 0; j < poddrzewa.size(); ++j) {
        const double srodek = przed + poddrzewa[j].praca / 2;
        przed += poddrzewa[j].praca;
        const auto ktora = std::min<unsigned>(n, static_cast<unsigned>(srodek / calosc * n) + 1);
        if (ktora < i)
            continue;
        if (ktora > i) {
            wynik.second = j;
            break;
        }
        if (wynik.first == poddrzewa.size())
            wynik.first = j;
    }
    if (wynik.first > wynik.second)
        wynik.first = wynik.second;
    return wynik;
}
