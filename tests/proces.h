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

struct Przebieg {
    std::string wyjscie;
    int kod_wyjscia = -1;       // exit status, or -1 when it did not exit normally
    bool zawieszony = false;    // killed after the deadline
};

inline Przebieg uruchom_bez_terminala(const char *program, const std::string &wejscie,
                                      int limit_sekund = 10)
{
    // The input goes through a file, so a program that stops reading early
    // cannot block the test on a full pipe.
    char sciezka[] = "/tmp/ulamki-wejscie-XXXXXX";
    int plik = mkstemp(sciezka);
    if (plik < 0 || write(plik, wejscie.data(), wejscie.size()) != static_cast<ssize_t>(wejscie.size()))
        std::abort();
    lseek(plik, 0, SEEK_SET);
    unlink(sciezka);

    int rura[2];
    if (pipe(rura) != 0)
        std::abort();
    pid_t dziecko = fork();
    if (dziecko == 0) {
        setsid();  // no controlling terminal: keys come from the standard input
        dup2(plik, STDIN_FILENO);
        dup2(rura[1], STDOUT_FILENO);
        close(rura[0]);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(plik);
    close(rura[1]);

    Przebieg wynik;
    auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(limit_sekund);
    char bufor[4096];
    for (;;) {
        auto zostalo = std::chrono::duration_cast<std::chrono::milliseconds>(
            koniec - std::chrono::steady_clock::now()).count();
        pollfd p{rura[0], POLLIN, 0};
        if (zostalo <= 0 || poll(&p, 1, static_cast<int>(zostalo)) == 0 || wynik.wyjscie.size() > (1u << 20)) {
            wynik.zawieszony = true;
            kill(dziecko, SIGKILL);
            break;
        }
        ssize_t n = read(rura[0], bufor, sizeof bufor);
        if (n <= 0)
            break;
        wynik.wyjscie.append(bufor, static_cast<std::size_t>(n));
    }
    close(rura[0]);
    int status = 0;
    waitpid(dziecko, &status, 0);
    if (WIFEXITED(status))
        wynik.kod_wyjscia = WEXITSTATUS(status);
    return wynik;
}
