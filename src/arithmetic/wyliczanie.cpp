#include "arithmetic/wyliczanie.h"

#include <algorithm>

#include "arithmetic/filtr_modularny.h"
#include "arithmetic/przejscie.h"

// The enumeration is the walk with no objective: every expansion in order.
// A bound on the denominators within the modular filter's reach brings the
// filter too: it removes only denominators no expansion within the bound
// can have.

namespace {

Wyliczone wylicz(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Granice &granice,
                 const WywolanieWyliczania *wywolanie, const PostepWyliczania &postep)
{
    Pytanie pytanie;
    pytanie.wyrazy = wyrazy;
    pytanie.nieparzyste = granice.nieparzyste;
    pytanie.od = granice.od_mianownika;
    pytanie.granica = granice.do_mianownika;
    pytanie.limit_cyfr = granice.limit_cyfr;
    pytanie.wywolanie = wywolanie;
    pytanie.postep = postep ? &postep : nullptr;
    std::vector<char> uzyteczne;
    if (granice.do_mianownika > 0 && granice.do_mianownika <= GRANICA_FILTRA) {
        uzyteczne = filtr_modularny(l, m, granice.do_mianownika);
        if (std::find(uzyteczne.begin(), uzyteczne.end(), 1) == uzyteczne.end())
            return {};
        pytanie.uzyteczne = &uzyteczne;
    }
    Przejscie wynik;
    przejdz(l, m, pytanie, wynik);
    return {wynik.ile, wynik.poza_limitem};
}

} // namespace

Wyliczone wylicz_rozwiniecia(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Granice &granice,
                             const WywolanieWyliczania &wywolanie, const PostepWyliczania &postep)
{
    return wylicz(l, m, wyrazy, granice, &wywolanie, postep);
}

Wyliczone policz_rozwiniecia(const Liczba &l, const Liczba &m, std::size_t wyrazy, const Granice &granice,
                             const PostepWyliczania &postep)
{
    return wylicz(l, m, wyrazy, granice, nullptr, postep);
}
