// Lines typed at a terminal, through GNU readline: editing inside the line,
// cursor keys, each prompt's earlier lines of this run on Up and Down, and no
// limit on the length (the kernel's own line editing keeps 4095 characters
// and drops the rest without a word).
//
// Readline runs in its callback form, so that the waiting is the program's
// own: the program's signal handlers stay in charge (readline's are off),
// and after a resume in the foreground or a resized window the line is
// shown again here, outside any handler.
#include "console/edytor_wiersza.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <unistd.h>
#include <vector>

#include <readline/history.h>
#include <readline/readline.h>

#include "console/konsola.h"
#include "console/wejscie.h"
#include "console/wyjscie.h"

namespace {

constexpr int WEJSCIE = 0;
constexpr int WYJSCIE = 1;

// Lines typed so far, by the prompt that asked for them.
std::map<const char *, std::vector<std::string>> historie;

std::string *odebrany = nullptr;
bool gotowe = false;
bool koniec_wejscia = false;

// Readline's handler for a finished line. Removed at once: otherwise readline
// would start the next line with this prompt as soon as the handler returns.
void po_wierszu(char *wiersz)
{
    rl_callback_handler_remove();
    gotowe = true;
    if (wiersz == nullptr) {
        koniec_wejscia = true;
        return;
    }
    odebrany->assign(wiersz);
    std::free(wiersz);
}

// One byte of the terminal, as readline asks for it: a failed read is kept
// for the program's report and ends the input.
int bajt_terminala(FILE *)
{
    for (;;) {
        unsigned char b = 0;
        ssize_t n = read(WEJSCIE, &b, 1);
        if (n == 1)
            return b;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            zapamietaj_blad_odczytu(errno);
        return EOF;
    }
}

char *bez_dopelnien(const char *, int)
{
    return nullptr;
}

char **zadne_dopelnienia(const char *, int, int)
{
    rl_attempted_completion_over = 1;
    return nullptr;
}

void przygotuj_readline()
{
    static bool gotowy = false;
    if (gotowy)
        return;
    gotowy = true;
    rl_readline_name = "ulamki";
    rl_catch_signals = 0;
    rl_catch_sigwinch = 0;
    rl_getc_function = bajt_terminala;
    rl_instream = stdin;
    // The prompt and the echo go to the terminal even when the results go
    // to a file.
    rl_outstream = isatty(WYJSCIE) ? stdout : std::fopen("/dev/tty", "w");
    if (rl_outstream == nullptr)
        rl_outstream = stderr;
    // Nothing to complete in a number: not Tab, nor the file names that
    // M-? and M-* would otherwise list and insert.
    rl_inhibit_completion = 1;
    rl_completion_entry_function = bez_dopelnien;
    rl_attempted_completion_function = zadne_dopelnienia;
    using_history();
    if (!terminal_zna_sekwencje()) {
        rl_variable_bind("enable-bracketed-paste", "off");
        rl_variable_bind("enable-meta-key", "off");
    }
}

void historia_promptu(const char *prompt)
{
    clear_history();
    for (const std::string &wiersz : historie[prompt])
        add_history(wiersz.c_str());
}

// Shows the prompt and the line again after a resume in the foreground, and
// tells readline of a new window width.
void po_sygnalach()
{
    if (do_pokazania_po_wznowieniu()) {
        rl_on_new_line();
        rl_forced_update_display();
    }
    if (okno_zmienione())
        rl_resize_terminal();
}

// Waits for readline's line, feeding it one byte at a time. Ctrl-Z, the
// resume and a resize are held from the check of the foreground until ppoll
// lets them in, so that none falls between the check and the wait. A stop
// there with bg after it left the program waiting in the background until a
// key typed for the shell woke it: its read inside readline stopped the
// program, and fg resumed it in that read, with the prompt not shown again.
void czekaj_na_wiersz()
{
    sigset_t wstrzymane, zwykle;
    sigemptyset(&wstrzymane);
    sigaddset(&wstrzymane, SIGTSTP);
    sigaddset(&wstrzymane, SIGCONT);
    sigaddset(&wstrzymane, SIGWINCH);
    while (!gotowe) {
        sigprocmask(SIG_BLOCK, &wstrzymane, &zwykle);
        if (!na_pierwszym_planie_teraz()) {
            // Waiting in the background would let the shell believe the
            // program runs, and fg would then not resume it: stop as a read
            // would, with the resume let in, since it is what ends the stop.
            sigprocmask(SIG_SETMASK, &zwykle, nullptr);
            if (!czekaj_na_pierwszy_plan()) {
                zapamietaj_blad_odczytu(errno);
                return;
            }
            continue;
        }
        po_sygnalach();
        pollfd p{WEJSCIE, POLLIN, 0};
        int n = ppoll(&p, 1, nullptr, &zwykle);
        int numer = errno;
        sigprocmask(SIG_SETMASK, &zwykle, nullptr);
        if (n < 0 && numer != EINTR) {
            zapamietaj_blad_odczytu(numer);
            return;
        }
        if (n > 0)
            rl_callback_read_char();
    }
}

} // namespace

bool czytaj_wiersz_edytorem(const char *prompt, std::string &wiersz)
{
    oproznij_przed_czekaniem();
    przygotuj_readline();
    if (!przed_edytorem()) {
        zapamietaj_blad_odczytu(errno);
        return false;
    }
    historia_promptu(prompt);
    odebrany = &wiersz;
    gotowe = false;
    koniec_wejscia = false;
    // A stop between readline's change of modes and their record would
    // resume the editor in the user's modes: both happen with it held off.
    sigset_t zatrzymanie, zwykle;
    sigemptyset(&zatrzymanie);
    sigaddset(&zatrzymanie, SIGTSTP);
    sigaddset(&zatrzymanie, SIGCONT);
    sigprocmask(SIG_BLOCK, &zatrzymanie, &zwykle);
    rl_callback_handler_install(prompt != nullptr && isatty(WYJSCIE) ? prompt : "", po_wierszu);
    tryby_edytora_ustawione();
    sigprocmask(SIG_SETMASK, &zwykle, nullptr);
    czekaj_na_wiersz();
    if (!gotowe)
        rl_callback_handler_remove();
    po_edytorze();
    if (!gotowe || koniec_wejscia)
        return false;
    if (!wiersz.empty())
        historie[prompt].push_back(wiersz);
    return true;
}
