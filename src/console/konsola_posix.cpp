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
// The user's modes are taken once, while the program is in the foreground,
// and only they are ever put back: while the program is stopped or in the
// background the terminal belongs to the shell, whose line editor sets modes
// of its own.
#include "console/konsola.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "console/dekoder_klawiszy.h"
#include "console/wejscie.h"
#include "console/wyjscie.h"

namespace {

// How long the rest of an escape sequence may take to arrive. A lone Escape
// is told from the start of a sequence by nothing following it this soon.
constexpr int CZEKANIE_NA_SEKWENCJE_MS = 50;

enum class Zrodlo { NIEZNANE, TERMINAL, STRUMIEN };

Zrodlo zrodlo = Zrodlo::NIEZNANE;
int terminal = -1;

// Second code of an extended key, returned by the next read.
int drugi_kod = Klawisz::BRAK;
DekoderKlawiszy dekoder;

// The signal handlers read all of these.
termios zastany;                                 // the user's modes
termios surowy;                                  // key mode, made from them
termios edytora;                                 // the line editor's, once it has set them
volatile std::sig_atomic_t tryby_wziete = 0;
volatile std::sig_atomic_t w_trybie_klawiszy = 0;  // a key read or the line editor has the terminal
volatile std::sig_atomic_t w_edytorze = 0;         // ... and it is the line editor
volatile std::sig_atomic_t wznowienia = 0;         // SIGCONTs received
volatile std::sig_atomic_t do_pokazania = 0;       // resumed in the foreground while editing a line
volatile std::sig_atomic_t nowy_rozmiar = 0;       // the window was resized
const char *volatile oczekiwanie = nullptr;

bool na_pierwszym_planie()
{
    return tcgetpgrp(terminal) == getpgrp();
}

// The modes of what the program is doing now.
const termios &biezace_tryby()
{
    if (!w_trybie_klawiszy)
        return zastany;
    return w_edytorze ? edytora : surowy;
}

// ---------------------------------------------------------------------------
// Terminal modes.

// The flag is raised before the mode changes and lowered after it is put
// back, so a signal at any moment in between restores the terminal.
void tryb_klawiszy()
{
    w_trybie_klawiszy = 1;
    tcsetattr(terminal, TCSANOW, &surowy);  // TCSANOW: keys typed ahead stay pending
}

void tryb_zastany()
{
    tcsetattr(terminal, TCSANOW, &zastany);
    w_trybie_klawiszy = 0;
}

// Stops, as any program reading its terminal in the background does, until
// the shell brings the program to the foreground; false (errno EIO) when the
// signal does not stop it: then no shell will ever give it the terminal.
bool czekaj_na_plan()
{
    while (!na_pierwszym_planie()) {
        std::sig_atomic_t przed = wznowienia;
        kill(0, SIGTTIN);
        if (wznowienia == przed) {  // not stopped: no shell will ever give us the terminal
            errno = EIO;
            return false;
        }
    }
    return true;
}

// Takes the user's modes, the first time only. Started in the background
// (with &), the program first stops, as any program reading its terminal
// does there, until the shell brings it to the foreground.
bool wez_tryby()
{
    if (tryby_wziete)
        return true;
    if (!czekaj_na_plan())
        return false;
    if (tcgetattr(terminal, &zastany) != 0)
        return false;
    surowy = zastany;
    // Non-canonical and no echo. ISIG stays on: Ctrl-C and Ctrl-Z work as in
    // any terminal program.
    surowy.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    surowy.c_cc[VMIN] = 1;
    surowy.c_cc[VTIME] = 0;
    tryby_wziete = 1;
    return true;
}

void pisz_bez_bufora(const char *tekst)
{
    std::size_t dlugosc = std::strlen(tekst);
    while (dlugosc > 0) {
        ssize_t n = write(STDOUT_FILENO, tekst, dlugosc);
        if (n <= 0)
            return;
        tekst += n;
        dlugosc -= static_cast<std::size_t>(n);
    }
}

// ---------------------------------------------------------------------------
// Signals.

void przy_sygnale_konczacym(int sygnal)
{
    if (w_trybie_klawiszy)
        tryb_zastany();
    oproznij_przy_sygnale();
    std::signal(sygnal, SIG_DFL);
    raise(sygnal);  // delivered when the handler returns, with the default action
}

// Ctrl-Z: stop with the user's modes in place. Resuming is przy_wznowieniu's.
void przy_zatrzymaniu(int)
{
    int zachowany_errno = errno;
    if (w_trybie_klawiszy)
        tcsetattr(terminal, TCSANOW, &zastany);
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    std::sig_atomic_t przed = wznowienia;
    raise(SIGTSTP);  // stops here until SIGCONT
    // In an orphaned process group the kernel discards the stop, and no
    // SIGCONT will put key mode back: do it here.
    if (wznowienia == przed && w_trybie_klawiszy)
        tcsetattr(terminal, TCSANOW, &biezace_tryby());
    struct sigaction akcja {};
    akcja.sa_handler = przy_zatrzymaniu;
    akcja.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &akcja, nullptr);
    errno = zachowany_errno;
}

// Resumed. In the foreground the terminal is ours again: put back the modes
// of what the program is doing, never keeping what the shell set meanwhile,
// and show again what it waits for, since the screen now ends with the
// shell's lines (the line editor shows its prompt and line itself, outside
// the handler). In the background nothing is touched; the next read stops
// the program again until fg.
void przy_wznowieniu(int)
{
    int zachowany_errno = errno;
    wznowienia = wznowienia + 1;
    if (na_pierwszym_planie()) {
        if (tryby_wziete)
            tcsetattr(terminal, TCSANOW, &biezace_tryby());
        const char *tekst = oczekiwanie;
        if (w_edytorze)
            do_pokazania = 1;
        else if (tekst != nullptr && isatty(STDOUT_FILENO))
            pisz_bez_bufora(tekst);
    }
    errno = zachowany_errno;
}

void przy_zmianie_rozmiaru(int)
{
    nowy_rozmiar = 1;
}

void zainstaluj_obsluge_sygnalow()
{
    obsluz_sygnaly_konczace();
    struct sigaction akcja {};
    akcja.sa_flags = SA_RESTART;
    akcja.sa_handler = przy_zatrzymaniu;
    sigaction(SIGTSTP, &akcja, nullptr);
    akcja.sa_handler = przy_wznowieniu;
    sigaction(SIGCONT, &akcja, nullptr);
    akcja.sa_handler = przy_zmianie_rozmiaru;
    sigaction(SIGWINCH, &akcja, nullptr);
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
}

// ---------------------------------------------------------------------------
// Reading keys.

constexpr int CISZA = -2;  // nothing came within the wait

// One byte, waiting at most `ms` milliseconds (or for ever when negative);
// CISZA on timeout, KONIEC_WEJSCIA at the end of input or after a failure.
int bajt(int ms)
{
    for (;;) {
        if (ms >= 0) {
            pollfd p{terminal, POLLIN, 0};
            int gotowe = poll(&p, 1, ms);
            if (gotowe < 0 && errno == EINTR)
                continue;
            if (gotowe == 0)
                return CISZA;
        }
        unsigned char b = 0;
        ssize_t n = read(terminal, &b, 1);
        if (n == 1)
            return b;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            zapamietaj_blad_odczytu(errno);
        return KONIEC_WEJSCIA;
    }
}

// Bytes go to the decoder until they make a whole key; the rest of a
// sequence is waited for only briefly.
Klawisz klawisz_z_bajtow()
{
    Klawisz klawisz{KONIEC_WEJSCIA};
    for (;;) {
        int b = bajt(dekoder.w_trakcie() ? CZEKANIE_NA_SEKWENCJE_MS : -1);
        if (b >= 0) {
            if (dekoder.bajt(static_cast<unsigned char>(b), klawisz))
                return klawisz;
        } else if (dekoder.cisza(klawisz) || b == KONIEC_WEJSCIA) {
            return klawisz;
        }
    }
}

int klawisz_z_terminala()
{
    if (!wez_tryby()) {
        zapamietaj_blad_odczytu(errno);
        return KONIEC_WEJSCIA;
    }
    tryb_klawiszy();
    Klawisz klawisz = klawisz_z_bajtow();
    tryb_zastany();
    drugi_kod = klawisz.drugi_kod;
    return klawisz.kod;
}

int klawisz_ze_strumienia()
{
    int z = std::cin.rdbuf()->sbumpc();
    return z == std::char_traits<char>::eof() ? KONIEC_WEJSCIA : z;
}

} // namespace

// Terminals that take no escape sequences, as line-editing libraries know them.
bool terminal_zna_sekwencje()
{
    const char *nazwa = std::getenv("TERM");
    if (nazwa == nullptr)
        return false;
    for (std::string_view prosty : {"", "dumb", "cons25", "emacs"})
        if (prosty == nazwa)
            return false;
    return true;
}

int czytaj_klawisz()
{
    if (drugi_kod != Klawisz::BRAK) {
        int kod = drugi_kod;
        drugi_kod = Klawisz::BRAK;
        return kod;
    }
    oproznij_przed_czekaniem();
    wybierz_zrodlo();
    return zrodlo == Zrodlo::TERMINAL ? klawisz_z_terminala() : klawisz_ze_strumienia();
}

bool ekran_czyszczony()
{
    wybierz_zrodlo();
    return zrodlo == Zrodlo::TERMINAL && isatty(STDOUT_FILENO) && terminal_zna_sekwencje();
}

bool czysc_ekran()
{
    if (!ekran_czyszczony())
        return false;
    std::cout << "\033[H\033[2J" << std::flush;
    return true;
}

void czekam_na(const char *tekst)
{
    oczekiwanie = tekst;
}

int szerokosc_okna()
{
    // Whether the output is a terminal never changes; its width may, so it
    // is asked each time.
    static const bool terminal_na_wyjsciu = isatty(STDOUT_FILENO) != 0;
    winsize rozmiar{};
    if (!terminal_na_wyjsciu || ioctl(STDOUT_FILENO, TIOCGWINSZ, &rozmiar) != 0)
        return 0;
    return rozmiar.ws_col;
}

void przywroc_terminal()
{
    if (w_trybie_klawiszy)
        tryb_zastany();
}

void klawisze_ze_strumienia()
{
    zrodlo = Zrodlo::STRUMIEN;
}

void obsluz_sygnaly_konczace()
{
    static bool zainstalowane = false;
    if (zainstalowane)
        return;
    zainstalowane = true;
    struct sigaction akcja {};
    akcja.sa_handler = przy_sygnale_konczacym;
    for (int sygnal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction dawna {};
        sigaction(sygnal, nullptr, &dawna);
        if (dawna.sa_handler != SIG_IGN)  // keep what nohup and the like ignore
            sigaction(sygnal, &akcja, nullptr);
    }
}

bool przed_edytorem()
{
    wybierz_zrodlo();
    if (zrodlo != Zrodlo::TERMINAL)
        return true;
    if (!wez_tryby())
        return false;
    edytora = zastany;
    w_edytorze = 1;
    w_trybie_klawiszy = 1;
    return true;
}

void tryby_edytora_ustawione()
{
    if (zrodlo == Zrodlo::TERMINAL)
        tcgetattr(terminal, &edytora);
}

void po_edytorze()
{
    w_trybie_klawiszy = 0;
    w_edytorze = 0;
}

bool na_pierwszym_planie_teraz()
{
    return zrodlo != Zrodlo::TERMINAL || na_pierwszym_planie();
}

bool czekaj_na_pierwszy_plan()
{
    return zrodlo != Zrodlo::TERMINAL || czekaj_na_plan();
}

bool do_pokazania_po_wznowieniu()
{
    bool tak = do_pokazania != 0;
    do_pokazania = 0;
    return tak;
}

bool okno_zmienione()
{
    bool tak = nowy_rozmiar != 0;
    nowy_rozmiar = 0;
    return tak;
}
