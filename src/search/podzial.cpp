#include "search/podzial.h"

#include <algorithm>
#include <random>

#include "arithmetic/calkowite.h"
#include "arithmetic/metody_wspolne.h"

namespace {

// Random descents per subtree for its estimate.
constexpr std::size_t PROBY = 32;
// The most candidates for the last pair's first term the walk tries one by
// one (ostatnia_para.cpp): past them it goes by divisors.
constexpr std::uint64_t PROBY_PARY = 2048;
// A subtree with this many terms or fewer left, or with more candidates
// for its next denominator than NAJWIECEJ_DZIECI, is cut into PRZEDZIALY
// runs of those candidates; others into one subtree per candidate.
constexpr std::size_t NAJMNIEJ_WYRAZOW = 3;
constexpr std::uint64_t NAJWIECEJ_DZIECI = std::uint64_t{1} << 16;
constexpr std::uint64_t PRZEDZIALY = 16;
// No more cutting once there are this many times the subtrees asked for.
constexpr std::size_t NAJWIECEJ_RAZY = 4;
// Any fixed seed will do: it only has to be the same in every run.
constexpr std::uint64_t ZIARNO = 0x756c616d6b69;

// The candidates for the next of k >= 2 denominators left for a/b, from od
// to do_ (0: no such bound): 1/d < a/b, so that the others have something
// left, and k/d > a/b, since the k terms from 1/d down add up to less than
// k/d. False when there are none.
bool zakres(const Pytanie &p, const Liczba &a, const Liczba &b, std::size_t k, const Liczba &od, const Liczba &do_,
            Liczba &pierwszy, Liczba &ostatni)
{
    pierwszy = std::max(Liczba(b / a + 1), od);
    ostatni = (b * k - 1) / a;
    const Liczba granica = granica_walki(p);
    if (granica > 0 && ostatni > granica)
        ostatni = granica;
    if (do_ > 0 && ostatni > do_)
        ostatni = do_;
    return pierwszy <= ostatni;
}

bool dozwolony(const Pytanie &p, const Liczba &d)
{
    if (!p.ograniczenia.dozwolony(d))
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

std::size_t wyrazy_poddrzewa(const Pytanie &p, const Poddrzewo &t)
{
    return p.wyrazy - t.poczatek.size();
}

// One random descent from a subtree to the walk's last pair: the steps on
// its way, each level's multiplied by the candidates passed over, Knuth's
// unbiased estimate of the number of steps below. The last pair costs as
// many steps as candidates for its first term are tried: each, or past a
// few thousand b factored and its divisors gone through, at about the cost
// of trying as many.
double proba(const Pytanie &p, const Poddrzewo &t, std::mt19937_64 &los)
{
    Liczba a = t.a, b = t.b, od = t.od, do_ = t.do_, pierwszy, ostatni;
    double praca = 0, mnoznik = 1;
    for (std::size_t k = wyrazy_poddrzewa(p, t);; --k) {
        if (k < 2 || !zakres(p, a, b, k, od, do_, pierwszy, ostatni))
            return praca + mnoznik;
        const Liczba ile = ostatni - pierwszy + 1;
        if (k == 2)
            return praca + mnoznik * std::min(ile, Liczba(PROBY_PARY)).convert_to<double>();
        praca += mnoznik;
        // Where the walk stops at the digit limit, so does the descent:
        // past it the numbers would grow without end.
        if (za_wiele_cyfr(ostatni, p.limit_cyfr))
            return praca;
        std::uint64_t ile_64 = 0;
        const Liczba d = do_64_bitow(ile, ile_64) ? Liczba(pierwszy + los() % ile_64) : Liczba(pierwszy + los());
        mnoznik *= ile.convert_to<double>();
        if (!dozwolony(p, d))
            return praca;
        odejmij(a, b, d);
        od = d + 1;
        do_ = 0;
    }
}

double oszacuj(const Pytanie &p, const Poddrzewo &t, std::mt19937_64 &los)
{
    double suma = 0;
    for (std::size_t i = 0; i < PROBY; ++i)
        suma += proba(p, t, los);
    // Never nothing: a subtree no probe got into may still have work; and
    // never past a bound whose sum over every subtree stays finite.
    constexpr double NAJWIECEJ_PRACY = 1e300;
    return std::clamp(suma / PROBY, 1.0, NAJWIECEJ_PRACY);
}

// Appends `t` cut one step further, in order, with their estimates; false
// when it is not to be cut.
bool rozetnij(const Pytanie &p, const Poddrzewo &t, std::mt19937_64 &los, std::vector<Poddrzewo> &wynik)
{
    const std::size_t k = wyrazy_poddrzewa(p, t);
    Liczba pierwszy, ostatni;
    if (k < 2 || !zakres(p, t.a, t.b, k, t.od, t.do_, pierwszy, ostatni) || pierwszy == ostatni ||
        za_wiele_cyfr(ostatni, p.limit_cyfr))
        return false;
    const Liczba ile = ostatni - pierwszy + 1;
    if (k <= NAJMNIEJ_WYRAZOW || ile > NAJWIECEJ_DZIECI) {
        // Runs of the candidates: the same first denominators, the next
        // one within each run.
        const Liczba dlugosc = (ile + PRZEDZIALY - 1) / PRZEDZIALY;
        for (Liczba od = pierwszy; od <= ostatni; od += dlugosc) {
            Poddrzewo przedzial = t;
            przedzial.od = od;
            przedzial.do_ = std::min(Liczba(od + dlugosc - 1), ostatni);
            przedzial.praca = oszacuj(p, przedzial, los);
            wynik.push_back(std::move(przedzial));
        }
        return true;
    }
    Liczba a, b, nastepny_pierwszy, nastepny_ostatni;
    for (Liczba d = pierwszy; d <= ostatni; ++d) {
        if (!dozwolony(p, d))
            continue;
        a = t.a;
        b = t.b;
        odejmij(a, b, d);
        if (!zakres(p, a, b, k - 1, d + 1, 0, nastepny_pierwszy, nastepny_ostatni))
            continue;
        Poddrzewo dziecko;
        dziecko.poczatek = t.poczatek;
        dziecko.poczatek.push_back(d);
        dziecko.a = std::move(a);
        dziecko.b = std::move(b);
        dziecko.od = d + 1;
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

namespace {

Poddrzewo korzen(const Liczba &l, const Liczba &m, const Pytanie &pytanie, std::mt19937_64 &los)
{
    Poddrzewo p = cale_drzewo(l, m, pytanie);
    p.praca = oszacuj(pytanie, p, los);
    return p;
}

} // namespace

double oszacuj_prace(const Liczba &l, const Liczba &m, const Pytanie &pytanie)
{
    std::mt19937_64 los(ZIARNO);
    return korzen(l, m, pytanie, los).praca;
}

std::vector<Poddrzewo> podziel(const Liczba &l, const Liczba &m, const Pytanie &pytanie, std::size_t ile)
{
    std::mt19937_64 los(ZIARNO);
    std::vector<Poddrzewo> poddrzewa(1, korzen(l, m, pytanie, los));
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

Poddrzewo cale_drzewo(const Liczba &l, const Liczba &m, const Pytanie &pytanie)
{
    Poddrzewo p;
    p.a = l;
    p.b = m;
    p.od = std::max(pytanie.od, Liczba(pytanie.ograniczenia.od()));
    return p;
}

void reszta_poddrzewa(const Poddrzewo &t, const std::vector<Liczba> &sciezka, std::vector<Poddrzewo> &wynik)
{
    // poziomy[i]: t with the first i of `sciezka` fixed, its next
    // denominator past sciezka[i].
    std::vector<Poddrzewo> poziomy;
    Poddrzewo wezel = t;
    for (const Liczba &d : sciezka) {
        poziomy.push_back(wezel);
        poziomy.back().od = d + 1;
        wezel.poczatek.push_back(d);
        odejmij(wezel.a, wezel.b, d);
        wezel.od = d + 1;
        wezel.do_ = 0;
    }
    wynik.push_back(std::move(wezel));
    for (auto p = poziomy.rbegin(); p != poziomy.rend(); ++p)
        if (p->do_ == 0 || p->od <= p->do_)
            wynik.push_back(std::move(*p));
}

Pytanie pytanie_poddrzewa(const Pytanie &pytanie, const Poddrzewo &p)
{
    Pytanie wynik = pytanie;
    wynik.wyrazy = wyrazy_poddrzewa(pytanie, p);
    wynik.od = p.od;
    wynik.pierwszy_do = p.do_;
    return wynik;
}

std::vector<std::size_t> czesc_poddrzew(const std::vector<Poddrzewo> &poddrzewa, unsigned i, unsigned n, bool po_kolei)
{
    std::vector<std::size_t> wynik;
    if (!po_kolei) {
        // Dealt round: neighbouring subtrees are much alike, so that each
        // part gets its share of every stretch, however rough the estimates.
        for (std::size_t j = i - 1; j < poddrzewa.size(); j += n)
            wynik.push_back(j);
        return wynik;
    }
    // A subtree goes to the part its middle falls in, by the work before it.
    const double calosc = praca(poddrzewa);
    double przed = 0;
    for (std::size_t j = 0; j < poddrzewa.size(); ++j) {
        const double srodek = przed + poddrzewa[j].praca / 2;
        przed += poddrzewa[j].praca;
        const auto ktora = std::min<unsigned>(n, static_cast<unsigned>(srodek / calosc * n) + 1);
        if (ktora == i)
            wynik.push_back(j);
        else if (ktora > i)
            break;
    }
    return wynik;
}

void dolacz_poddrzewo(const Poddrzewo &p, const Przejscie &w, Przejscie &razem)
{
    razem.przyciete = razem.przyciete || w.przyciete;
    razem.ciecia += w.ciecia;
    razem.poza_limitem = razem.poza_limitem || w.poza_limitem;
    razem.czas = razem.czas || w.czas;
    if (w.najlepsze.empty())
        return;
    std::vector<Liczba> cale = p.poczatek;
    cale.insert(cale.end(), w.najlepsze.begin(), w.najlepsze.end());
    if (razem.najlepsze.empty() || lepsze(cale, razem.najlepsze))
        razem.najlepsze = std::move(cale);
}
