#include "console/strumienie.h"

#include <cerrno>
#include <csignal>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

#include "console/konsola.h"
#ifndef _WIN32
#include "console/edytor_wiersza.h"
#endif

namespace {

constexpr std::size_t ROZMIAR_BUFORA = 1 << 16;
constexpr int WEJSCIE = 0;
constexpr int WYJSCIE = 1;
constexpr int BLEDY = 2;

int zapamietany_blad = 0;
std::uint64_t wiersze_terminala = 0;
bool wejscie_terminal = false;

// Descriptor 0. From a terminal one line is taken at a time, through the
// line editor: keys typed or pasted after it belong to the key read, which
// reads the same terminal, and must not end up in this buffer. From a file
// or a pipe it reads in large blocks.
class BuforWejscia : public std::streambuf {
public:
    BuforWejscia() : z_terminala(isatty(WEJSCIE) != 0) {}

    // Whether what was read holds more than white space.
    bool ma_slowo() const
    {
        for (const char *z = gptr(); z < egptr(); ++z)
            if (*z != ' ' && *z != '\t' && *z != '\n' && *z != '\r' && *z != '\v' && *z != '\f')
                return true;
        return false;
    }

    const char *prompt = nullptr;  // for the line editor's next line

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        char *poczatek = bufor;
        std::size_t n = 0;
        if (!z_terminala) {
            if (!gotowe_do_odczytu())
                oproznij_przed_czekaniem();  // what was said so far, before a wait of unknown length
            n = blok();
        } else {
            n = wiersz();
            poczatek = linia.data();
        }
        if (n == 0)
            return traits_type::eof();
        setg(poczatek, poczatek, poczatek + n);
        return traits_type::to_int_type(*poczatek);
    }

private:
    // One read; 0 at the end of the input or after a failure, which is kept.
    std::size_t czytaj(char *dokad, std::size_t ile)
    {
        for (;;) {
            auto n = read(WEJSCIE, dokad, static_cast<unsigned>(ile));
            if (n > 0)
                return static_cast<std::size_t>(n);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                zapamietaj_blad_odczytu(errno);
            return 0;
        }
    }

    std::size_t blok() { return czytaj(bufor, sizeof bufor); }

    // Whether a read would return at once (always, from a file).
    static bool gotowe_do_odczytu()
    {
#ifdef _WIN32
        return true;
#else
        pollfd p{WEJSCIE, POLLIN, 0};
        return poll(&p, 1, 0) != 0;
#endif
    }

#ifdef _WIN32
    // The console's own line input, a byte at a time. Under Wine it takes a
    // line of any length tried (two 10,000-digit numbers whole).
    std::size_t wiersz()
    {
        linia.clear();
        char z = 0;
        while (czytaj(&z, 1) == 1) {
            linia.push_back(z);
            if (z == '\n')
                break;
        }
        if (!linia.empty() && linia.back() == '\n')
            ++wiersze_terminala;
        return linia.size();
    }
#else
    std::size_t wiersz()
    {
        linia.clear();
        const char *dla = prompt;
        prompt = nullptr;
        if (!czytaj_wiersz_edytorem(dla, linia))
            return 0;
        linia.push_back('\n');
        ++wiersze_terminala;
        return linia.size();
    }
#endif

    bool z_terminala;
    char bufor[ROZMIAR_BUFORA];
    std::string linia;  // the terminal's last line
};

// Descriptor 1, written whenever the stream is flushed or the buffer is
// full. A write that fails ends the program: nothing after it could reach
// the reader either.
class BuforWyjscia : public std::streambuf {
public:
    BuforWyjscia() { setp(bufor, bufor + sizeof bufor); }

protected:
    int_type overflow(int_type znak) override
    {
        oproznij();
        if (!traits_type::eq_int_type(znak, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(znak);
            pbump(1);
        }
        return traits_type::not_eof(znak);
    }

    int sync() override
    {
        oproznij();
        return 0;
    }

    // Most pieces fit in what is left of the buffer: one copy. Of a piece
    // larger than the buffer (a batch's chunk of results) the middle goes
    // out straight from the piece.
    std::streamsize xsputn(const char *tekst, std::streamsize ile) override
    {
        if (ile <= epptr() - pptr()) {
            traits_type::copy(pptr(), tekst, static_cast<std::size_t>(ile));
            pbump(static_cast<int>(ile));
            return ile;
        }
        if (ile < epptr() - pbase())
            return std::streambuf::xsputn(tekst, ile);
        // The same bytes in the same order as buffer after buffer would
        // write them, with the buffers in between taken from the piece
        // itself; what would still be held at the end is held.
        const auto wolne = static_cast<std::size_t>(epptr() - pptr());
        traits_type::copy(pptr(), tekst, wolne);
        pbump(static_cast<int>(wolne));
        oproznij();
        const std::size_t reszta = static_cast<std::size_t>(ile) - wolne;
        const std::size_t wprost = (reszta - 1) / sizeof bufor * sizeof bufor;
        oproznianie = 1;
        errno = 0;  // a write of nothing sets none
        if (!zapisz_caly(WYJSCIE, tekst + wolne, wprost))
            zakoncz_po_bledzie("blad zapisu na standardowe wyjscie", errno != 0 ? errno : EIO);
        oproznianie = 0;
        traits_type::copy(pptr(), tekst + wolne + wprost, reszta - wprost);
        pbump(static_cast<int>(reszta - wprost));
        return ile;
    }

public:
    std::size_t wolne() const { return static_cast<std::size_t>(epptr() - pptr()); }

    // For a signal handler: writes what the buffer holds, unless a write of
    // it is under way. Every byte before pptr() is complete: pieces are
    // copied first and counted after.
    void wypisz_przy_sygnale()
    {
        if (!oproznianie)
            zapisz_caly(WYJSCIE, pbase(), static_cast<std::size_t>(pptr() - pbase()));
    }

private:
    void oproznij()
    {
        oproznianie = 1;
        const char *od = pbase();
        while (od < pptr()) {
            auto n = write(WYJSCIE, od, static_cast<unsigned>(pptr() - od));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                zakoncz_po_bledzie("blad zapisu na standardowe wyjscie", n < 0 ? errno : EIO);
            od += n;
        }
        setp(bufor, bufor + sizeof bufor);
        oproznianie = 0;
    }

    volatile std::sig_atomic_t oproznianie = 0;

    char bufor[ROZMIAR_BUFORA];
};

// Standard error's lines, gathered in a buffer of fixed size, so that a
// signal handler can write out every line counted in it.
char zgloszenia[ROZMIAR_BUFORA];
volatile std::sig_atomic_t zgloszen = 0;          // bytes of whole lines
volatile std::sig_atomic_t zgloszenia_w_zapisie = 0;
BuforWyjscia *bufor_wyjscia = nullptr;

// Clears the progress line from a signal handler (async-signal-safe).
void zetrzyj_postep_przy_sygnale();

// A failed write to standard error leaves nowhere to say anything more; the
// program ends with what standard output still holds written out.
[[noreturn]] void koniec_bez_bledow()
{
    przywroc_terminal();
    if (bufor_wyjscia != nullptr)
        bufor_wyjscia->wypisz_przy_sygnale();
    std::_Exit(1);
}

void pisz_bledy(const char *tekst, std::size_t ile)
{
    if (!zapisz_caly(BLEDY, tekst, ile))
        koniec_bez_bledow();
}

} // namespace

bool zapisz_caly(int deskryptor, const char *tekst, std::size_t ile)
{
    constexpr std::size_t NAJWIECEJ_NA_RAZ = std::size_t{1} << 30;
    while (ile > 0) {
        auto n = write(deskryptor, tekst, static_cast<unsigned>(std::min(ile, NAJWIECEJ_NA_RAZ)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        tekst += n;
        ile -= static_cast<std::size_t>(n);
    }
    return true;
}

// A standard descriptor that is closed gets /dev/null opened the other way
// round: it keeps its number from whatever the program opens next, and a
// read or write on it still fails as on a closed one (EBADF).
void zajmij_zamkniete_deskryptory()
{
#ifndef _WIN32
    for (int fd : {WEJSCIE, WYJSCIE, BLEDY}) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", fd == WEJSCIE ? O_WRONLY : O_RDONLY);
    }
#endif
}

BuforWejscia *bufor_wejscia = nullptr;

void przygotuj_strumienie()
{
    zajmij_zamkniete_deskryptory();
    wejscie_terminal = isatty(WEJSCIE) != 0;
    // Never destroyed: the standard streams are flushed at exit, after every
    // static object of the program is gone.
    static BuforWejscia *const wejscie = new BuforWejscia;
    static BuforWyjscia *const wyjscie = new BuforWyjscia;
    bufor_wejscia = wejscie;
    bufor_wyjscia = wyjscie;
    obsluz_sygnaly_konczace();
    std::cin.rdbuf(wejscie);
    std::cout.rdbuf(wyjscie);
}

void prompt_przed_odczytem(const char *prompt)
{
    const bool edytor = wejscie_terminal && bufor_wejscia != nullptr && !bufor_wejscia->ma_slowo();
#ifdef _WIN32
    const bool pokazuje_edytor = false;
#else
    const bool pokazuje_edytor = edytor && wyjscie_na_terminal();
#endif
    if (!pokazuje_edytor)
        std::cout << prompt << std::flush;
    if (edytor)
        bufor_wejscia->prompt = prompt;
}

int blad_odczytu()
{
    return zapamietany_blad;
}

void zapamietaj_blad_odczytu(int numer)
{
    zapamietany_blad = numer;
}

std::uint64_t wiersze_z_terminala()
{
    return wiersze_terminala;
}

bool wejscie_z_terminala()
{
    return wejscie_terminal;
}

bool wyjscie_na_terminal()
{
    static const bool terminal = isatty(WYJSCIE) != 0;
    return terminal;
}

namespace {

bool bledy_na_terminal()
{
    static const bool terminal = isatty(BLEDY) != 0;
    return terminal;
}

thread_local std::ostream *wyjscie_watku = nullptr;
thread_local Ujscie *ujscie_watku = nullptr;
} // namespace

std::ostream &wyjscie()
{
    return wyjscie_watku != nullptr ? *wyjscie_watku : std::cout;
}

void przekieruj_watek(std::ostream *strumien, Ujscie *ujscie)
{
    wyjscie_watku = strumien;
    ujscie_watku = ujscie;
}

std::string *wyniki_watku()
{
    if (ujscie_watku == nullptr)
        return nullptr;
    wyjscie_watku->rdbuf()->pubsync();
    return &ujscie_watku->wyjscie;
}

void zglos(std::string_view tekst)
{
    constexpr std::string_view NAZWA = "ulamki: ";
    if (ujscie_watku != nullptr) {
        wyjscie_watku->rdbuf()->pubsync();
        ujscie_watku->zgloszenia.append(NAZWA).append(tekst).push_back('\n');
        ujscie_watku->miejsca.push_back({ujscie_watku->wyjscie.size(), ujscie_watku->zgloszenia.size()});
        return;
    }
    if (bledy_na_terminal() && wyjscie_na_terminal())
        std::cout.flush();
    const std::size_t dlugosc = NAZWA.size() + tekst.size() + 1;
    if (static_cast<std::size_t>(zgloszen) + dlugosc > sizeof zgloszenia)
        oproznij_zgloszenia();
    if (dlugosc > sizeof zgloszenia) {  // a line longer than the buffer goes straight out
        std::string wiersz = std::string(NAZWA) + std::string(tekst) + "\n";
        pisz_bledy(wiersz.data(), wiersz.size());
        return;
    }
    char *koniec = zgloszenia + zgloszen;
    koniec = std::copy(NAZWA.begin(), NAZWA.end(), koniec);
    koniec = std::copy(tekst.begin(), tekst.end(), koniec);
    *koniec = '\n';
    zgloszen = static_cast<std::sig_atomic_t>(static_cast<std::size_t>(zgloszen) + dlugosc);
    if (bledy_na_terminal())
        oproznij_zgloszenia();
}

void zglos_wiersze(std::string_view wiersze)
{
    if (bledy_na_terminal() && wyjscie_na_terminal())
        std::cout.flush();
    const auto pierwszy_wiersz = [&wiersze] {
        const std::size_t nowy = wiersze.find('\n');
        return nowy == std::string_view::npos ? wiersze.size() : nowy + 1;
    };
    while (!wiersze.empty()) {
        // As many whole lines as fit in the buffer (one at a time to a
        // terminal); the buffer written out when the next does not fit, and
        // a line longer than the buffer written straight out.
        const std::size_t wolne = sizeof zgloszenia - static_cast<std::size_t>(zgloszen);
        std::size_t ile;
        if (bledy_na_terminal())
            ile = pierwszy_wiersz();
        else if (wiersze.size() <= wolne)
            ile = wiersze.size();
        else
            ile = wiersze.substr(0, wolne).rfind('\n') + 1;  // 0 when none fits
        if (ile == 0 || static_cast<std::size_t>(zgloszen) + ile > sizeof zgloszenia) {
            oproznij_zgloszenia();
            const std::size_t linia = pierwszy_wiersz();
            if (linia > sizeof zgloszenia) {
                pisz_bledy(wiersze.data(), linia);
                wiersze.remove_prefix(linia);
            }
            continue;
        }
        std::copy(wiersze.begin(), wiersze.begin() + static_cast<std::ptrdiff_t>(ile), zgloszenia + zgloszen);
        zgloszen = static_cast<std::sig_atomic_t>(static_cast<std::size_t>(zgloszen) + ile);
        wiersze.remove_prefix(ile);
        if (bledy_na_terminal())
            oproznij_zgloszenia();
    }
}

std::size_t miejsce_w_wyjsciu()
{
    if (bufor_wyjscia == nullptr || wyjscie_na_terminal())
        return 0;
    return bufor_wyjscia->wolne();
}

void oproznij_zgloszenia()
{
    zgloszenia_w_zapisie = 1;
    pisz_bledy(zgloszenia, static_cast<std::size_t>(zgloszen));
    zgloszen = 0;
    zgloszenia_w_zapisie = 0;
}

void oproznij_przed_czekaniem()
{
    std::cout.flush();
    oproznij_zgloszenia();
}

void oproznij_przy_sygnale()
{
    zetrzyj_postep_przy_sygnale();
    if (bufor_wyjscia != nullptr)
        bufor_wyjscia->wypisz_przy_sygnale();
    if (!zgloszenia_w_zapisie)
        zapisz_caly(BLEDY, zgloszenia, static_cast<std::size_t>(zgloszen));
}

void zakoncz_po_bledzie(const char *co, int numer)
{
    przywroc_terminal();
    oproznij_zgloszenia();
    std::string wiersz = std::string("ulamki: ") + co + ": " + std::strerror(numer) + "\n";
    zapisz_caly(BLEDY, wiersz.data(), wiersz.size());
    // Straight out: the buffered output cannot be written, and the normal
    // exit would only try again.
    std::_Exit(1);
}

void zakoncz_bez_pamieci()
{
    przywroc_terminal();
    oproznij_przy_sygnale();  // no allocation on the way out
    constexpr std::string_view WIERSZ = "ulamki: brak pamieci\n";
    zapisz_caly(BLEDY, WIERSZ.data(), WIERSZ.size());
    std::_Exit(1);
}

namespace {
// A progress line is shown only after this long: most searches end sooner.
constexpr double POSTEP_PO_SEKUNDACH = 1.0;
// Per thread: a batch's worker threads start their own clocks and never
// show a line.
thread_local std::size_t szerokosc_postepu = 0;  // characters of the progress line on the screen
thread_local std::chrono::steady_clock::time_point poczatek_postepu;
// The same width for a signal handler, whichever thread drew the line.
volatile std::sig_atomic_t postep_na_ekranie = 0;
} // namespace

void zacznij_postep()
{
    poczatek_postepu = std::chrono::steady_clock::now();
}

void postep_na_terminalu(std::string_view tekst)
{
    const double sekundy =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - poczatek_postepu).count();
    if (sekundy < POSTEP_PO_SEKUNDACH)
        return;
    std::string wiersz = "\rulamki: " + std::string(tekst) + ", " + std::to_string(static_cast<long>(sekundy)) + " s ";
    if (wiersz.size() < szerokosc_postepu)
        wiersz.append(szerokosc_postepu - wiersz.size(), ' ');
    // Counted before it is written: a signal in between clears a line that
    // may not be there yet, never leaves one that is.
    postep_na_ekranie = static_cast<std::sig_atomic_t>(wiersz.size());
    zapisz_caly(BLEDY, wiersz.data(), wiersz.size());
    szerokosc_postepu = wiersz.size();
}

void skoncz_postep()
{
    if (szerokosc_postepu == 0)
        return;
    std::string puste(szerokosc_postepu + 2, ' ');
    puste.front() = '\r';
    puste.back() = '\r';
    zapisz_caly(BLEDY, puste.data(), puste.size());
    szerokosc_postepu = 0;
    postep_na_ekranie = 0;
}

namespace {

void zetrzyj_postep_przy_sygnale()
{
    const auto szerokosc = static_cast<std::size_t>(postep_na_ekranie);
    if (szerokosc == 0)
        return;
    // Spaces, which any terminal takes, two more than the line: the
    // terminal echoes ^C after it before the handler runs.
    static const char SPACJE[] = "\r                                                                ";
    zapisz_caly(BLEDY, SPACJE, 1);
    for (std::size_t zostalo = szerokosc + 2; zostalo > 0;) {
        const std::size_t ile = std::min(zostalo, sizeof SPACJE - 2);
        zapisz_caly(BLEDY, SPACJE + 1, ile);
        zostalo -= ile;
    }
    zapisz_caly(BLEDY, SPACJE, 1);
    postep_na_ekranie = 0;
}

} // namespace

void zglos_blad_odczytu()
{
    zglos(std::string("blad odczytu: ") + std::strerror(zapamietany_blad));
}

namespace {

// The length of the valid UTF-8 character that starts `tekst`, or 0.
std::size_t znak_utf8(std::string_view tekst)
{
    const auto b = static_cast<unsigned char>(tekst[0]);
    std::size_t dlugosc = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    if (dlugosc == 0 || dlugosc > tekst.size())
        return 0;
    char32_t kod = dlugosc == 1 ? b : b & (0x7f >> dlugosc);
    for (std::size_t i = 1; i < dlugosc; ++i) {
        const auto c = static_cast<unsigned char>(tekst[i]);
        if ((c >> 6) != 0x2)
            return 0;
        kod = (kod << 6) | (c & 0x3f);
    }
    // Overlong forms, surrogates and values past Unicode are no characters.
    static constexpr char32_t NAJMNIEJSZY[] = {0, 0, 0x80, 0x800, 0x10000};
    if (kod < NAJMNIEJSZY[dlugosc] || (kod >= 0xd800 && kod <= 0xdfff) || kod > 0x10ffff)
        return 0;
    return dlugosc;
}

bool sterujacy(std::string_view znak)
{
    const auto b = static_cast<unsigned char>(znak[0]);
    if (znak.size() == 1)
        return b < 0x20 || b == 0x7f;
    // C1 controls, U+0080 to U+009F, which some terminals obey.
    return b == 0xc2 && static_cast<unsigned char>(znak[1]) < 0xa0;
}

void dopisz_ose(std::string &wynik, std::string_view bajty)
{
    for (char z : bajty) {
        const auto b = static_cast<unsigned char>(z);
        wynik += '\\';
        wynik += static_cast<char>('0' + (b >> 6));
        wynik += static_cast<char>('0' + ((b >> 3) & 7));
        wynik += static_cast<char>('0' + (b & 7));
    }
}

} // namespace

std::string widoczny_tekst(std::string_view tekst, std::size_t najwiecej, bool &uciety)
{
    std::string wynik;
    std::size_t i = 0;
    while (i < tekst.size()) {
        std::size_t dlugosc = std::max<std::size_t>(znak_utf8(tekst.substr(i)), 1);
        if (i + dlugosc > najwiecej)
            break;
        std::string_view znak = tekst.substr(i, dlugosc);
        if (znak_utf8(znak) == 0 || sterujacy(znak))
            dopisz_ose(wynik, znak);
        else if (znak == "\\")
            wynik += "\\\\";
        else
            wynik += znak;
        i += dlugosc;
    }
    uciety = i < tekst.size();
    return wynik;
}

std::string widoczny_tekst(std::string_view tekst)
{
    bool uciety = false;
    return widoczny_tekst(tekst, tekst.size(), uciety);
}
