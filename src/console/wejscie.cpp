#include "console/wejscie.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

#include "console/wyjscie.h"
#ifndef _WIN32
#include "console/edytor_wiersza.h"
#endif

namespace {

constexpr std::size_t ROZMIAR_BUFORA = 1 << 16;
constexpr int WEJSCIE = 0;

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

BuforWejscia *bufor_wejscia = nullptr;

} // namespace

void przygotuj_wejscie()
{
    wejscie_terminal = isatty(WEJSCIE) != 0;
    // Never destroyed: the standard streams are flushed at exit, after every
    // static object of the program is gone.
    static BuforWejscia *const bufor = new BuforWejscia;
    bufor_wejscia = bufor;
    std::cin.rdbuf(bufor);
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

void zglos_blad_odczytu()
{
    zglos(std::string("blad odczytu: ") + std::strerror(zapamietany_blad));
}
