/*
 * Parses a fraction straight from the text with pointers, converts it in 32 bits by the greedy
 * method, then appends a result line or reports why there is none. Every check on the form comes
 * before the first write to the caller's storage, so a refused line leaves it untouched and counts
 * zero bytes read. The word check at the end is separate and looser: it accepts several slashes
 * and numbers of any size.
 */
#include "control/wsad_wprost.h"

#include <cstdint>
#include <limits>

#include "console/teksty.h"

namespace {

// 1 to 10 digits from `z`, the first not 0, up to 2^31 - 1: where they
// end, or nullptr.
const char *cyfry_32(const char *z, const char *koniec, std::int32_t &wartosc)
{
    constexpr std::ptrdiff_t NAJWIECEJ_CYFR_32 = 10;
    if (z == koniec || *z < '1' || *z > '9')
        return nullptr;
    const char *const poczatek = z;
    std::int64_t x = 0;
    for (; z != koniec && *z >= '0' && *z <= '9'; ++z) {
        // Tested before the digit is added, so x never exceeds 9999999999 and cannot overflow 64
        // bits.
        if (z - poczatek == NAJWIECEJ_CYFR_32)
            return nullptr;
        x = x * 10 + (*z - '0');
    }
    // Ten digits can still be too many: 2147483647 passes, 2147483648 does not.
    if (x > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    wartosc = static_cast<std::int32_t>(x);
    return z;
}

} // namespace

Wprost zamien_wprost(std::string_view tekst, const Granice &granice, Para &para, Zamiana &zamiana,
                     std::string &wynik, std::string &komunikat, Kanal &kanal)
{
    const char *const poczatek = tekst.data();
    const char *const koniec = poczatek + tekst.size();
    std::int32_t l = 0, m = 0;
    const char *z = cyfry_32(poczatek, koniec, l);
    if (z == nullptr || z == koniec || *z != '/')
        return {};
    z = cyfry_32(z + 1, koniec, m);
    if (z == nullptr || (z != koniec && *z != '\n') || l >= m)
        return {};
    const std::string_view wiersz(poczatek, static_cast<std::size_t>(z - poczatek));
    Wprost w;
    // "3/7" with its newline counts 4 bytes, without one at the end of the text 3. The count is
    // set even if the conversion then fails, which tells a failed line from a refused one.
    w.przeczytane = wiersz.size() + (z != koniec ? 1 : 0);
    para.dokladna = false;
    para.l32 = l;
    para.m32 = m;
    zamien(para, metoda_zachlanna(), granice, zamiana);
    if (zamiana.wynik == Wynik::ROWNANIE) {
        dopisz_wiersz(para, zamiana, wynik);
        w.zamieniony = true;
        return w;
    }
    // Digits and a slash, short: quoted as they are.
    komunikat.assign(1, '\'').append(wiersz).append("': ");
    komunikat.append(zamiana.wynik == Wynik::ZAKRES ? std::string_view(teksty::POWOD_ZAKRESU)
                                                    : std::string_view(zamiana.powod));
    kanal.zglos(komunikat);
    return w;
}

bool zwykle_slowo(std::string_view slowo, std::size_t najdluzsze)
{
    if (slowo.empty() || slowo.size() > najdluzsze)
        return false;
    for (std::size_t i = 0; i < slowo.size(); ++i) {
        const char z = slowo[i];
        if (z == '/')
            continue;
        if (z < '0' || z > '9')
            return false;
        const bool poczatek_liczby = i == 0 || slowo[i - 1] == '/';
        // A zero is refused only when another digit follows it: "0/5" and "10/20" pass, "05" and
        // "1/007" do not.
        if (z == '0' && poczatek_liczby && i + 1 < slowo.size() && slowo[i + 1] >= '0' && slowo[i + 1] <= '9')
            return false;
    }
    return true;
}
