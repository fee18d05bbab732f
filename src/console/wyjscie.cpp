#include "console/wyjscie.h"

#include <cerrno>
#include <csignal>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "console/konsola.h"
#include "console/postep.h"

namespace {

constexpr std::size_t ROZMIAR_BUFORA = 1 << 16;
constexpr int WYJSCIE = 1;
constexpr int BLEDY = 2;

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

void przygotuj_wyjscie()
{
    // Never destroyed: the standard streams are flushed at exit, after every
    // static object of the program is gone.
    static BuforWyjscia *const bufor = new BuforWyjscia;
    bufor_wyjscia = bufor;
    std::cout.rdbuf(bufor);
}

bool wyjscie_na_terminal()
{
#ifdef _WIN32
    // _isatty() holds for any character device, NUL too, and a batch sent
    // there would be written out line by line: only a console answers
    // GetConsoleMode.
    static const bool terminal = [] {
        DWORD tryb = 0;
        return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(WYJSCIE)), &tryb) != 0;
    }();
#else
    static const bool terminal = isatty(WYJSCIE) != 0;
#endif
    return terminal;
}

namespace {

bool bledy_na_terminal()
{
    static const bool terminal = isatty(BLEDY) != 0;
    return terminal;
}

} // namespace

void zglos(std::string_view tekst)
{
    constexpr std::string_view NAZWA = "ulamki: ";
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
    zetrzyj_postep_przed_koncem();
    if (bufor_wyjscia != nullptr)
        bufor_wyjscia->wypisz_przy_sygnale();
    if (!zgloszenia_w_zapisie)
        zapisz_caly(BLEDY, zgloszenia, static_cast<std::size_t>(zgloszen));
}

void zakoncz_po_bledzie(const char *co, int numer)
{
    przywroc_terminal();
    // A listing writes its results with its progress line on the screen.
    zetrzyj_postep_przed_koncem();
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
