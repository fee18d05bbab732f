// Runs the built program as a child process with no controlling terminal,
// its standard input read from a string, and collects what it prints.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct Przebieg {
    std::string wyjscie;
    std::string bledy;          // standard error
    int kod_wyjscia = -1;       // exit status, or -1 when it did not exit normally
    bool zawieszony = false;    // killed after the deadline
};

// Where the child's standard output and input go, besides the usual pipe and file.
enum class Deskryptory {
    ZWYKLE,
    WYJSCIE_PELNE,              // standard output on /dev/full
    WYJSCIE_ZAMKNIETE,          // standard output closed
    RURA_BEZ_CZYTELNIKA,        // a pipe nobody reads, with SIGPIPE ignored
    WEJSCIE_ZAMKNIETE,          // standard input closed
    BLEDY_NA_WYJSCIE,           // standard error into standard output's pipe
};

// A signal for the child once its standard output and standard error hold
// these texts (both empty: at once); numer 0 for none.
struct SygnalPo {
    int numer = 0;
    std::string w_wyjsciu;
    std::string w_bledach;
};

inline Przebieg uruchom_bez_terminala(const char *program, const std::string &wejscie,
                                      const std::vector<std::string> &argumenty = {},
                                      Deskryptory deskryptory = Deskryptory::ZWYKLE, int limit_sekund = 10,
                                      SygnalPo sygnal = {})
{
    // The input goes through a file, so a program that stops reading early
    // cannot block the test on a full pipe.
    char sciezka[] = "/tmp/ulamki-wejscie-XXXXXX";
    int plik = mkstemp(sciezka);
    if (plik < 0 || write(plik, wejscie.data(), wejscie.size()) != static_cast<ssize_t>(wejscie.size()))
        std::abort();
    lseek(plik, 0, SEEK_SET);
    unlink(sciezka);

    int rura[2], rura_bledow[2];
    if (pipe(rura) != 0 || pipe(rura_bledow) != 0)
        std::abort();
    pid_t dziecko = fork();
    if (dziecko == 0) {
        setsid();  // no controlling terminal: keys come from the standard input
        dup2(plik, STDIN_FILENO);
        dup2(rura[1], STDOUT_FILENO);
        dup2(rura_bledow[1], STDERR_FILENO);
        if (deskryptory == Deskryptory::WYJSCIE_PELNE)
            dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
        if (deskryptory == Deskryptory::WYJSCIE_ZAMKNIETE)
            close(STDOUT_FILENO);
        if (deskryptory == Deskryptory::RURA_BEZ_CZYTELNIKA) {
            signal(SIGPIPE, SIG_IGN);
            close(rura[0]);
        }
        if (deskryptory == Deskryptory::WEJSCIE_ZAMKNIETE)
            close(STDIN_FILENO);
        if (deskryptory == Deskryptory::BLEDY_NA_WYJSCIE)
            dup2(rura[1], STDERR_FILENO);
        std::vector<char *> argv{const_cast<char *>(program)};
        for (const std::string &a : argumenty)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(plik);
    close(rura[1]);
    close(rura_bledow[1]);
    if (deskryptory == Deskryptory::RURA_BEZ_CZYTELNIKA) {
        close(rura[0]);
        rura[0] = -1;
    }

    Przebieg wynik;
    auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(limit_sekund);
    char bufor[4096];
    std::string *cele[2] = {&wynik.wyjscie, &wynik.bledy};
    int otwarte = rura[0] >= 0 ? 2 : 1;
    pollfd p[2] = {{rura_bledow[0], POLLIN, 0}, {rura[0], POLLIN, 0}};
    std::string *do_czego[2] = {cele[1], cele[0]};
    while (otwarte > 0) {
        auto zostalo = std::chrono::duration_cast<std::chrono::milliseconds>(
            koniec - std::chrono::steady_clock::now()).count();
        if (zostalo <= 0 || poll(p, 2, static_cast<int>(zostalo)) == 0 || wynik.wyjscie.size() > (1u << 24)) {
            wynik.zawieszony = true;
            kill(dziecko, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (p[i].fd < 0 || p[i].revents == 0)
                continue;
            ssize_t n = read(p[i].fd, bufor, sizeof bufor);
            if (n <= 0) {
                close(p[i].fd);
                p[i].fd = -1;
                --otwarte;
            } else {
                do_czego[i]->append(bufor, static_cast<std::size_t>(n));
            }
        }
        if (sygnal.numer != 0 && wynik.wyjscie.find(sygnal.w_wyjsciu) != std::string::npos &&
            wynik.bledy.find(sygnal.w_bledach) != std::string::npos) {
            kill(dziecko, sygnal.numer);
            sygnal.numer = 0;
        }
    }
    for (pollfd &q : p)
        if (q.fd >= 0)
            close(q.fd);
    int status = 0;
    waitpid(dziecko, &status, 0);
    if (WIFEXITED(status))
        wynik.kod_wyjscia = WEXITSTATUS(status);
    return wynik;
}
