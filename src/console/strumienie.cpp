#include "console/strumienie.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "console/konsola.h"

namespace {

constexpr std::size_t ROZMIAR_BUFORA = 1 << 16;
constexpr int WEJSCIE = 0;
constexpr int WYJSCIE = 1;
constexpr int BLEDY = 2;

int zapamietany_blad = 0;
std::uint64_t wiersze_terminala = 0;
bool wejscie_terminal = false;
std::string zgloszenia;

// Descriptor 0. From a terminal one byte is taken at a time, up to the end
// of the line: keys typed or pasted after it belong to the key read, which
// reads the same terminal, and must not end up in this buffer. From a file
// or a pipe it reads in large blocks.
class BuforWejscia : public std::streambuf {
public:
    BuforWejscia() : z_terminala(isatty(WEJSCIE) != 0) {}

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        std::size_t n = z_terminala ? wiersz() : blok();
        if (n == 0)
            return traits_type::eof();
        setg(bufor, bufor, bufor + n);
        return traits_type::to_int_type(bufor[0]);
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

    std::size_t wiersz()
    {
        std::size_t n = 0;
        while (n < sizeof bufor && czytaj(bufor + n, 1) == 1) {
            if (bufor[n++] == '\n') {
                ++wiersze_terminala;
                break;
            }
        }
        return n;
    }

    bool z_terminala;
    char bufor[ROZMIAR_BUFORA];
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

    // Most pieces fit in what is left of the buffer: one copy.
    std::streamsize xsputn(const char *tekst, std::streamsize ile) override
    {
        if (ile <= epptr() - pptr()) {
            traits_type::copy(pptr(), tekst, static_cast<std::size_t>(ile));
            pbump(static_cast<int>(ile));
            return ile;
        }
        return std::streambuf::xsputn(tekst, ile);
    }

private:
    void oproznij()
    {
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
    }

    char bufor[ROZMIAR_BUFORA];
};

void pisz_bledy(std::string_view tekst)
{
    std::size_t zapisane = 0;
    while (zapisane < tekst.size()) {
        auto n = write(BLEDY, tekst.data() + zapisane, static_cast<unsigned>(tekst.size() - zapisane));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // nowhere left to say it
        zapisane += static_cast<std::size_t>(n);
    }
}

} // namespace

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

void przygotuj_strumienie()
{
    zajmij_zamkniete_deskryptory();
    wejscie_terminal = isatty(WEJSCIE) != 0;
    // Never destroyed: the standard streams are flushed at exit, after every
    // static object of the program is gone.
    static BuforWejscia *const wejscie = new BuforWejscia;
    static BuforWyjscia *const wyjscie = new BuforWyjscia;
    std::cin.rdbuf(wejscie);
    std::cout.rdbuf(wyjscie);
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

void zglos(std::string_view tekst)
{
    static const bool na_terminal = isatty(BLEDY) != 0;
    if (na_terminal && wyjscie_na_terminal())
        std::cout.flush();
    ((zgloszenia += "ulamki: ") += tekst) += '\n';
    if (na_terminal || zgloszenia.size() >= ROZMIAR_BUFORA)
        oproznij_zgloszenia();
}

void oproznij_zgloszenia()
{
    pisz_bledy(zgloszenia);
    zgloszenia.clear();
}

void zakoncz_po_bledzie(const char *co, int numer)
{
    przywroc_terminal();
    oproznij_zgloszenia();
    pisz_bledy(std::string("ulamki: ") + co + ": " + std::strerror(numer) + "\n");
    // Straight out: the buffered output cannot be written, and the normal
    // exit would only try again.
    std::_Exit(1);
}

void zglos_blad_odczytu()
{
    zglos(std::string("blad odczytu: ") + std::strerror(zapamietany_blad));
}
