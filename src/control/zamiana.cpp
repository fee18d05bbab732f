/*
 * Converts a fraction given as a pair into a sum of unit fractions and turns the result into text,
 * in 32-bit or in unbounded integers. The flag `dokladna` picks one half of Para when words are
 * read, and zamien fills the matching half of Zamiana. The text builders look at the flag again to
 * find the terms, so they must get the same pair that was converted, and only after zamien has
 * ended with ROWNANIE. Counting and listing go another way: wylicz_pare reduces the pair itself
 * and hands it to the walk over all expansions.
 */
#include "control/zamiana.h"

#include <cassert>
#include <string>
#include <vector>

#include "console/jeden_wiersz.h"
#include "console/postep.h"
#include "console/wyjscie.h"
#include "control/odczyt_liczb.h"

Liczbowe wczytaj_liczbe(std::string_view slowo, bool mianownik, Para &para)
{
    if (!slowo_liczby(slowo))
        return Liczbowe::NIECZYTELNE;
    // The length is judged before any value is built, so an overlong word costs no big conversion.
    // It also means that in 32 bits such a word gives ZA_DLUGIE and not POZA_32_BITAMI.
    if (cyfry_slowa(slowo) > NAJWIECEJ_CYFR)
        return Liczbowe::ZA_DLUGIE;
    if (para.dokladna) {
        wartosc_dokladna(slowo, mianownik ? para.m : para.l);
        return Liczbowe::LICZBA;
    }
    return wartosc_32(slowo, mianownik ? para.m32 : para.l32) ? Liczbowe::LICZBA : Liczbowe::POZA_32_BITAMI;
}

bool licznik_zerowy(const Para &para)
{
    // The half not chosen by the flag still has its initial or older values, so it must not be
    // looked at.
    return para.dokladna ? para.l == 0 : para.l32 == 0;
}

bool para_przyjeta(const Para &para)
{
    if (para.dokladna)
        return para.l >= 1 && para.m >= 1 && para.l < para.m;
    return para.l32 >= 1 && para.m32 >= 1 && para.l32 < para.m32;
}

bool para_dodatnia(const Para &para)
{
    // A 32-bit pair is refused whatever its values, because the code behind this test reads `l`
    // and `m` directly.
    return para.dokladna && para.l >= 1 && para.m >= 1;
}

std::string tekst_pary(const Para &para)
{
    std::string tekst;
    JedenWiersz wiersz(tekst);
    if (para.dokladna)
        wiersz.ulamek(para.l, para.m);
    else
        wiersz.ulamek(para.l32, para.m32);
    // Ended with zapisz and not with koniec, since the text is put inside other lines and must
    // bring no line end.
    wiersz.zapisz();
    return tekst;
}

namespace {

// Any method in unbounded integers, on the reduced fraction.
void zamien_metoda(const Para &para, const OpisMetody &metoda, const Granice &granice, Zamiana &z)
{
    RozkladDokladny &r = z.dokladny;
    // For 6/8 the divisor is 2, so the method gets 3/4 and `skrocony` is set; for 3/4 it is 1 and
    // the flag is cleared.
    const Liczba dzielnik = gcd(para.l, para.m);
    r.licznik_u = para.l / dzielnik;
    r.mianownik_u = para.m / dzielnik;
    r.skrocony = dzielnik != 1;
    Rozwiniecie rozwiniecie;
    const bool jest = metoda.metoda(r.licznik_u, r.mianownik_u, granice, rozwiniecie);
    // Copied before the refusal is looked at, because it qualifies a proof that there is no
    // expansion as well as one that there is none shorter.
    z.w_limicie_cyfr = rozwiniecie.w_limicie_cyfr;
    // A refusal leaves `mianowniki` and `ile` as an earlier fraction left them, so nobody may read
    // the terms unless the result is ROWNANIE.
    if (!jest) {
        z.wynik = Wynik::ODMOWA;
        z.powod = std::move(rozwiniecie.powod);
        return;
    }
    z.udowodniony = rozwiniecie.udowodniony;
    z.uwaga = std::move(rozwiniecie.uwaga);
    r.mianowniki = std::move(rozwiniecie.mianowniki);
    r.ile = r.mianowniki.size();
}

std::size_t liczba_wyrazow(const Para &para, const Zamiana &z)
{
    return para.dokladna ? z.dokladny.ile : static_cast<std::size_t>(z.w_32_bitach.liczenie);
}

#ifndef NDEBUG
// Every equation the program prints, by whatever method or path: strictly
// increasing denominators that add up to the fraction exactly.
void sprawdz_rownanie(const Para &para, const Zamiana &z)
{
    const LiczbyRownania liczby = liczby_rownania(para, z);
    Liczba a = liczby.l_u, b = liczby.m_u;
    Liczba poprzedni = 0;
    for (const Liczba &d : liczby.mianowniki) {
        assert(d > poprzedni && "denominators strictly increasing");
        poprzedni = d;
        // Subtracts 1/d from the remainder a/b. For 3/4 = 1/2 + 1/4: d = 2 gives 2/8, reduced to
        // 1/4; then d = 4 gives 1 * 4 - 4 = 0.
        a = a * d - b;
        b *= d;
        assert(a >= 0 && "no term larger than what remains");
        // Reducing at each step keeps the remainder's numbers small. Once a is 0 the divisor is b
        // itself, which leaves 0/1.
        const Liczba g = gcd(a, b);
        if (g > 1) {
            a /= g;
            b /= g;
        }
    }
    assert(a == 0 && "the terms add up to the fraction");
}
#endif

} // namespace

void zamien(const Para &para, const OpisMetody &metoda, const Granice &granice, Zamiana &z)
{
    // The caller reuses `z` from one fraction to the next, so the verdict fields are reset first;
    // the paths below set just those that differ.
    z.wynik = Wynik::ROWNANIE;
    z.powod.clear();
    z.udowodniony = true;
    z.w_limicie_cyfr = false;
    z.uwaga.clear();
    if (!para.dokladna) {
        assert(metoda.rodzaj == RodzajMetody::WLASNA && "only the program's own greedy works in 32 bits");
        rozloz_32(para.l32, para.m32, z.w_32_bitach);
        if (z.w_32_bitach.zakres) {
            z.wynik = Wynik::ZAKRES;
            return;
        }
    } else if (metoda.rodzaj == RodzajMetody::WLASNA) {
        if (rozloz_dokladnie(para.l, para.m, granice.limit_cyfr, z.dokladny) == WynikDokladny::LIMIT_CYFR) {
            z.wynik = Wynik::ODMOWA;
            z.powod = powod_limitu_cyfr(granice.limit_cyfr);
            return;
        }
    } else {
        zamien_metoda(para, metoda, granice, z);
        // The refusal already has its reason, and the terms in `z` are not this fraction's, so
        // they must not be counted below.
        if (z.wynik != Wynik::ROWNANIE)
            return;
    }
    // The greedy's few terms are counted once they are found.
    if (liczba_wyrazow(para, z) > granice.limit_wyrazow) {
        // Exactly `limit_wyrazow` terms still pass. The note and the digit-limit mark described an
        // equation that is now withheld, so they are cleared with it.
        z.wynik = Wynik::ODMOWA;
        z.w_limicie_cyfr = false;
        z.uwaga.clear();
        z.powod = powod_limitu_wyrazow(granice.limit_wyrazow);
        return;
    }
#ifndef NDEBUG
    sprawdz_rownanie(para, z);
#endif
}

LiczbyRownania liczby_rownania(const Para &para, const Zamiana &z)
{
    LiczbyRownania liczby;
    if (para.dokladna) {
        const RozkladDokladny &r = z.dokladny;
        // The reduced fields are read only when `skrocony` is set; otherwise the pair is its own
        // lowest form.
        liczby.l_u = r.skrocony ? r.licznik_u : para.l;
        liczby.m_u = r.skrocony ? r.mianownik_u : para.m;
        liczby.mianowniki.assign(r.mianowniki.begin(), r.mianowniki.begin() + static_cast<std::ptrdiff_t>(r.ile));
        return liczby;
    }
    const Zachlanna32 &r = z.w_32_bitach;
    liczby.l_u = r.skrocony ? r.l_u : para.l32;
    liczby.m_u = r.skrocony ? r.m_u : para.m32;
    // The 32-bit terms start at index 1: with `liczenie` = 3 they are m[1] to m[3].
    liczby.mianowniki.assign(r.m + 1, r.m + 1 + r.liczenie);
    return liczby;
}

Rownanie rownanie(const Para &para, const Zamiana &z)
{
    Rownanie r;
    if (para.dokladna) {
        const RozkladDokladny &d = z.dokladny;
        tekst_liczby(para.l, r.licznik);
        tekst_liczby(para.m, r.mianownik);
        r.skrocony = d.skrocony;
        if (r.skrocony) {
            tekst_liczby(d.licznik_u, r.licznik_u);
            tekst_liczby(d.mianownik_u, r.mianownik_u);
        }
        r.mianowniki.resize(d.ile);
        for (std::size_t i = 0; i < d.ile; ++i)
            tekst_liczby(d.mianowniki[i], r.mianowniki[i]);
        return r;
    }
    const Zachlanna32 &w = z.w_32_bitach;
    r.licznik = std::to_string(para.l32);
    r.mianownik = std::to_string(para.m32);
    r.skrocony = w.skrocony;
    if (r.skrocony) {
        r.licznik_u = std::to_string(w.l_u);
        r.mianownik_u = std::to_string(w.m_u);
    }
    for (std::int32_t i = 1; i <= w.liczenie; ++i)
        r.mianowniki.push_back(std::to_string(w.m[i]));
    return r;
}

void dopisz_wiersz(const Para &para, const Zamiana &z, std::string &tekst)
{
    JedenWiersz wiersz(tekst);
    if (para.dokladna) {
        const RozkladDokladny &d = z.dokladny;
        wiersz.ulamek(para.l, para.m);
        if (d.skrocony)
            wiersz.ulamek(d.licznik_u, d.mianownik_u);
        for (std::size_t i = 0; i < d.ile; ++i)
            wiersz.wyraz(d.mianowniki[i]);
    } else {
        const Zachlanna32 &w = z.w_32_bitach;
        wiersz.ulamek(para.l32, para.m32);
        if (w.skrocony)
            wiersz.ulamek(w.l_u, w.m_u);
        wiersz.wyrazy(w.m + 1, static_cast<std::size_t>(w.liczenie));
    }
    wiersz.koniec();
}

namespace {

// The progress of a count or a listing: how many so far, and the branch.
void pokaz_postep_wyliczania(Postep &postep, std::uint64_t ile, const std::vector<Liczba> &poczatek)
{
    // For 12 found so far and the branch {2, 5} this gives "licze... 12 rozwiniec, teraz 1/2 + 1/5
    // + ...".
    std::string wiersz = "licze... " + std::to_string(ile) + " rozwiniec", tekst;
    for (std::size_t i = 0; i < poczatek.size(); ++i) {
        tekst_liczby(poczatek[i], tekst);
        (wiersz += i == 0 ? ", teraz 1/" : " + 1/") += tekst;
    }
    if (!poczatek.empty())
        wiersz += " + ...";
    postep.pokaz(wiersz);
}

} // namespace

Wyliczone wylicz_pare(const Para &para, std::size_t wyrazy, const Granice &granice,
                      const std::function<void(const std::string &)> *kazde, Postep *postep)
{
    // The pair must have passed para_dodatnia: only `l` and `m` are read, and two zeros would give
    // a divisor of zero.
    const Liczba dzielnik = gcd(para.l, para.m);
    const Liczba l = para.l / dzielnik, m = para.m / dzielnik;
    // Progress only where it cannot break into the lines listed.
    PostepWyliczania pokaz;
    if (postep != nullptr && (kazde == nullptr || !wyjscie_na_terminal()))
        pokaz = [postep](std::uint64_t ile, const std::vector<Liczba> &poczatek) {
            pokaz_postep_wyliczania(*postep, ile, poczatek);
        };
    if (kazde == nullptr)
        return policz_rozwiniecia(l, m, wyrazy, granice, pokaz);
    // One buffer serves all lines, so `kazde` gets a reference whose text the next expansion
    // overwrites; it must copy what it wants to keep.
    std::string wiersz;
    return wylicz_rozwiniecia(l, m, wyrazy, granice, [&](const std::vector<Liczba> &mianowniki) {
        wiersz.clear();
        JedenWiersz jeden(wiersz);
        // The line opens with the pair as given, not with the reduced form that was walked: 2/4
        // stays 2/4.
        jeden.ulamek(para.l, para.m);
        for (const Liczba &d : mianowniki)
            jeden.wyraz(d);
        jeden.zapisz();
        (*kazde)(wiersz);
        return true;
    }, pokaz);
}
