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
#include "control/opcje.h"
#include "control/podane_ulamki.h"
#include "control/wsad.h"
#include "control/zbior_z_pliku.h"

#ifndef ULAMKI_WERSJA
#define ULAMKI_WERSJA "?"
#endif

namespace {

constexpr int BLAD_UZYCIA = 2;

// getopt_long's values for the options that have no short form.
constexpr int OPCJA_MAX_DIGITS = 256;
constexpr int OPCJA_MAX_TERMS = 257;
constexpr int OPCJA_COMPARE = 258;
constexpr int OPCJA_BUDGET = 259;
constexpr int OPCJA_ALL = 260;
constexpr int OPCJA_COUNT = 261;
constexpr int OPCJA_ODD = 262;
constexpr int OPCJA_TERMS = 263;
constexpr int OPCJA_MIN_DENOMINATOR = 264;
constexpr int OPCJA_MAX_DENOMINATOR = 265;
constexpr int OPCJA_PART = 266;
constexpr int OPCJA_ESTIMATE = 267;
constexpr int OPCJA_SQUARES = 268;
constexpr int OPCJA_MULTIPLE_OF = 269;
constexpr int OPCJA_SMOOTH = 270;
constexpr int OPCJA_DENOMINATORS_FROM = 271;
constexpr int OPCJA_VERIFY = 272;
// The most parts --part cuts into.
constexpr unsigned NAJWIECEJ_CZESCI = 1000000;
// The most terms --all and --count take: far beyond any count that ends.
constexpr std::size_t NAJWIECEJ_WYRAZOW_WYLICZANIA = 100;
// The most terms --terms takes, and the largest denominator bound: the
// most digits an option's number may have.
constexpr std::size_t NAJWIECEJ_WYRAZOW_SZUKANIA = 100000;
constexpr std::size_t NAJWIEKSZY_MIANOWNIK_OPCJI = 999999999999999;
// The largest P of --smooth; and the most smooth numbers listed for the
// walks to jump through (past that they step and look at each number).
constexpr std::size_t NAJWIEKSZA_GLADKOSC = 1000000;
constexpr std::size_t NAJWIECEJ_GLADKICH = 4000000;
// The longest budget taken, in seconds (about 31 years).
constexpr double NAJDLUZSZY_BUDZET = 1e9;
// No limit larger than this makes sense in memory; it also keeps the count in range.
constexpr std::size_t NAJWIEKSZY_LIMIT_CYFR = 1000000000;

const char *const POMOC =
    "Uzycie: ulamki [OPCJA]... [L/M]...\n"
    "Zapisuje ulamek wlasciwy L/M jako sume ulamkow egipskich (o liczniku 1),\n"
    "znalezionych metoda zachlanna albo inna wybrana metoda.\n"
    "\n"
    "Bez ulamkow program dziala interaktywnie: menu, klawisze i pytania o licznik\n"
    "i mianownik. Z ulamkami wypisuje rownanie kazdego z nich i konczy. Argument -\n"
    "czyta ulamki ze standardowego wejscia, po jednym w wierszu: L/M albo L M.\n"
    "Szukania (shortest, smallest, least-sum), --all i --count przyjmuja tez\n"
    "ulamki rowne 1 i wieksze (1/1, 3/2, 2/1).\n"
    "\n"
    "  -1, --one-line       kazde rownanie w jednym wierszu\n"
    "  -e, --exact          dokladnie, na liczbach dowolnej dlugosci (na wejsciu do\n"
    "                         10000 cyfr), zamiast na liczbach 32-bitowych\n"
    "      --max-digits=N   przerywa rozklad, gdy mianownik rozkladu mialby wiecej\n"
    "                         niz N cyfr (domyslnie 100000); liczac dokladnie;\n"
    "                         dowod braku rozwiniecia tylko w tym limicie: kod\n"
    "                         wyjscia 3\n"
    "  -m, --method=NAZWA   metoda rozkladu (domyslnie greedy); kazda metoda poza\n"
    "                         greedy liczy dokladnie, jak -e; metody ponizej\n"
    "      --max-terms=N    przerywa rozklad dluzszy niz N wyrazow (domyslnie 10000)\n"
    "  -s, --steps          przed wynikiem pokazuje kolejne kroki metody\n"
    "      --compare        wszystkie metody obok siebie, w jednej tabeli\n"
    "      --budget=S       najwyzej S sekund czasu procesora szukania (shortest,\n"
    "                         smallest, least-sum) na ulamek, domyslnie 10; potem\n"
    "                         najlepszy znaleziony, bez dowodu (kod wyjscia 1)\n"
    "      --all=K          kazdy rozklad na dokladnie K roznych ulamkow egipskich,\n"
    "                         po jednym w wierszu (takze dla L/M = 1); --all=any:\n"
    "                         na dowolnie wiele wyrazow, ze skonczonego zbioru\n"
    "                         mianownikow (--max-denominator albo\n"
    "                         --denominators-from)\n"
    "      --count=K        tylko liczba takich rozkladow (--count=any jak wyzej)\n"
    "      --odd            tylko nieparzyste mianowniki (shortest, smallest,\n"
    "                         least-sum, --all, --count)\n"
    "      --terms=K        szukanie rozkladu na dokladnie K wyrazow\n"
    "      --min-denominator=N  kazdy mianownik co najmniej N (szukania, --all,\n"
    "                         --count)\n"
    "      --max-denominator=N  kazdy mianownik najwyzej N (jak wyzej)\n"
    "      --squares        kazdy mianownik kwadratem liczby calkowitej (jak wyzej)\n"
    "      --multiple-of=N  kazdy mianownik wielokrotnoscia N (jak wyzej)\n"
    "      --smooth=P       kazdy dzielnik pierwszy kazdego mianownika najwyzej P\n"
    "                         (jak wyzej)\n"
    "      --denominators-from=PLIK  tylko mianowniki z pliku: jedna liczba\n"
    "                         w wierszu, puste wiersze i komentarze od #\n"
    "      --verify         kazdy wynik z dowodem w granicy (szukania z\n"
    "                         --max-denominator albo plikiem, --count)\n"
    "                         sprawdza drugi, niezalezny sposob\n"
    "      --part=I/N       tylko I-ta z N czesci --all albo --count (czesci mozna\n"
    "                         uruchomic na wielu maszynach); listy czesci po\n"
    "                         kolei to cala lista, liczby sumuja sie do calej\n"
    "      --estimate       zamiast --all albo --count: przewidywana liczba\n"
    "                         rozwiniec i czas procesora, z proby czesci\n"
    "  -j, --jobs=N         N watkow: ulamki z wejscia (-), wyniki w kolejnosci\n"
    "                         wejscia, albo jedno --all, --count lub szukanie\n"
    "                         (domyslnie tyle, ile rdzeni)\n"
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
    {"terms", required_argument, nullptr, OPCJA_TERMS},
    {"min-denominator", required_argument, nullptr, OPCJA_MIN_DENOMINATOR},
    {"max-denominator", required_argument, nullptr, OPCJA_MAX_DENOMINATOR},
    {"part", required_argument, nullptr, OPCJA_PART},
    {"estimate", no_argument, nullptr, OPCJA_ESTIMATE},
    {"squares", no_argument, nullptr, OPCJA_SQUARES},
    {"multiple-of", required_argument, nullptr, OPCJA_MULTIPLE_OF},
    {"smooth", required_argument, nullptr, OPCJA_SMOOTH},
    {"denominators-from", required_argument, nullptr, OPCJA_DENOMINATORS_FROM},
    {"verify", no_argument, nullptr, OPCJA_VERIFY},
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

// --part=I/N, 1 <= I <= N.
bool czesc(const char *tekst, unsigned &i, unsigned &n)
{
    const std::string_view caly(tekst);
    const std::size_t kreska = caly.find('/');
    if (kreska == std::string_view::npos)
        return false;
    const std::string licznik(caly.substr(0, kreska)), mianownik(caly.substr(kreska + 1));
    return liczba_calkowita(licznik.c_str(), NAJWIECEJ_CZESCI, i) &&
           liczba_calkowita(mianownik.c_str(), NAJWIECEJ_CZESCI, n) && i <= n;
}

// A search's progress on the progress line: the candidates it has tried.
class PostepProb final : public PostepSzukania {
public:
    explicit PostepProb(Postep &linia) : linia_(linia) {}

    void pokaz(std::uint64_t proby) override
    {
        char wiersz[64];
        std::snprintf(wiersz, sizeof wiersz, "szukam... %llu prob", static_cast<unsigned long long>(proby));
        linia_.pokaz(wiersz);
    }

private:
    Postep &linia_;
};

} // namespace

int uruchom(int argc, char **argv)
{
    Opcje opcje;
    opterr = 0;  // the messages are the program's own, in Polish
    int znak;
    int przed = optind;
    bool limit_podany = false;
    unsigned watki = domyslne_watki();
    // The sets the constraints point to, kept for the whole run.
    ZbiorMianownikow z_pliku, gladkie;
    std::uint64_t gladkosc = 0;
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
            opcje.dowolna_dlugosc = std::string_view(optarg) == "any";
            opcje.wyliczenie = 0;
            if (!opcje.dowolna_dlugosc && !liczba_calkowita(optarg, NAJWIECEJ_WYRAZOW_WYLICZANIA, opcje.wyliczenie))
                return blad_uzycia("nieprawidlowa liczba wyrazow '" + widoczny_tekst(optarg) +
                                   "': potrzebna liczba od 1 do " + std::to_string(NAJWIECEJ_WYRAZOW_WYLICZANIA) +
                                   " albo any");
            opcje.tylko_liczba = znak == OPCJA_COUNT;
            break;
        case OPCJA_ODD:
            opcje.granice.ograniczenia.ustaw_nieparzyste();
            break;
        case OPCJA_TERMS:
            if (!liczba_calkowita(optarg, NAJWIECEJ_WYRAZOW_SZUKANIA, opcje.granice.wyrazy))
                return blad_uzycia("nieprawidlowa liczba wyrazow '" + widoczny_tekst(optarg) +
                                   "': potrzebna liczba od 1 do " + std::to_string(NAJWIECEJ_WYRAZOW_SZUKANIA));
            break;
        case OPCJA_MIN_DENOMINATOR:
        case OPCJA_MAX_DENOMINATOR: {
            std::uint64_t mianownik = 0;
            if (!liczba_calkowita(optarg, NAJWIEKSZY_MIANOWNIK_OPCJI, mianownik))
                return blad_uzycia("nieprawidlowy mianownik '" + widoczny_tekst(optarg) +
                                   "': potrzebna liczba od 1 do " + std::to_string(NAJWIEKSZY_MIANOWNIK_OPCJI));
            if (znak == OPCJA_MIN_DENOMINATOR)
                opcje.granice.ograniczenia.ustaw_od(mianownik);
            else
                opcje.granice.ograniczenia.ustaw_do(mianownik);
            break;
        }
        case OPCJA_PART:
            if (!czesc(optarg, opcje.granice.czesc, opcje.granice.czesci))
                return blad_uzycia("nieprawidlowa czesc '" + widoczny_tekst(optarg) +
                                   "': potrzebne I/N, gdzie 1 <= I <= N <= " + std::to_string(NAJWIECEJ_CZESCI));
            break;
        case OPCJA_ESTIMATE:
            opcje.szacunek = true;
            break;
        case OPCJA_SQUARES:
            opcje.granice.ograniczenia.ustaw_kwadraty();
            break;
        case OPCJA_MULTIPLE_OF: {
            std::uint64_t n = 0;
            if (!liczba_calkowita(optarg, NAJWIEKSZY_MIANOWNIK_OPCJI, n))
                return blad_uzycia("nieprawidlowa wielokrotnosc '" + widoczny_tekst(optarg) +
                                   "': potrzebna liczba od 1 do " + std::to_string(NAJWIEKSZY_MIANOWNIK_OPCJI));
            opcje.granice.ograniczenia.ustaw_wielokrotnosc(n);
            break;
        }
        case OPCJA_SMOOTH:
            if (!liczba_calkowita(optarg, NAJWIEKSZA_GLADKOSC, gladkosc))
                return blad_uzycia("nieprawidlowa granica dzielnikow pierwszych '" + widoczny_tekst(optarg) +
                                   "': potrzebna liczba od 1 do " + std::to_string(NAJWIEKSZA_GLADKOSC));
            break;
        case OPCJA_DENOMINATORS_FROM: {
            if (!z_pliku.nazwa.empty())
                return blad_uzycia("opcja '--denominators-from' podana wiecej niz raz");
            std::string blad;
            bool zly_wiersz = false;
            if (!wczytaj_zbior(optarg, z_pliku, blad, zly_wiersz)) {
                if (zly_wiersz)
                    return blad_uzycia(blad);
                zglos(blad);
                oproznij_zgloszenia();
                return BLAD_UZYCIA;
            }
            opcje.granice.ograniczenia.ustaw_zbior(&z_pliku);
            break;
        }
        case OPCJA_VERIFY:
            opcje.sprawdzaj = true;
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
    if (gladkosc > 0) {
        Ograniczenia &o = opcje.granice.ograniczenia;
        // The smooth numbers to jump through, when they are few enough to list.
        const std::uint64_t do_ = o.najwiekszy() > 0 ? o.najwiekszy() : UINT64_MAX;
        o.ustaw_gladkie(gladkosc, lista_gladkich(gladkosc, do_, NAJWIECEJ_GLADKICH, gladkie) ? &gladkie : nullptr);
    }
    // Every method but the program's own greedy, and every comparison,
    // computes exactly.
    const OpisMetody &metoda = opcje.metoda_zamiany();
    const bool wylicza = opcje.wyliczenie > 0 || opcje.dowolna_dlugosc;
    if (opcje.porownanie || wylicza || metoda.rodzaj != RodzajMetody::WLASNA)
        opcje.dokladnie = true;
    const bool szuka = metoda.rodzaj == RodzajMetody::SZUKANIE;
    if (opcje.granice.ograniczenia.tylko_nieparzyste() && !szuka && !wylicza && !opcje.porownanie)
        return blad_uzycia("opcja '--odd' dziala tylko z szukaniami (-m shortest, smallest, least-sum), --all, --count "
                           "i --compare");
    if (opcje.granice.wyrazy > 0 && !szuka)
        return blad_uzycia("opcja '--terms' dziala tylko z szukaniami (-m shortest, smallest, least-sum); --all i "
                           "--count same podaja liczbe wyrazow");
    if (opcje.granice.ograniczenia.ze_zbiorem() && !szuka && !wylicza)
        return blad_uzycia("opcje '--squares', '--multiple-of', '--smooth' i '--denominators-from' dzialaja tylko z "
                           "szukaniami (-m shortest, smallest, least-sum), --all i --count");
    if (opcje.granice.ograniczenia.zawezone() && !szuka && !wylicza)
        return blad_uzycia("opcje '--min-denominator' i '--max-denominator' dzialaja tylko z szukaniami (-m "
                           "shortest, smallest, least-sum), --all i --count");
    if (opcje.dowolna_dlugosc && !opcje.granice.ograniczenia.skonczony() && !opcje.granice.ograniczenia.pusty())
        return blad_uzycia("'--all=any' i '--count=any' potrzebuja skonczonego zbioru mianownikow: "
                           "--max-denominator albo --denominators-from");
    if (opcje.dowolna_dlugosc && opcje.granice.czesci > 0)
        return blad_uzycia("opcja '--part' dziala z --all=K i --count=K, nie z dowolna liczba wyrazow");
    if (opcje.sprawdzaj && !szuka && !(wylicza && opcje.tylko_liczba))
        return blad_uzycia("opcja '--verify' dziala tylko z szukaniami (-m shortest, smallest, least-sum) i --count");
    if ((opcje.granice.czesci > 0 || opcje.szacunek) && !wylicza)
        return blad_uzycia("opcje '--part' i '--estimate' dzialaja tylko z --all i --count");
    if (opcje.granice.czesci > 0 && opcje.szacunek)
        return blad_uzycia("opcja '--estimate' szacuje cale wyliczenie i wyklucza sie z --part");
    opcje.granice.watki = watki;
    if (wylicza && (opcje.porownanie || opcje.kroki || opcje.metoda != nullptr))
        return blad_uzycia("opcje '--all' i '--count' wykluczaja sie z -m, -s i --compare");
    // A table has a row of its own for every method, each on one line.
    if (opcje.porownanie && (opcje.jeden_wiersz || opcje.metoda != nullptr || opcje.kroki))
        return blad_uzycia("opcja '--compare' wyklucza sie z -1, -m i -s");
    // The progress line of standard error, when that is a terminal: handed
    // to whatever converts, and through the options to the searches.
    Postep linia_postepu;
    PostepProb postep_prob(linia_postepu);
    Postep *postep = nullptr;
    if (isatty(2)) {
        opcje.granice.postep = &postep_prob;
        postep = &linia_postepu;
    }
    if (limit_podany && !opcje.dokladnie)
        return blad_uzycia("opcja '--max-digits' dziala tylko z obliczeniami dokladnymi (-e albo metoda inna niz "
                           "greedy)");
    if (opcje.kroki && metoda.uzasadnienie == nullptr)
        return blad_uzycia(std::string("metoda '") + metoda.nazwa + "' nie ma krokow; kroki maja metody: " +
                           nazwy_metod(true));

    if (optind == argc) {
        // The interactive program shows each result in its three rows, one at a time.
        if (opcje.porownanie || opcje.jeden_wiersz || wylicza || opcje.sprawdzaj)
            return blad_uzycia(std::string("opcja '") +
                               (opcje.porownanie ? "--compare" : opcje.sprawdzaj ? "--verify" : wylicza ? "--all' albo '--count" : "--one-line") +
                               "' dziala tylko z ulamkami w wierszu polecen albo z -");
        petla_glowna(opcje, postep);
        std::cout.flush();
        if (blad_odczytu() != 0) {
            zglos_blad_odczytu();
            oproznij_zgloszenia();
            return NIE_ZAMIENIONO;
        }
        return SUKCES;
    }

    PodaneUlamki ulamki(opcje, postep);
    for (int i = optind; i < argc; ++i) {
        if (std::string_view(argv[i]) == "-")
            ulamki.z_wejscia(watki);
        else
            ulamki.argument(argv[i]);
    }
    std::cout.flush();
    int kod = ulamki.kod();
    if (blad_odczytu() != 0) {
        zglos_blad_odczytu();
        kod = NIE_ZAMIENIONO;
    }
    oproznij_zgloszenia();
    return kod;
}
