#include "control/wiersz_polecen.h"

#include <getopt.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>

#include <iostream>
#include <string>
#include <string_view>

#include "console/postep.h"
#include "console/widoczny_tekst.h"
#include "console/wejscie.h"
#include "console/wyjscie.h"
#include "console/teksty.h"
#include "console/uklad.h"
#include "control/odczyt_liczb.h"
#include "control/petla_glowna.h"
#include "control/stan.h"
#include "control/kroki.h"
#include "control/watki.h"
#include "control/porownanie.h"
#include "control/zamiana.h"

#ifndef ULAMKI_WERSJA
#define ULAMKI_WERSJA "?"
#endif

namespace {

constexpr int SUKCES = 0;
constexpr int NIE_ZAMIENIONO = 1;
constexpr int BLAD_UZYCIA = 2;

// getopt_long's values for the options that have no short form.
constexpr int OPCJA_MAX_DIGITS = 256;
constexpr int OPCJA_MAX_TERMS = 257;
constexpr int OPCJA_COMPARE = 258;
constexpr int OPCJA_BUDGET = 259;
constexpr int OPCJA_ALL = 260;
constexpr int OPCJA_COUNT = 261;
constexpr int OPCJA_ODD = 262;
// The most terms --all and --count take: far beyond any count that ends.
constexpr std::size_t NAJWIECEJ_WYRAZOW_WYLICZANIA = 100;
// The longest budget taken, in seconds (about 31 years).
constexpr double NAJDLUZSZY_BUDZET = 1e9;
// No limit larger than this makes sense in memory; it also keeps the count in range.
constexpr std::size_t NAJWIEKSZY_LIMIT_CYFR = 1000000000;
// How much of a refused fraction an error message quotes.
constexpr std::size_t CYTAT = 60;
// Why a fraction whose every printed value fits may still leave the range.
constexpr const char *ZAKRES_ILOCZYNOW = "w 32 bitach musza sie miescic takze iloczyny przed skroceniem";
// Why a word is no number of the run, by Liczbowe.
const std::string NIELICZBOWE[] = {
    "", "nieczytelny ulamek", "liczba spoza zakresu 32 bitow; opcja -e liczy dokladnie",
    "liczba dluzsza niz " + std::to_string(NAJWIECEJ_CYFR) + " cyfr"};
constexpr const char *NIEWLASCIWY = "to nie jest ulamek wlasciwy liczb dodatnich";
constexpr const char *BEZ_DOWODU = "nie udowodniono, ze to najlepszy rozklad: skonczyl sie czas (--budget)";

const char *const POMOC =
    "Uzycie: ulamki [OPCJA]... [L/M]...\n"
    "Zapisuje ulamek wlasciwy L/M jako sume ulamkow egipskich (o liczniku 1),\n"
    "znalezionych metoda zachlanna albo inna wybrana metoda.\n"
    "\n"
    "Bez ulamkow program dziala interaktywnie: menu, klawisze i pytania o licznik\n"
    "i mianownik. Z ulamkami wypisuje rownanie kazdego z nich i konczy. Argument -\n"
    "czyta ulamki ze standardowego wejscia, po jednym w wierszu: L/M albo L M.\n"
    "\n"
    "  -1, --one-line       kazde rownanie w jednym wierszu\n"
    "  -e, --exact          dokladnie, na liczbach dowolnej dlugosci (na wejsciu do\n"
    "                         10000 cyfr), zamiast na liczbach 32-bitowych\n"
    "      --max-digits=N   przerywa rozklad, gdy mianownik rozkladu mialby wiecej\n"
    "                         niz N cyfr (domyslnie 100000); liczac dokladnie\n"
    "  -m, --method=NAZWA   metoda rozkladu (domyslnie greedy); kazda metoda poza\n"
    "                         greedy liczy dokladnie, jak -e; metody ponizej\n"
    "      --max-terms=N    przerywa rozklad dluzszy niz N wyrazow (domyslnie 10000)\n"
    "  -s, --steps          przed wynikiem pokazuje kolejne kroki metody\n"
    "      --compare        wszystkie metody obok siebie, w jednej tabeli\n"
    "      --budget=S       najwyzej S sekund czasu procesora szukania (shortest,\n"
    "                         smallest) na ulamek, domyslnie 10; potem najlepszy\n"
    "                         znaleziony, bez dowodu (kod wyjscia 1)\n"
    "      --all=K          kazdy rozklad na dokladnie K roznych ulamkow egipskich,\n"
    "                         po jednym w wierszu (takze dla L/M = 1)\n"
    "      --count=K        tylko liczba takich rozkladow\n"
    "      --odd            tylko nieparzyste mianowniki (shortest, smallest, --all,\n"
    "                         --count)\n"
    "  -j, --jobs=N         ulamki z wejscia (-) liczone w N watkach, wyniki w\n"
    "                         kolejnosci wejscia (domyslnie tyle, ile rdzeni)\n"
    "  -h, --help           pokazuje te pomoc i konczy\n"
    "  -V, --version        pokazuje wersje i konczy\n"
    "\n"
    "Metody:\n"
    "%METODY%"
    "\n"
    "Przyklady:\n"
    "  ulamki 3/4 6/8              dwa rownania, kazde w trzech wierszach\n"
    "  ulamki -1 6/8               6/8 = 3/4 = 1/2 + 1/5 + 1/20\n"
    "  ulamki -e 125/127           125/127 w calosci, ponad zakres 32 bitow\n"
    "  ulamki -s 4/17              kroki metody zachlannej\n"
    "  ulamki --compare 5/121      wszystkie metody dla 5/121\n"
    "  seq 2 9 | sed 's|^|1/|' | ulamki -1 -\n"
    "\n"
    "Kod wyjscia: 0 gdy kazdy ulamek zamieniono, 1 gdy ktoregos nie zamieniono\n"
    "(powod na standardowym wyjsciu bledow) lub odczyt sie nie udal, 2 przy bledzie\n"
    "w wierszu polecen.\n";

const option OPCJE[] = {
    {"one-line", no_argument, nullptr, '1'},
    {"exact", no_argument, nullptr, 'e'},
    {"max-digits", required_argument, nullptr, OPCJA_MAX_DIGITS},
    {"max-terms", required_argument, nullptr, OPCJA_MAX_TERMS},
    {"method", required_argument, nullptr, 'm'},
    {"steps", no_argument, nullptr, 's'},
    {"compare", no_argument, nullptr, OPCJA_COMPARE},
    {"budget", required_argument, nullptr, OPCJA_BUDGET},
    {"all", required_argument, nullptr, OPCJA_ALL},
    {"count", required_argument, nullptr, OPCJA_COUNT},
    {"odd", no_argument, nullptr, OPCJA_ODD},
    {"jobs", required_argument, nullptr, 'j'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

int blad_uzycia(const std::string &opis)
{
    zglos(opis + "; sprobuj 'ulamki --help'");
    oproznij_zgloszenia();
    return BLAD_UZYCIA;
}

// Whether `znak` is the value of one of the options.
bool znana_opcja(int znak)
{
    for (const option *o = OPCJE; o->name != nullptr; ++o)
        if (o->val == znak)
            return true;
    return false;
}

// How many long options begin with `przedrostek`.
std::size_t pasujace_dlugie(std::string_view przedrostek)
{
    std::size_t ile = 0;
    for (const option *o = OPCJE; o->name != nullptr; ++o)
        if (!przedrostek.empty() && std::string_view(o->name).starts_with(przedrostek))
            ++ile;
    return ile;
}

// The word of the command line, from argv[od] to argv[do_], that holds the
// short option `znak` in a group: getopt_long has moved on past it or not,
// depending on where in its group the option stood.
std::string grupa_krotkich(int znak, char **argv, int od, int do_)
{
    for (int i = od; i <= do_; ++i) {
        std::string_view slowo = argv[i] == nullptr ? "" : argv[i];
        if (slowo.size() > 1 && slowo[0] == '-' && !slowo.starts_with("--") &&
            slowo.find(static_cast<char>(znak), 1) != std::string_view::npos)
            return std::string(slowo);
    }
    return {};
}

// What getopt_long refused, in words, naming the option that was wrong:
// `przed` is where getopt_long stood before the call that refused.
int zla_opcja(int znak, char **argv, int argc, int przed)
{
    // A long option is the word getopt_long has just passed, "--...".
    const std::string_view ostatnie = optind > 0 && optind <= argc ? argv[optind - 1] : "";
    const bool dluga = optopt == 0 || optopt > UCHAR_MAX || (znak == '?' && znana_opcja(optopt)) ||
                       (znak == ':' && ostatnie.starts_with("--"));
    if (dluga) {
        std::string slowo(ostatnie);
        std::string nazwa = slowo.substr(0, slowo.find('='));
        if (nazwa == "--")  // no name at all, as in --=3
            nazwa = slowo;
        const std::size_t pasujace = pasujace_dlugie(nazwa.substr(2));
        nazwa = widoczny_tekst(nazwa);
        if (znak == ':')
            return blad_uzycia("opcja '" + nazwa + "' wymaga argumentu");
        if (optopt != 0)
            return blad_uzycia("opcja '" + nazwa + "' nie przyjmuje argumentu");
        if (pasujace > 1)
            return blad_uzycia("niejednoznaczna opcja '" + nazwa + "'");
        return blad_uzycia("nieznana opcja '" + nazwa + "'");
    }
    // A '-' inside a group (-e-1) is named alone: "--" would read as the end of the options.
    std::string nazwa = optopt == '-' ? "-" : widoczny_tekst(std::string("-") + static_cast<char>(optopt));
    std::string grupa = grupa_krotkich(optopt, argv, przed, std::min(optind, argc - 1));
    std::string gdzie = grupa.size() > 2 ? " w '" + widoczny_tekst(grupa) + "'" : "";
    if (znak == ':')
        return blad_uzycia("opcja '" + nazwa + "'" + gdzie + " wymaga argumentu");
    return blad_uzycia("nieznana opcja '" + nazwa + "'" + gdzie);
}

// The help, with the table of methods.
std::string pomoc()
{
    std::string metody_opisy;
    for (const OpisMetody &m : metody()) {
        std::string nazwa = std::string("  ") + m.nazwa;
        nazwa.resize(std::max<std::size_t>(nazwa.size() + 1, 21), ' ');
        metody_opisy += nazwa + m.opis + "\n";
    }
    std::string tekst = POMOC;
    tekst.replace(tekst.find("%METODY%"), 8, metody_opisy);
    return tekst;
}

// The names of the methods, for a message: "greedy, fibonacci, ...".
std::string nazwy_metod(bool tylko_z_krokami)
{
    std::string nazwy;
    for (const OpisMetody &m : metody()) {
        if (tylko_z_krokami && m.uzasadnienie == nullptr)
            continue;
        if (!nazwy.empty())
            nazwy += ", ";
        nazwy += m.nazwa;
    }
    return nazwy;
}

// The one reader of every option's number: plain decimal digits and, where
// `ulamkowa` (the budget), a decimal point with digits before or after it
// (2.5, .5, 5.). No space, sign, exponent or other base, so that what is
// taken means to the program what it looks like to the user; false for
// anything else and for a value outside [najmniejsza, najwieksza].
bool liczba_opcji(std::string_view tekst, bool ulamkowa, double najmniejsza, double najwieksza, double &wartosc)
{
    const std::size_t kropka = ulamkowa ? tekst.find('.') : std::string_view::npos;
    std::string_view calosc = tekst.substr(0, kropka);
    const std::string_view ulamek = kropka == std::string_view::npos ? "" : tekst.substr(kropka + 1);
    const auto cyfry = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char z) { return z >= '0' && z <= '9'; });
    };
    if (!cyfry(calosc) || !cyfry(ulamek) || calosc.size() + ulamek.size() == 0)
        return false;
    // Leading zeros add nothing; a whole part this long is past every limit.
    calosc.remove_prefix(std::min(calosc.find_first_not_of('0'), calosc.size()));
    constexpr std::size_t NAJWIECEJ_CYFR_CALOSCI = 15;
    if (calosc.size() > NAJWIECEJ_CYFR_CALOSCI)
        return false;
    // Digits past the 18th after the point are below any clock's resolution,
    // and left out they can never make the value underflow.
    constexpr std::size_t NAJWIECEJ_CYFR_ULAMKA = 18;
    std::string liczba = "0";
    liczba.append(calosc).append(".").append(ulamek.substr(0, NAJWIECEJ_CYFR_ULAMKA));
    double odczytana = 0;
    const auto [koniec, blad] = std::from_chars(liczba.data(), liczba.data() + liczba.size(), odczytana,
                                                std::chars_format::fixed);
    if (blad != std::errc() || koniec != liczba.data() + liczba.size() || odczytana < najmniejsza ||
        odczytana > najwieksza)
        return false;
    wartosc = odczytana;
    return true;
}

bool budzet(const char *tekst, double &sekundy)
{
    return liczba_opcji(tekst, true, 0, NAJDLUZSZY_BUDZET, sekundy);
}

// A whole number of an option, from 1 to `najwieksza`.
template <typename Calkowita>
bool liczba_calkowita(const char *tekst, std::size_t najwieksza, Calkowita &wartosc)
{
    double odczytana = 0;
    if (!liczba_opcji(tekst, false, 1, static_cast<double>(najwieksza), odczytana))
        return false;
    wartosc = static_cast<Calkowita>(odczytana);
    return true;
}

// A search's progress, for standard error when that is a terminal.
void pokaz_postep(std::uint64_t proby)
{
    char wiersz[64];
    std::snprintf(wiersz, sizeof wiersz, "szukam... %llu prob", static_cast<unsigned long long>(proby));
    postep_na_terminalu(wiersz);
}

std::string cytat(std::string_view tekst, bool uciety)
{
    bool skrocony = false;
    std::string wynik(1, '\'');
    wynik += widoczny_tekst(tekst, CYTAT, skrocony);
    wynik.append(uciety || skrocony ? "...'" : "'");
    return wynik;
}

// The fractions of the command line, converted one by one in order.
// A word of the standard input: L/M in one word.
constexpr std::size_t NAJDLUZSZE_SLOWO = 2 * NAJDLUZSZA_LICZBA + 1;

class Zamiany {
public:
    // Converts l/m, given as `jak_podany`; when it is not converted the
    // reason goes to standard error.
    void zamien(const std::string &jak_podany, std::string_view l_tekst, std::string_view m_tekst)
    {
        Liczbowe l = zapamietaj_liczbe(l_tekst, false);
        Liczbowe m = zapamietaj_liczbe(m_tekst, true);
        for (Liczbowe zle : {Liczbowe::NIECZYTELNE, Liczbowe::ZA_DLUGIE, Liczbowe::POZA_32_BITAMI}) {
            if (l == zle || m == zle)
                return odrzuc(jak_podany, NIELICZBOWE[static_cast<int>(zle)]);
        }
        if (opcje.wyliczenie > 0)
            return wylicz(jak_podany);
        if (!para_przyjeta())
            return odrzuc(jak_podany, NIEWLASCIWY);
        if (opcje.porownanie) {
            // Said once for the fraction, after its table, however many of
            // its searches ran out of time.
            const Porownanie tabela = wypisz_porownanie(jak_podany, wypisane++ > 0);
            if (!tabela.rozlozony)
                odrzuc(jak_podany, "zadna metoda nie dala rozkladu");
            else if (!tabela.udowodniony)
                odrzuc(jak_podany, BEZ_DOWODU);
            return;
        }
        zamien_pare(zamiana, opcje.kroki);
        skoncz_postep();  // before anything else is written
        switch (zamiana.wynik) {
        case Wynik::ROWNANIE:
            wypisz();
            if (!zamiana.udowodniony)
                odrzuc(jak_podany, BEZ_DOWODU);
            break;
        case Wynik::ZAKRES:
            odrzuc(jak_podany, std::string(teksty::ZAKRES_BEZ_UWAGI) + " (" + ZAKRES_ILOCZYNOW +
                                   "); opcja -e liczy dokladnie");
            break;
        case Wynik::LIMIT_CYFR:
            odrzuc_przez_limit(jak_podany);
            break;
        case Wynik::ODMOWA:
            odrzuc(jak_podany, zamiana.powod);
            break;
        }
    }

    // One argument, L/M.
    void argument(const std::string &tekst)
    {
        std::size_t kreska = tekst.find('/');
        if (kreska == std::string::npos)
            return odrzuc(tekst, "nieczytelny ulamek");
        zamien(tekst, std::string_view(tekst).substr(0, kreska), std::string_view(tekst).substr(kreska + 1));
    }

    // Every line of the standard input: L/M or L M; empty lines are skipped.
    // With more threads than one the lines go to them in chunks.
    void z_wejscia(unsigned watki)
    {
        // A listing's lines are held by the chunk until written: with
        // --all, whose one fraction can list millions, one thread writes as
        // it goes.
        const bool lista = opcje.wyliczenie > 0 && !opcje.tylko_liczba;
        if (wejscie_dla_watkow() && !lista)
            return z_wejscia_w_watkach(watki);
        z_wejscia(*std::cin.rdbuf());
    }

    void z_wejscia(std::streambuf &wejscie)
    {
        for (;;) {
            std::size_t ile = 0;
            bool za_duzo = false;
            Odczyt odczyt;
            while ((odczyt = czytaj_slowo(wejscie, slowa[std::min<std::size_t>(ile, 2)], NAJDLUZSZE_SLOWO,
                                          false)) == Odczyt::SLOWO) {
                if (ile < 2)
                    ++ile;
                else
                    za_duzo = true;
            }
            if (ile > 0)
                wiersz(ile, za_duzo);
            if (odczyt == Odczyt::KONIEC_WEJSCIA)
                return;
        }
    }

    int kod() const { return wszystkie ? SUKCES : NIE_ZAMIENIONO; }

private:
    // A chunk of whole lines. In the common case of a batch (32 bits, one
    // line per result) a line L/M of plain digits goes straight from the
    // text to the result; every other line is read as the standard input's
    // lines are, with the same outcome.
    void z_kawalka(std::string_view tekst)
    {
        const bool jeden_wiersz = opcje.jeden_wiersz && !opcje.kroki && !opcje.porownanie && opcje.wyliczenie == 0;
        const bool szybko = jeden_wiersz && !opcje.dokladnie &&
                            opcje.granice.limit_wyrazow >= static_cast<std::size_t>(POJEMNOSC);
        const bool dokladnie_wprost = jeden_wiersz && opcje.dokladnie &&
                                      (opcje.metoda == nullptr || opcje.metoda == &metody().front());
        // The straight lines' results go into the chunk's results at once
        // (after anything the stream holds, so after every other line's).
        std::string *wyniki = szybko ? wyniki_watku() : nullptr;
        while (!tekst.empty()) {
            if (szybko) {
                // Read as far as it is a straight line, so most lines are
                // looked at once.
                std::string &cel = wyniki != nullptr ? *wyniki : wiersz_wyniku;
                if (wyniki == nullptr)
                    wiersz_wyniku.clear();
                if (const std::size_t przeczytane = zamien_wprost(tekst, cel)) {
                    tekst.remove_prefix(przeczytane);
                    if (wyniki == nullptr)
                        wyjscie().rdbuf()->sputn(wiersz_wyniku.data(), static_cast<std::streamsize>(wiersz_wyniku.size()));
                    continue;
                }
            }
            // What the lines before said may be written out while this one,
            // which may take long, is converted.
            wiersze_gotowe(wypisane > 1);
            const std::size_t nowy = tekst.find('\n');
            const std::size_t dlugosc = nowy == std::string_view::npos ? tekst.size() : nowy + 1;
            const std::string_view wiersz = tekst.substr(0, dlugosc);
            tekst.remove_prefix(dlugosc);
            const std::string_view slowo = wiersz.substr(0, nowy == std::string_view::npos ? dlugosc : dlugosc - 1);
            if (zwykle_slowo(slowo)) {
                const std::size_t kreska = slowo.find('/');
                if (dokladnie_wprost && kreska != std::string_view::npos &&
                    wiersz_dokladnie(slowo.substr(0, kreska), slowo.substr(kreska + 1), wiersz_wyniku)) {
                    wyjscie().rdbuf()->sputn(wiersz_wyniku.data(), static_cast<std::streamsize>(wiersz_wyniku.size()));
                    ++wypisane;
                    continue;
                }
                argument(std::string(slowo));
            } else {
                ZNapisu zrodlo(wiersz);
                z_wejscia(zrodlo);
            }
            if (wyniki != nullptr)
                wyniki = wyniki_watku();
        }
    }

    // A line that is one word of digits and slashes, with no zero leading a
    // number and within a word's limit, reads as that word alone.
    static bool zwykle_slowo(std::string_view slowo)
    {
        if (slowo.empty() || slowo.size() > NAJDLUZSZE_SLOWO)
            return false;
        for (std::size_t i = 0; i < slowo.size(); ++i) {
            const char z = slowo[i];
            if (z == '/')
                continue;
            if (z < '0' || z > '9')
                return false;
            const bool poczatek_liczby = i == 0 || slowo[i - 1] == '/';
            if (z == '0' && poczatek_liczby && i + 1 < slowo.size() && slowo[i + 1] >= '0' && slowo[i + 1] <= '9')
                return false;
        }
        return true;
    }

    // A first line L/M, both of 1 to 10 digits with no leading zero,
    // 0 < L < M < 2^31, converted: its result line appended to `wynik` and
    // counted as written, or its message said. The bytes of the line and its
    // newline; 0, with nothing done, for any other line.
    std::size_t zamien_wprost(std::string_view tekst, std::string &wynik)
    {
        const char *const poczatek = tekst.data();
        const char *const koniec = poczatek + tekst.size();
        std::int32_t l = 0, m = 0;
        const char *z = cyfry_32(poczatek, koniec, l);
        if (z == nullptr || z == koniec || *z != '/')
            return 0;
        z = cyfry_32(z + 1, koniec, m);
        if (z == nullptr || (z != koniec && *z != '\n') || l >= m)
            return 0;
        const std::string_view wiersz(poczatek, static_cast<std::size_t>(z - poczatek));
        const std::size_t przeczytane = wiersz.size() + (z != koniec ? 1 : 0);
        rozloz_pare(l, m);
        if (stan.sterowanie == ZAKRES_PRZEKROCZONY) {
            static const std::string zakres =
                "': " + std::string(teksty::ZAKRES_BEZ_UWAGI) + " (" + ZAKRES_ILOCZYNOW + "); opcja -e liczy dokladnie";
            // Digits and a slash, short: quoted as they are.
            komunikat.assign(1, '\'').append(wiersz).append(zakres);
            zglos(komunikat);
            wszystkie = false;
            return przeczytane;
        }
        // The line is made in place and appended at once: at most 2 + 48
        // numbers of 10 digits, each with 5 characters before it.
        char linia[64 + POJEMNOSC * 16];
        char *koniec_linii = linia;
        auto liczba = [&koniec_linii](std::int32_t x) {
            koniec_linii = std::to_chars(koniec_linii, koniec_linii + 16, x).ptr;
        };
        auto znaki = [&koniec_linii](std::string_view z) { koniec_linii = std::copy(z.begin(), z.end(), koniec_linii); };
        liczba(l);
        znaki("/");
        liczba(m);
        if (stan.skrocenie == 1) {
            znaki(" = ");
            liczba(stan.l_u);
            znaki("/");
            liczba(stan.m_u);
        }
        for (std::int32_t i = 1; i <= stan.liczenie; ++i) {
            znaki(i == 1 ? " = 1/" : " + 1/");
            liczba(stan.m[i]);
        }
        znaki("\n");
        wynik.append(linia, koniec_linii);
        ++wypisane;
        return przeczytane;
    }

    // 1 to 10 digits from `z`, the first not 0, up to 2^31 - 1: where they
    // end, or nullptr.
    static const char *cyfry_32(const char *z, const char *koniec, std::int32_t &wartosc)
    {
        constexpr std::ptrdiff_t NAJWIECEJ_CYFR_32 = 10;
        if (z == koniec || *z < '1' || *z > '9')
            return nullptr;
        const char *const poczatek = z;
        std::int64_t x = 0;
        for (; z != koniec && *z >= '0' && *z <= '9'; ++z) {
            if (z - poczatek == NAJWIECEJ_CYFR_32)
                return nullptr;
            x = x * 10 + (*z - '0');
        }
        if (x > std::numeric_limits<std::int32_t>::max())
            return nullptr;
        wartosc = static_cast<std::int32_t>(x);
        return z;
    }

    // One chunk converted as if results came before it; the writer leaves
    // out the blank line before the first when none did.
    void z_wejscia_w_watkach(unsigned watki)
    {
        Opcje wspolne = opcje;
        if (watki > 1)
            wspolne.granice.postep = nullptr;  // no progress lines of several workers at once
        bool cos_wypisane = wypisane > 0;
        // Only the greedy expansion (in 32 bits or exactly) is short for
        // every line.
        const bool dlugie = opcje.porownanie || opcje.wyliczenie > 0 ||
                            (opcje.metoda != nullptr && opcje.metoda != &metody().front());
        const bool wszystkie_w_watkach =
            wsad_w_watkach(watki, dlugie, NAJDLUZSZE_SLOWO, cos_wypisane, [&wspolne](Kawalek &k) {
                opcje = wspolne;
                k.zaczyna_odstepem = opcje.porownanie || !opcje.jeden_wiersz;
                Zamiany zamiany;
                zamiany.wypisane = 1;
                zamiany.z_kawalka(k.wejscie);
                k.wszystkie = zamiany.wszystkie;
                k.wypisal = zamiany.wypisane > 1;
            });
        wszystkie = wszystkie && wszystkie_w_watkach;
        if (cos_wypisane && wypisane == 0)
            wypisane = 1;
    }

    void wiersz(std::size_t ile, bool za_duzo)
    {
        std::string jak_podany = slowa[0].tekst;
        if (ile == 2)
            jak_podany += " " + slowa[1].tekst;
        if (za_duzo)
            return odrzuc(jak_podany, "nieczytelny ulamek", true);
        if (slowa[0].za_dlugie || (ile == 2 && slowa[1].za_dlugie))
            return odrzuc(jak_podany, "nieczytelny ulamek albo liczba dluzsza niz " +
                                          std::to_string(NAJWIECEJ_CYFR) + " cyfr", true);
        if (ile == 1)
            return argument(jak_podany);
        zamien(jak_podany, slowa[0].tekst, slowa[1].tekst);
    }

    void wypisz()
    {
        if (!opcje.jeden_wiersz && wypisane > 0)
            wyjscie() << '\n';
        if (opcje.kroki)
            wypisz_kroki(zamiana);
        if (opcje.jeden_wiersz)
            wypisz_jeden_wiersz(zamiana.rownanie);
        else
            wypisz_rownanie(zamiana.rownanie);
        ++wypisane;
        if (wyjscie_na_terminal())
            wyjscie().flush();
    }

    // --all and --count: every expansion of the pair into K terms, or their number.
    void wylicz(const std::string &jak_podany)
    {
        if (!para_do_wyliczania())
            return odrzuc(jak_podany, "to nie jest ulamek liczb dodatnich o liczniku nie wiekszym od mianownika");
        // A walk stopped at the digit limit has no count; the lines it listed
        // are expansions all the same.
        if (opcje.tylko_liczba) {
            const Wyliczone w = wylicz_pare(opcje.wyliczenie, nullptr);
            skoncz_postep();
            if (!w.poza_limitem)
                wyjscie() << tekst_pary() << ": " << w.ile << '\n';
            else
                odrzuc_przez_limit(jak_podany);
        } else {
            const std::function<void(const std::string &)> kazde = [](const std::string &wiersz) {
                wyjscie() << wiersz << '\n';
                if (wyjscie_na_terminal())
                    wyjscie().flush();
            };
            const Wyliczone w = wylicz_pare(opcje.wyliczenie, &kazde);
            skoncz_postep();
            if (w.poza_limitem)
                odrzuc_przez_limit(jak_podany);
        }
        if (wyjscie_na_terminal())
            wyjscie().flush();
    }

    void odrzuc_przez_limit(const std::string &jak_podany)
    {
        odrzuc(jak_podany, powod_limitu_cyfr(opcje.granice.limit_cyfr));
    }

    // `uciety`: only the beginning of the line was kept.
    void odrzuc(const std::string &jak_podany, const std::string &dlaczego, bool uciety = false)
    {
        zglos(cytat(jak_podany, uciety) + ": " + dlaczego);
        wszystkie = false;
    }

    Zamiana zamiana;
    Slowo slowa[3];
    std::string wiersz_wyniku;  // a line written straight from the text, reused
    std::string komunikat;      // the message of a straight line, reused
    std::size_t wypisane = 0;
    bool wszystkie = true;
};

} // namespace

int uruchom(int argc, char **argv)
{
    opterr = 0;  // the messages are the program's own, in Polish
    int znak;
    int przed = optind;
    bool limit_podany = false;
    unsigned watki = domyslne_watki();
    while ((znak = getopt_long(argc, argv, ":1ehVm:sj:", OPCJE, nullptr)) != -1) {
        switch (znak) {
        case '1':
            opcje.jeden_wiersz = true;
            break;
        case 'e':
            opcje.dokladnie = true;
            break;
        case OPCJA_MAX_DIGITS:
            if (!liczba_calkowita(optarg, NAJWIEKSZY_LIMIT_CYFR, opcje.granice.limit_cyfr))
                return blad_uzycia("nieprawidlowy limit cyfr '" + widoczny_tekst(optarg) +
                                   "': potrzebna liczba od 1 do " + std::to_string(NAJWIEKSZY_LIMIT_CYFR));
            limit_podany = true;
            break;
        case OPCJA_MAX_TERMS:
            if (!liczba_calkowita(optarg, NAJWIEKSZY_LIMIT_CYFR, opcje.granice.limit_wyrazow))
                return blad_uzycia("nieprawidlowy limit wyrazow '" + widoczny_tekst(optarg) +
                                   "': potrzebna liczba od 1 do " + std::to_string(NAJWIEKSZY_LIMIT_CYFR));
            break;
        case 'm':
            opcje.metoda = znajdz_metode(optarg);
            if (opcje.metoda == nullptr)
                return blad_uzycia("nieznana metoda '" + widoczny_tekst(optarg) + "'; metody: " + nazwy_metod(false));
            break;
        case 's':
            opcje.kroki = true;
            break;
        case OPCJA_COMPARE:
            opcje.porownanie = true;
            break;
        case OPCJA_BUDGET:
            if (!budzet(optarg, opcje.granice.budzet_sekund))
                return blad_uzycia("nieprawidlowy budzet '" + widoczny_tekst(optarg) +
                                   "': potrzebna liczba sekund od 0 do 1000000000");
            break;
        case OPCJA_ALL:
        case OPCJA_COUNT:
            if (!liczba_calkowita(optarg, NAJWIECEJ_WYRAZOW_WYLICZANIA, opcje.wyliczenie))
                return blad_uzycia("nieprawidlowa liczba wyrazow '" + widoczny_tekst(optarg) +
                                   "': potrzebna liczba od 1 do " + std::to_string(NAJWIECEJ_WYRAZOW_WYLICZANIA));
            opcje.tylko_liczba = znak == OPCJA_COUNT;
            break;
        case OPCJA_ODD:
            opcje.granice.nieparzyste = true;
            break;
        case 'j':
            if (!liczba_calkowita(optarg, NAJWIECEJ_WATKOW, watki))
                return blad_uzycia("nieprawidlowa liczba watkow '" + widoczny_tekst(optarg) +
                                   "': potrzebna liczba od 1 do " + std::to_string(NAJWIECEJ_WATKOW));
            break;
        case 'h':
            std::cout << pomoc() << std::flush;
            return SUKCES;
        case 'V':
            std::cout << "ulamki " ULAMKI_WERSJA "\n" << std::flush;
            return SUKCES;
        default:
            return zla_opcja(znak, argv, argc, przed);
        }
        przed = optind;
    }
    // Every method but the program's own greedy, and every comparison,
    // computes exactly.
    if (opcje.porownanie || opcje.wyliczenie > 0 || (opcje.metoda != nullptr && opcje.metoda != &metody().front()))
        opcje.dokladnie = true;
    const bool szuka = opcje.metoda != nullptr && (std::string_view(opcje.metoda->nazwa) == "shortest" ||
                                                   std::string_view(opcje.metoda->nazwa) == "smallest");
    if (opcje.granice.nieparzyste && !szuka && opcje.wyliczenie == 0 && !opcje.porownanie)
        return blad_uzycia("opcja '--odd' dziala tylko z -m shortest, -m smallest, --all, --count i --compare");
    if (opcje.wyliczenie > 0 && (opcje.porownanie || opcje.kroki || opcje.metoda != nullptr))
        return blad_uzycia("opcje '--all' i '--count' wykluczaja sie z -m, -s i --compare");
    // A table has a row of its own for every method, each on one line.
    if (opcje.porownanie && (opcje.jeden_wiersz || opcje.metoda != nullptr || opcje.kroki))
        return blad_uzycia("opcja '--compare' wyklucza sie z -1, -m i -s");
    if (isatty(2))
        opcje.granice.postep = pokaz_postep;
    if (limit_podany && !opcje.dokladnie)
        return blad_uzycia("opcja '--max-digits' dziala tylko z obliczeniami dokladnymi (-e albo metoda inna niz "
                           "greedy)");
    if (opcje.kroki && !metoda_ma_kroki())
        return blad_uzycia(std::string("metoda '") + opcje.metoda->nazwa + "' nie ma krokow; kroki maja metody: " +
                           nazwy_metod(true));

    if (optind == argc) {
        // The interactive program shows each result in its three rows, one at a time.
        if (opcje.porownanie || opcje.jeden_wiersz || opcje.wyliczenie > 0)
            return blad_uzycia(std::string("opcja '") +
                               (opcje.porownanie ? "--compare" : opcje.wyliczenie > 0 ? "--all' albo '--count" : "--one-line") +
                               "' dziala tylko z ulamkami w wierszu polecen albo z -");
        petla_glowna();
        std::cout.flush();
        if (blad_odczytu() != 0) {
            zglos_blad_odczytu();
            oproznij_zgloszenia();
            return NIE_ZAMIENIONO;
        }
        return SUKCES;
    }

    Zamiany zamiany;
    for (int i = optind; i < argc; ++i) {
        if (std::string_view(argv[i]) == "-")
            zamiany.z_wejscia(watki);
        else
            zamiany.argument(argv[i]);
    }
    std::cout.flush();
    int kod = zamiany.kod();
    if (blad_odczytu() != 0) {
        zglos_blad_odczytu();
        kod = NIE_ZAMIENIONO;
    }
    oproznij_zgloszenia();
    return kod;
}
