#include "search/spacer.h"

#include "search/przejscie.h"

bool lepsze(const std::vector<Liczba> &a, const std::vector<Liczba> &b)
{
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i];
    return false;
}

namespace spacer {

// Takes the bound other threads have set, when lower than the walk's own.
void wspolna_granica(Spacer &s)
{
    const std::uint64_t wspolna = s.pytanie.wspolna_granica->load(std::memory_order_relaxed);
    if (s.ograniczona && s.granica_natywna && wspolna < s.granica_64)
        ustaw_granice(s, Liczba(wspolna));
}

void ustaw_granice(Spacer &s, const Liczba &granica)
{
    s.granica = granica;
    s.granica_natywna = do_natywnej(granica, s.granica_64);
}

// An expansion whose last two denominators are x and y (y alone for one
// term), the others on the path: counted and handed over, or kept when it
// is better than the best so far.
void znalezione(Spacer &s, const Liczba &x, const Liczba &y)
{
    if (!s.szuka) {
        ++s.wynik.ile;
        if (!s.listuje)
            return;
        if (s.wyrazy >= 2)
            s.sciezka[s.wyrazy - 2] = x;
        s.sciezka.back() = y;
        if (!(*s.pytanie.wywolanie)(s.sciezka))
            s.przerwane = true;
        return;
    }
    if (s.ograniczona && y > s.granica)
        return przytnij(s);
    std::vector<Liczba> &k = s.kandydat;
    k.assign(s.sciezka.begin(), s.sciezka.begin() + static_cast<std::ptrdiff_t>(s.wyrazy < 2 ? 0 : s.wyrazy - 2));
    if (s.wyrazy >= 2)
        k.push_back(x);
    k.push_back(y);
    std::vector<Liczba> &najlepsze = s.wynik.najlepsze;
    if (s.pytanie.cel == Cel::SUMA) {
        Liczba suma = 0;
        for (const Liczba &d : k)
            suma += d;
        if (s.z_suma && suma > s.suma)
            return przytnij(s);
        if (!najlepsze.empty() && (suma > s.najlepsza_suma || (suma == s.najlepsza_suma && !lepsze(k, najlepsze))))
            return;
        najlepsze = k;
        s.najlepsza_suma = suma;
        s.z_suma = true;
        s.suma = suma;
        s.suma_128 = do_128(suma);
        return;
    }
    if (!najlepsze.empty() && !lepsze(k, najlepsze))
        return;
    najlepsze = k;
    ustaw_granice(s, y);
    std::uint64_t y_64 = 0;
    if (s.pytanie.wspolna_granica != nullptr && do_64_bitow(y, y_64)) {
        std::uint64_t wspolna = s.pytanie.wspolna_granica->load(std::memory_order_relaxed);
        while (y_64 < wspolna && !s.pytanie.wspolna_granica->compare_exchange_weak(wspolna, y_64))
            ;
    }
}

} // namespace spacer
