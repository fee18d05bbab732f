/*
 * Takes fractions as text, converts them and writes results and messages to one channel, while
 * keeping the flags from which the caller judges the run. Streams and chunks are split into lines
 * and words, which end in the private zamien; that reads both numbers, then branches to listing or
 * counting, to the comparison table, or to a single conversion. Plain 32-bit lines of a batch take
 * a shortcut past all this. Failures on the general path go through odrzuc, which writes the
 * reason and marks the run. The pair, the result and the line buffers are members reused from
 * fraction to fraction, so an object handles one fraction at a time.
 */
#include "control/zamiana_tekstu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "console/widoczny_tekst.h"
#include "console/wyjscie.h"
#include "console/teksty.h"
#include "console/uklad.h"
#include "control/kroki.h"
#include "control/porownanie.h"
#include "control/wsad_wprost.h"
#include "arithmetic/zegar.h"
#include "search/dowolna_dlugosc.h"

namespace {

// How much of a refused fraction an error message quotes.
constexpr std::size_t CYTAT = 60;
// Why a word is no number of the run, by Liczbowe.
const std::string NIELICZBOWE[] = {
    "", "nieczytelny ulamek", "liczba spoza zakresu 32 bitow; opcja -e liczy dokladnie",
    "liczba dluzsza niz " + std::to_string(NAJWIECEJ_CYFR) + " cyfr"};
// For the conversions that need a numerator below the denominator; DODATNI is for searches,
// listings and counts, which take 3/2 as well.
constexpr const char *NIEWLASCIWY = "to nie jest ulamek wlasciwy liczb dodatnich";
constexpr const char *DODATNI = "to nie jest ulamek liczb dodatnich";
constexpr const char *BEZ_DOWODU = "nie udowodniono, ze to najlepszy rozklad: skonczyl sie czas (--budget)";

std::string cytat(std::string_view tekst, bool uciety)
{
    bool skrocony = false;
    std::string wynik(1, '\'');
    wynik += widoczny_tekst(tekst, CYTAT, skrocony);
    // The dots appear when either cut happened: here, at CYTAT, or earlier, when the caller kept
    // only the beginning of the line.
    wynik.append(uciety || skrocony ? "...'" : "'");
    return wynik;
}

// A count or a time of an estimate: whole below a million, else in three
// significant digits.
std::string przyblizenie(double x)
{
    // So 1234 comes out as "1234" and 1234567 as "1.23e+06".
    constexpr double MILION = 1e6;
    char tekst[32];
    if (x < MILION)
        std::snprintf(tekst, sizeof tekst, "%.0f", x);
    else
        std::snprintf(tekst, sizeof tekst, "%.3g", x);
    return tekst;
}

// The standard error as a part of the value, in whole per cent.
std::string blad_procentowy(double wartosc, double blad)
{
    // An error of 30 on a value of 200 gives "15%". A value of zero gives "0%", which avoids
    // dividing by it.
    return std::to_string(wartosc > 0 ? std::lround(blad / wartosc * 100) : 0L) + "%";
}

// Seconds in three significant digits.
std::string sekundy(double x)
{
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%.3g", x);
    return tekst;
}

std::string opis_szacunku(const Szacunek &s)
{
    // Too few samples matter only when a part was left unfinished. A single finished sample is a
    // full answer: oszacuj_dowolnie reports its exact count as one sample of one subtree.
    if (s.probki < 2 && s.niedokonczona > 0)
        return "za malo probek w budzecie (jedna czesc liczy sie ponad " + sekundy(s.niedokonczona) +
               " s); sprobuj wiekszego --budget";
    std::string opis = "okolo " + przyblizenie(s.rozwiniecia) + " rozwiniec (+-" +
                       blad_procentowy(s.rozwiniecia, s.blad_rozwiniec) + "), okolo " + sekundy(s.sekundy) +
                       " s czasu procesora (+-" + blad_procentowy(s.sekundy, s.blad_sekund) + "); probka: " +
                       std::to_string(s.probki) + " z " + std::to_string(s.poddrzewa) + " poddrzew, " +
                       sekundy(s.sekundy_szacunku) + " s";
    if (s.niedokonczona > 0)
        opis += "; jedna czesc nie skonczyla sie w " + sekundy(s.niedokonczona) +
                " s, wiec to zanizone; sprobuj wiekszego --budget";
    if (s.poza_limitem)
        opis += "; niektore probki zatrzymal limit cyfr";
    return opis;
}

// A chunk's lines, read as a stream by the general path.
class ZNapisu : public std::streambuf {
public:
    explicit ZNapisu(std::string_view napis)
    {
        // Only read from: the get area never writes.
        char *poczatek = const_cast<char *>(napis.data());
        // The text is not copied, so it must outlive this object. Nothing refills the area, so the
        // end of the text is read as the end of the input.
        setg(poczatek, poczatek, poczatek + napis.size());
    }
};

} // namespace

ZamianaTekstu::ZamianaTekstu(const Opcje &opcje, Kanal &kanal, Postep *postep, bool wypisane)
    : opcje_(opcje), kanal_(kanal), postep_(postep), metoda_(opcje.metoda_zamiany()), wypisane_(wypisane ? 1 : 0)
{
    // The arithmetic is fixed here for the whole run; reading a fraction replaces only the values.
    para_.dokladna = opcje.dokladnie;
}

void ZamianaTekstu::dolicz(bool wszystkie, bool tylko_w_limicie_cyfr, bool wypisal)
{
    // Both flags are sticky: one failed fraction in any part decides for the whole, whatever is
    // added later.
    wszystkie_ = wszystkie_ && wszystkie;
    inne_bledy_ = inne_bledy_ || !tylko_w_limicie_cyfr;
    // Raised from 0 to 1 at most. What matters is whether something was written, not how much.
    if (wypisal && wypisane_ == 0)
        wypisane_ = 1;
}

void ZamianaTekstu::zamien(std::string_view jak_podany, std::string_view l_tekst, std::string_view m_tekst)
{
    // Both words are read before either is judged, so the message does not depend on which one is
    // bad. The loop ranks the reasons: for 99999999999/x in 32 bits the unreadable x is reported,
    // and -e is advised only when a number's size is the sole trouble.
    const Liczbowe l = wczytaj_liczbe(l_tekst, false, para_);
    const Liczbowe m = wczytaj_liczbe(m_tekst, true, para_);
    for (Liczbowe zle : {Liczbowe::NIECZYTELNE, Liczbowe::ZA_DLUGIE, Liczbowe::POZA_32_BITAMI}) {
        if (l == zle || m == zle)
            return odrzuc(jak_podany, NIELICZBOWE[static_cast<int>(zle)]);
    }
    // Listing and counting have their own test of the pair, so they leave before the stricter one
    // below.
    if (opcje_.wylicza())
        return wylicz(jak_podany);
    // A search takes 3/2 too, but a comparison needs a proper fraction even if the chosen method
    // is a search, since it runs other methods on the same pair.
    if (metoda_.rodzaj == RodzajMetody::SZUKANIE && !opcje_.porownanie ? !para_dodatnia(para_) : !para_przyjeta(para_))
        return odrzuc(jak_podany, metoda_.rodzaj == RodzajMetody::SZUKANIE && !opcje_.porownanie ? DODATNI : NIEWLASCIWY);
    if (opcje_.porownanie) {
        // Said once for the fraction, after its table, however many of
        // its searches ran out of time.
        const Porownanie tabela =
            wypisz_porownanie(kanal_.wyniki(), postep_, para_, opcje_.granice, std::string(jak_podany), wypisane_++ > 0);
        // The table is already written and counted as a result by now; the refusal comes on top of
        // it and marks the fraction as failed.
        if (!tabela.rozlozony)
            odrzuc(jak_podany, "zadna metoda nie dala rozkladu");
        else if (!tabela.udowodniony)
            odrzuc(jak_podany, BEZ_DOWODU);
        return;
    }
    if (postep_ != nullptr)
        postep_->zacznij();
    ::zamien(para_, metoda_, opcje_.granice, zamiana_);
    if (postep_ != nullptr)
        postep_->skoncz();  // before anything else is written
    switch (zamiana_.wynik) {
    case Wynik::ROWNANIE:
        // An equation not proven best is still printed. The refusal that follows only adds the
        // message and marks the run, and such an answer is not checked a second way.
        wypisz();
        if (!zamiana_.uwaga.empty())
            kanal_.zglos(cytat(jak_podany, false) + ": " + zamiana_.uwaga);
        if (!zamiana_.udowodniony)
            odrzuc(jak_podany, BEZ_DOWODU);
        else if (opcje_.sprawdzaj && metoda_.rodzaj == RodzajMetody::SZUKANIE) {
            // The check gets the fraction in lowest terms, the form in which zamien_metoda gave it
            // to the search.
            const Liczba dzielnik = gcd(para_.l, para_.m);
            std::vector<Liczba> mianowniki = liczby_rownania(para_, zamiana_).mianowniki;
            std::sort(mianowniki.begin(), mianowniki.end());
            zglos_sprawdzenie(jak_podany, sprawdz_szukanie(para_.l / dzielnik, para_.m / dzielnik, metoda_.nazwa,
                                                           mianowniki, opcje_.granice));
        }
        break;
    case Wynik::ZAKRES:
        odrzuc(jak_podany, std::string(teksty::POWOD_ZAKRESU));
        break;
    case Wynik::ODMOWA:
        // The digit-limit mark is passed on so that a proof cut by that limit does not count as
        // another kind of error.
        odrzuc(jak_podany, zamiana_.powod, false, zamiana_.w_limicie_cyfr);
        break;
    }
}

void ZamianaTekstu::argument(std::string_view tekst)
{
    // Split at the first slash: 1/2/3 gives the words 1 and 2/3, and the number reader judges the
    // second.
    const std::size_t kreska = tekst.find('/');
    if (kreska == std::string_view::npos)
        return odrzuc(tekst, NIELICZBOWE[static_cast<int>(Liczbowe::NIECZYTELNE)]);
    zamien(tekst, tekst.substr(0, kreska), tekst.substr(kreska + 1));
}

void ZamianaTekstu::z_wejscia(std::streambuf &wejscie)
{
    for (;;) {
        std::size_t ile = 0;
        bool za_duzo = false;
        Odczyt odczyt;
        // The first two words of a line go to slots 0 and 1; further ones overwrite slot 2. For "1
        // 2 3 4" `ile` stays 2, `za_duzo` is set, and slot 2 ends with 4.
        while ((odczyt = czytaj_slowo(wejscie, slowa_[std::min<std::size_t>(ile, 2)], NAJDLUZSZE_SLOWO, false)) ==
               Odczyt::SLOWO) {
            if (ile < 2)
                ++ile;
            else
                za_duzo = true;
        }
        // The line is handled before the end of input is looked at, so a last line without a line
        // end is converted too. A line with no words leaves `ile` at 0 and is skipped.
        if (ile > 0)
            wiersz(ile, za_duzo);
        if (odczyt == Odczyt::KONIEC_WEJSCIA)
            return;
    }
}

// In the common case of a batch (32 bits, one line per result) a line L/M
// of plain digits goes straight from the text to the result; every other
// line is read as the standard input's lines are, with the same outcome.
void ZamianaTekstu::z_kawalka(std::string_view tekst)
{
    const bool jeden_wiersz = opcje_.jeden_wiersz && !opcje_.kroki && !opcje_.porownanie && !opcje_.wylicza();
    const bool wprost = jeden_wiersz && !opcje_.dokladnie;
    // The straight lines' results go into the chunk's results at once
    // (after anything the stream holds, so after every other line's).
    std::string *wyniki = wprost ? kanal_.napis_wynikow() : nullptr;
    while (!tekst.empty()) {
        if (wprost) {
            // Read as far as it is a straight line, so most lines are
            // looked at once.
            std::string &cel = wyniki != nullptr ? *wyniki : wiersz_;
            if (wyniki == nullptr)
                wiersz_.clear();
            // Reading zero characters means that this is not a straight line: nothing was taken
            // from `tekst`, and the same line goes on to the general path below.
            const Wprost w = zamien_wprost(tekst, opcje_.granice, para_, zamiana_, cel, komunikat_, kanal_);
            if (w.przeczytane > 0) {
                tekst.remove_prefix(w.przeczytane);
                if (w.zamieniony) {
                    ++wypisane_;
                } else {
                    wszystkie_ = false;
                    inne_bledy_ = true;  // the 32-bit greedy proves no absence
                }
                if (wyniki == nullptr)
                    kanal_.wyniki().rdbuf()->sputn(wiersz_.data(), static_cast<std::streamsize>(wiersz_.size()));
                continue;
            }
        }
        // What the lines before said may be written out while this one,
        // which may take long, is converted.
        kanal_.wiersze_gotowe(wypisane_ > 1);
        const std::size_t nowy = tekst.find('\n');
        // The line end belongs to `wiersz`, for the stream reader, but not to `slowo`. For
        // "1/2\n..." `nowy` is 3, `dlugosc` 4 and `slowo` the three characters 1/2; without a line
        // end both are the whole rest.
        const std::size_t dlugosc = nowy == std::string_view::npos ? tekst.size() : nowy + 1;
        const std::string_view wiersz = tekst.substr(0, dlugosc);
        tekst.remove_prefix(dlugosc);
        const std::string_view slowo = wiersz.substr(0, nowy == std::string_view::npos ? dlugosc : dlugosc - 1);
        // An ordinary single word needs no stream and goes to argument at once; spaces, two words
        // or odd characters are left to the reader of the standard input.
        if (zwykle_slowo(slowo, NAJDLUZSZE_SLOWO)) {
            argument(slowo);
        } else {
            ZNapisu zrodlo(wiersz);
            z_wejscia(zrodlo);
        }
        // The line just handled may have written through the stream, so the string is asked for
        // again; the next straight result must land behind that output.
        if (wyniki != nullptr)
            wyniki = kanal_.napis_wynikow();
    }
}

void ZamianaTekstu::wiersz(std::size_t ile, bool za_duzo)
{
    std::string jak_podany = slowa_[0].tekst;
    if (ile == 2)
        jak_podany += " " + slowa_[1].tekst;
    // The third word and later ones are not in the quote, so it is marked as cut: "1 2 3" is
    // quoted as '1 2...'.
    if (za_duzo)
        return odrzuc(jak_podany, NIELICZBOWE[static_cast<int>(Liczbowe::NIECZYTELNE)], true);
    // Slot 1 is looked at only when this line filled it; otherwise it holds a word of an earlier
    // line. The test comes before any reading, because the kept beginning of an overlong word
    // could pass for a number.
    if (slowa_[0].za_dlugie || (ile == 2 && slowa_[1].za_dlugie))
        return odrzuc(jak_podany,
                      "nieczytelny ulamek albo liczba dluzsza niz " + std::to_string(NAJWIECEJ_CYFR) + " cyfr", true);
    if (ile == 1)
        return argument(jak_podany);
    zamien(jak_podany, slowa_[0].tekst, slowa_[1].tekst);
}

void ZamianaTekstu::wypisz()
{
    std::ostream &wyjscie = kanal_.wyniki();
    // The many-row layout sets results apart by an empty line, before each but the first; one-line
    // results follow each other directly.
    if (!opcje_.jeden_wiersz && wypisane_ > 0)
        wyjscie << '\n';
    if (opcje_.kroki)
        wypisz_kroki(wyjscie, liczby_rownania(para_, zamiana_), metoda_, opcje_.jeden_wiersz);
    if (opcje_.jeden_wiersz) {
        // Straight into the stream's buffer: a batch prints millions of lines.
        wiersz_.clear();
        dopisz_wiersz(para_, zamiana_, wiersz_);
        wyjscie.rdbuf()->sputn(wiersz_.data(), static_cast<std::streamsize>(wiersz_.size()));
    } else {
        wypisz_rownanie(wyjscie, rownanie(para_, zamiana_));
    }
    ++wypisane_;
    // On a terminal each result is shown at once; elsewhere the stream's buffer is left to fill,
    // which is cheaper for long runs.
    if (wyjscie_na_terminal())
        wyjscie.flush();
}

// --all=any and --count=any: the expansions of every length over a finite
// set, length after length, or their number by the elimination.
void ZamianaTekstu::wylicz_dowolnie(std::string_view jak_podany, const Liczba &l, const Liczba &m)
{
    std::ostream &wyjscie = kanal_.wyniki();
    if (opcje_.tylko_liczba) {
        if (postep_ != nullptr) {
            postep_->zacznij();
            postep_->pokaz("licze...");
        }
        Liczba ile;
        const bool policzone = policz_dowolnej_dlugosci(l, m, opcje_.granice, ile);
        // The progress is ended before the count or a refusal is written, so that they do not mix
        // on the terminal.
        if (postep_ != nullptr)
            postep_->skoncz();
        if (!policzone)
            return odrzuc(jak_podany, "nie policzono: za wiele sum czesciowych w pamieci (albo zbior ponad " +
                                          std::to_string(NAJWIECEJ_W_SKONCZONYM) + " mianownikow)");
        std::string t;
        tekst_liczby(ile, t);
        wyjscie << tekst_pary(para_) << ": " << t << '\n';
        // The length is passed as 0 here, where wylicz passes its number of terms.
        if (opcje_.sprawdzaj)
            zglos_sprawdzenie(jak_podany, sprawdz_liczbe(l, m, 0, ile, opcje_.granice));
        if (wyjscie_na_terminal())
            wyjscie.flush();
        return;
    }
    std::vector<std::uint64_t> zbior;
    if (!skonczony_zbior(opcje_.granice.ograniczenia, zbior))
        return odrzuc(jak_podany, "zbior mianownikow ponad " + std::to_string(NAJWIECEJ_W_SKONCZONYM) + " liczb");
    // A fraction that the restrictions rule out has an empty listing. That is an answer, not a
    // failure, so nothing is written and no flag changes.
    if (opcje_.granice.ograniczenia.wykluczaja(l, m, 0))
        return;
    const std::function<void(const std::string &)> kazde = [&wyjscie](const std::string &wiersz) {
        wyjscie << wiersz << '\n';
        if (wyjscie_na_terminal())
            wyjscie.flush();
    };
    if (postep_ != nullptr)
        postep_->zacznij();
    // A finite set bounds the number of distinct terms, which is what makes the loop over the
    // lengths end.
    const std::size_t najwiecej = najwiecej_wyrazow(l, m, zbior);
    bool poza_limitem = false;
    // The walk stands left of the `||` on purpose: the other way round, one length stopped at the
    // digit limit would skip all longer ones. The refusal is then given once, after the loop.
    for (std::size_t k = 1; k <= najwiecej; ++k)
        poza_limitem = wylicz_pare(para_, k, opcje_.granice, &kazde, postep_).poza_limitem || poza_limitem;
    if (postep_ != nullptr)
        postep_->skoncz();
    if (poza_limitem)
        odrzuc(jak_podany, powod_limitu_cyfr(opcje_.granice.limit_cyfr));
}

// --estimate of any length: the elimination itself, within the budget;
// the count it gives is exact, the seconds are its own.
Szacunek ZamianaTekstu::oszacuj_dowolnie(const Liczba &l, const Liczba &m) const
{
    Szacunek s;
    Zegar zegar(opcje_.granice);
    // Measured in the thread's own time, so waiting and the work of other threads are not counted.
    const double start = czas_watku();
    Liczba ile;
    const bool policzone = policz_dowolnej_dlugosci(l, m, opcje_.granice, ile, &zegar);
    const double sekundy = czas_watku() - start;
    s.sekundy_szacunku = sekundy;
    if (!policzone) {
        // The time spent is reported as an unfinished part, from which opis_szacunku makes its
        // advice to raise the budget.
        s.niedokonczona = sekundy;
        return s;
    }
    s.rozwiniecia = ile.convert_to<double>();
    s.sekundy = sekundy;
    // The whole work was done, so it stands as one sample out of one subtree.
    s.probki = s.poddrzewa = 1;
    return s;
}

// --all and --count: every expansion of the pair into K terms, or their number.
void ZamianaTekstu::wylicz(std::string_view jak_podany)
{
    // This must come before the division: it makes sure that both numbers are at least 1, so the
    // divisor is not zero, and that the pair is in unbounded integers, the half read below.
    if (!para_dodatnia(para_))
        return odrzuc(jak_podany, DODATNI);
    std::ostream &wyjscie = kanal_.wyniki();
    const Liczba dzielnik = gcd(para_.l, para_.m);
    const Liczba l = para_.l / dzielnik, m = para_.m / dzielnik;
    // An estimate of any length does not leave here; it is told apart in the branch below.
    if (opcje_.dowolna_dlugosc && !opcje_.szacunek)
        return wylicz_dowolnie(jak_podany, l, m);
    if (opcje_.szacunek) {
        const Szacunek s = opcje_.dowolna_dlugosc ? oszacuj_dowolnie(l, m)
                                                  : oszacuj_wyliczanie(l, m, opcje_.wyliczenie, opcje_.granice);
        wyjscie << tekst_pary(para_) << ": " << opis_szacunku(s) << '\n';
        return;
    }
    // A walk stopped at the digit limit has no count; the lines it listed
    // are expansions all the same.
    if (postep_ != nullptr)
        postep_->zacznij();
    if (opcje_.tylko_liczba) {
        // With nullptr for the line handler the expansions are counted and no text is built.
        const Wyliczone w = wylicz_pare(para_, opcje_.wyliczenie, opcje_.granice, nullptr, postep_);
        if (postep_ != nullptr)
            postep_->skoncz();
        if (!w.poza_limitem) {
            wyjscie << tekst_pary(para_) << ": " << w.ile << '\n';
            if (opcje_.sprawdzaj)
                zglos_sprawdzenie(jak_podany, sprawdz_liczbe(l, m, opcje_.wyliczenie, Liczba(w.ile), opcje_.granice));
        } else {
            odrzuc(jak_podany, powod_limitu_cyfr(opcje_.granice.limit_cyfr));
        }
    } else {
        // Lines are written as the walk finds them, so a long listing shows its first results
        // early and needs no memory for the rest.
        const std::function<void(const std::string &)> kazde = [&wyjscie](const std::string &wiersz) {
            wyjscie << wiersz << '\n';
            if (wyjscie_na_terminal())
                wyjscie.flush();
        };
        const Wyliczone w = wylicz_pare(para_, opcje_.wyliczenie, opcje_.granice, &kazde, postep_);
        if (postep_ != nullptr)
            postep_->skoncz();
        if (w.poza_limitem)
            odrzuc(jak_podany, powod_limitu_cyfr(opcje_.granice.limit_cyfr));
    }
    if (wyjscie_na_terminal())
        wyjscie.flush();
}

void ZamianaTekstu::zglos_sprawdzenie(std::string_view jak_podany, const WynikSprawdzenia &w)
{
    // Agreement and being out of reach are only reported and leave the flags alone. A disagreement
    // goes through odrzuc, although the answer itself has already been written.
    switch (w.stan) {
    case Sprawdzenie::ZGODNE:
        kanal_.zglos(cytat(jak_podany, false) + ": " + w.opis + ": potwierdzone niezaleznie");
        break;
    case Sprawdzenie::POZA_ZASIEGIEM:
        kanal_.zglos(cytat(jak_podany, false) + ": poza zasiegiem sprawdzenia: " + w.opis);
        break;
    case Sprawdzenie::NIEZGODNE:
        odrzuc(jak_podany, "NIEZGODNE ze sprawdzeniem: " + w.opis);
        break;
    }
}

void ZamianaTekstu::odrzuc(std::string_view jak_podany, const std::string &dlaczego, bool uciety,
                          bool w_limicie_cyfr)
{
    // Also called after a result was written, for an unproven equation or a failed check, so a
    // message here does not mean that there was no output.
    kanal_.zglos(cytat(jak_podany, uciety) + ": " + dlaczego);
    wszystkie_ = false;
    // Once set it stays set: a single failure for another reason makes tylko_w_limicie_cyfr false
    // for the rest of the run.
    inne_bledy_ = inne_bledy_ || !w_limicie_cyfr;
}
