// Console services on Linux and other POSIX systems.
//
// Keys come from the controlling terminal, as in less: the standard input
// may be a pipe of numbers, and a key must never come out of what the
// number read has buffered. The terminal is in non-canonical, no-echo mode
// only for the time of one read. With no terminal to open (no controlling
// terminal, as under CI or setsid) keys are read one character each from
// std::cin, so a whole session can be scripted through a pipe.
#include "console/konsola.h"

#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace {

enum class Zrodlo { NIEZNANE, TERMINAL, STRUMIEN };

Zrodlo zrodlo = Zrodlo::NIEZNANE;
int terminal = -1;

void wybierz_zrodlo()
{
    if (zrodlo != Zrodlo::NIEZNANE)
        return;
    terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    zrodlo = terminal >= 0 ? Zrodlo::TERMINAL : Zrodlo::STRUMIEN;
}

int klawisz_ze_strumienia()
{
    int z = std::cin.get();
    return z == std::char_traits<char>::eof() ? KONIEC_WEJSCIA : z;
}

int klawisz_z_terminala()
{
    termios zastany;
    if (tcgetattr(terminal, &zastany) != 0)
        return KONIEC_WEJSCIA;
    termios surowy = zastany;
    surowy.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    surowy.c_cc[VMIN] = 1;
    surowy.c_cc[VTIME] = 0;
    tcsetattr(terminal, TCSANOW, &surowy);

    unsigned char bajt = 0;
    ssize_t n;
    do
        n = read(terminal, &bajt, 1);
    while (n < 0 && errno == EINTR);

    tcsetattr(terminal, TCSANOW, &zastany);
    return n == 1 ? bajt : KONIEC_WEJSCIA;
}

} // namespace

int czytaj_klawisz()
{
    std::cout.flush();
    wybierz_zrodlo();
    return zrodlo == Zrodlo::TERMINAL ? klawisz_z_terminala() : klawisz_ze_strumienia();
}

void czysc_ekran()
{
    wybierz_zrodlo();
    if (zrodlo == Zrodlo::TERMINAL && isatty(STDOUT_FILENO))
        std::cout << "\033[H\033[2J" << std::flush;
}

void klawisze_ze_strumienia()
{
    zrodlo = Zrodlo::STRUMIEN;
}
