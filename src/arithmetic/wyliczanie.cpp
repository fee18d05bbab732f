#include "arithmetic/wyliczanie.h"

#include "arithmetic/przejscie.h"

// The enumeration is the walk with no objective: every expansion in order.

namespace {

Wyliczone wylicz(const Liczba &l, const Liczba &m, std::size_t wyrazy, bool nieparzyste,
                 const WywolanieWyliczania *wywolanie, const PostepWyliczania &postep, std::size_t limit_cyfr)
{
    Pytanie pytanie;
    pytanie.wyrazy = wyrazy;
    pytanie.nieparzyste = nieparzyste;
    pytanie.limit_cyfr = limit_cyfr;
    pytanie.wywolanie = wywolanie;
    pytanie.postep = postep ? &postep : nullptr;
    Przejscie wynik;
    przejdz(l, m, pytanie, wynik);
    return {wynik.ile, wynik.poza_limitem};
}

} // namespace

Wyliczone wylicz_rozwiniecia(const Liczba &l, const Liczba &m, std::size_t wyrazy, bool nieparzyste,
                             const WywolanieWyliczania &wywolanie, const PostepWyliczania &postep,
                             std::size_t limit_cyfr)
{
    return wylicz(l, m, wyrazy, nieparzyste, &wywolanie, postep, limit_cyfr);
}

Wyliczone policz_rozwiniecia(const Liczba &l, const Liczba &m, std::size_t wyrazy, bool nieparzyste,
                             const PostepWyliczania &postep, std::size_t limit_cyfr)
{
    return wylicz(l, m, wyrazy, nieparzyste, nullptr, postep, limit_cyfr);
}
