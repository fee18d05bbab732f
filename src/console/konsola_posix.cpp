// Console services on Linux and other POSIX systems.
//
// Keys come from the controlling terminal, as in less: the standard input
// may be a pipe of numbers, and a key must never come out of what the
// number read has buffered. The terminal is in non-canonical, no-echo mode
// only for the time of one key read, and a signal that ends or stops the
// program puts it back first. With no terminal to open (no controlling
// terminal, as under CI or setsid) keys are read one character each from
// std::cin, so a whole session can be scripted through a pipe.
//
// Extended keys arrive as escape sequences; each whole sequence becomes one
// key with the two codes a PC console gives it (a prefix, then a second code).
#include "console/konsola.h"

#include <cerrno>
#include <csignal>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <streambuf>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// How long the rest of an escape sequence may take to arrive. A lone Escape
// is told from the start of a sequence by nothing following it this soon.
constexpr int CZEKANIE_NA_SEKWENCJE_MS = 50;
constexpr std::size_t NAJDLUZSZA_SEKWENCJA = 32;

constexpr int ESC = 27;

enum class Zrodlo { NIEZNANE, TERMINAL, STRUMIEN };

Zrodlo zrodlo = Zrodlo::NIEZNANE;
int terminal = -1;

// Second code of an extended key, returned by the next read; -1 when none.
int drugi_kod = -1;

// The terminal as found before the current key read, and whether the read
// is under way; the signal handlers read both.
termios zastany;
volatile std::sig_atomic_t tryb_surowy = 0;

// ---------------------------------------------------------------------------
// Number read from a terminal: one line at a time.
//
// A block pasted while a key read had the terminal in non-canonical mode is
// handed to the next canonical read as one piece, so a buffered std::cin
// would swallow the keys after the current line. This buffer takes bytes one
// at a time up to the end of the line and leaves the rest to the key read.
class BuforWiersza : public std::streambuf {
protected:
    int_type underflow() override
    {
        wiersz.clear();
        char z;
        while (wiersz.empty() || wiersz.back() != '\n') {
            ssize_t n = read(STDIN_FILENO, &z, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            wiersz.push_back(z);
        }
        if (wiersz.empty())
            return traits_type::eof();
        setg(wiersz.data(), wiersz.data(), wiersz.data() + wiersz.size());
        return traits_type::to_int_type(wiersz[0]);
    }

private:
    std::string wiersz;
};

BuforWiersza bufor_wiersza;

// ---------------------------------------------------------------------------
// Terminal modes.

// The flag is raised before the mode changes and lowered after it is put
// back, so a signal at any moment in between restores the terminal.
void tryb_zastany()
{
    tcsetattr(terminal, TCSANOW, &zastany);
    tryb_surowy = 0;
}

// Non-canonical and no echo; TCSANOW, so that keys typed ahead stay pending.
// ISIG stays on: Ctrl-C and Ctrl-Z work as in any terminal program.
bool tryb_klawiszy()
{
    if (tcgetattr(terminal, &zastany) != 0)
        return false;
    tryb_surowy = 1;
    termios surowy = zastany;
    surowy.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    surowy.c_cc[VMIN] = 1;
    surowy.c_cc[VTIME] = 0;
    tcsetattr(terminal, TCSANOW, &surowy);
    return true;
}

void przy_sygnale_konczacym(int sygnal)
{
    if (tryb_surowy)
        tryb_zastany();
    std::signal(sygnal, SIG_DFL);
    raise(sygnal);  // delivered when the handler returns, with the default action
}

// Ctrl-Z: stop with the terminal as found; after fg, wait again in key mode.
void przy_zatrzymaniu(int)
{
    int zachowany_errno = errno;
    bool w_trakcie_odczytu = tryb_surowy != 0;
    if (w_trakcie_odczytu)
        tryb_zastany();
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);  // stops here until SIGCONT
    struct sigaction akcja {};
    akcja.sa_handler = przy_zatrzymaniu;
    akcja.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &akcja, nullptr);
    if (w_trakcie_odczytu)
        tryb_klawiszy();  // the shell may have changed the modes meanwhile: take them anew
    errno = zachowany_errno;
}

void zainstaluj_obsluge_sygnalow()
{
    struct sigaction akcja {};
    akcja.sa_handler = przy_sygnale_konczacym;
    for (int sygnal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction dawna {};
        sigaction(sygnal, nullptr, &dawna);
        if (dawna.sa_handler != SIG_IGN)  // keep what nohup and the like ignore
            sigaction(sygnal, &akcja, nullptr);
    }
    akcja.sa_handler = przy_zatrzymaniu;
    akcja.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &akcja, nullptr);
}

void wybierz_zrodlo()
{
    if (zrodlo != Zrodlo::NIEZNANE)
        return;
    terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
        zrodlo = Zrodlo::STRUMIEN;
        return;
    }
    zrodlo = Zrodlo::TERMINAL;
    zainstaluj_obsluge_sygnalow();
    if (isatty(STDIN_FILENO))
        std::cin.rdbuf(&bufor_wiersza);
}

// ---------------------------------------------------------------------------
// Reading bytes in key mode.

// One byte, waiting at most `ms` milliseconds (or for ever when negative);
// -1 on timeout, KONIEC_WEJSCIA at the end of input.
int bajt(int ms)
{
    for (;;) {
        if (ms >= 0) {
            pollfd p{terminal, POLLIN, 0};
            int gotowe = poll(&p, 1, ms);
            if (gotowe < 0 && errno == EINTR)
                continue;
            if (gotowe == 0)
                return -1;
        }
        unsigned char b = 0;
        ssize_t n = read(terminal, &b, 1);
        if (n == 1)
            return b;
        if (n < 0 && errno == EINTR)
            continue;
        return KONIEC_WEJSCIA;
    }
}

struct KlawiszRozszerzony {
    int prefiks;
    int kod;
};

constexpr KlawiszRozszerzony NIEZNANY{PREFIKS_ROZSZERZONY_224, 0};

// Final letter of ESC [ x or ESC O x: arrows, Home, End, Shift+Tab, F1 to F4.
KlawiszRozszerzony klawisz_litery(int litera)
{
    switch (litera) {
    case 'A': return {PREFIKS_ROZSZERZONY_224, 72};  // Up
    case 'B': return {PREFIKS_ROZSZERZONY_224, 80};  // Down
    case 'C': return {PREFIKS_ROZSZERZONY_224, 77};  // Right
    case 'D': return {PREFIKS_ROZSZERZONY_224, 75};  // Left
    case 'E': return {PREFIKS_ROZSZERZONY_224, 76};  // keypad 5
    case 'H': return {PREFIKS_ROZSZERZONY_224, 71};  // Home
    case 'F': return {PREFIKS_ROZSZERZONY_224, 79};  // End
    case 'Z': return {PREFIKS_ROZSZERZONY_0, 15};    // Shift+Tab
    case 'P': return {PREFIKS_ROZSZERZONY_0, 59};    // F1
    case 'Q': return {PREFIKS_ROZSZERZONY_0, 60};    // F2
    case 'R': return {PREFIKS_ROZSZERZONY_0, 61};    // F3
    case 'S': return {PREFIKS_ROZSZERZONY_0, 62};    // F4
    default: return NIEZNANY;
    }
}

// ESC [ number ~: the editing keys and the function keys.
KlawiszRozszerzony klawisz_tyldy(int numer)
{
    switch (numer) {
    case 1: case 7: return {PREFIKS_ROZSZERZONY_224, 71};  // Home
    case 2: return {PREFIKS_ROZSZERZONY_224, 82};          // Insert
    case 3: return {PREFIKS_ROZSZERZONY_224, 83};          // Delete
    case 4: case 8: return {PREFIKS_ROZSZERZONY_224, 79};  // End
    case 5: return {PREFIKS_ROZSZERZONY_224, 73};          // Page Up
    case 6: return {PREFIKS_ROZSZERZONY_224, 81};          // Page Down
    case 23: return {PREFIKS_ROZSZERZONY_224, 133};        // F11
    case 24: return {PREFIKS_ROZSZERZONY_224, 134};        // F12
    default: break;
    }
    if (numer >= 11 && numer <= 15)  // F1 to F5
        return {PREFIKS_ROZSZERZONY_0, 59 + numer - 11};
    if (numer >= 17 && numer <= 21)  // F6 to F10
        return {PREFIKS_ROZSZERZONY_0, 64 + numer - 17};
    return NIEZNANY;
}

// Alt with a key: the scan code of a letter, as a PC console gives it.
KlawiszRozszerzony klawisz_alt(int znak)
{
    static const char *const rzedy[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int poczatki[] = {16, 30, 44};
    for (int i = 0; i < 3; ++i) {
        const std::string rzad = rzedy[i];
        std::size_t miejsce = rzad.find(static_cast<char>(std::tolower(znak)));
        if (miejsce != std::string::npos)
            return {PREFIKS_ROZSZERZONY_0, poczatki[i] + static_cast<int>(miejsce)};
    }
    return {PREFIKS_ROZSZERZONY_0, 0};
}

// The rest of ESC [ : parameter bytes, intermediate bytes, one final byte.
KlawiszRozszerzony sekwencja_csi()
{
    std::string parametry;
    int b = bajt(CZEKANIE_NA_SEKWENCJE_MS);
    if (b == '[') {  // Linux console: ESC [ [ A to ESC [ [ E are F1 to F5
        b = bajt(CZEKANIE_NA_SEKWENCJE_MS);
        return b >= 'A' && b <= 'E' ? KlawiszRozszerzony{PREFIKS_ROZSZERZONY_0, 59 + b - 'A'} : NIEZNANY;
    }
    while (b >= 0x20 && b <= 0x3f && parametry.size() < NAJDLUZSZA_SEKWENCJA) {
        parametry.push_back(static_cast<char>(b));
        b = bajt(CZEKANIE_NA_SEKWENCJE_MS);
    }
    if (b < 0x40 || b > 0x7e)
        return NIEZNANY;  // cut short or malformed: still one key
    if (b == '~')
        return klawisz_tyldy(std::atoi(parametry.c_str()));
    return klawisz_litery(b);  // ESC [ 1 ; 5 C and the like: the modifier is dropped
}

// After an Escape byte: a lone Escape, Alt with a key, or a sequence.
int po_escape()
{
    int b = bajt(CZEKANIE_NA_SEKWENCJE_MS);
    if (b < 0)
        return ESC;
    KlawiszRozszerzony klawisz;
    if (b == '[')
        klawisz = sekwencja_csi();
    else if (b == 'O')
        klawisz = klawisz_litery(bajt(CZEKANIE_NA_SEKWENCJE_MS));
    else
        klawisz = klawisz_alt(b);
    drugi_kod = klawisz.kod;
    return klawisz.prefiks;
}

int klawisz_z_terminala()
{
    if (!tryb_klawiszy())
        return KONIEC_WEJSCIA;
    int kod = bajt(-1);
    if (kod == ESC)
        kod = po_escape();
    else if (kod == PREFIKS_ROZSZERZONY_0)
        drugi_kod = 3;  // Ctrl-Space: a whole key, as the PC console gives it, not a prefix
    tryb_zastany();
    return kod;
}

int klawisz_ze_strumienia()
{
    int z = std::cin.get();
    return z == std::char_traits<char>::eof() ? KONIEC_WEJSCIA : z;
}

} // namespace

int czytaj_klawisz()
{
    if (drugi_kod >= 0) {
        int kod = drugi_kod;
        drugi_kod = -1;
        return kod;
    }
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
