// Just enough of a job-control shell to stop a program and look at the
// terminal meanwhile: runs the program in a process group of its own in the
// foreground of this terminal; when it stops, takes the terminal back and
// prints "[zatrzymany]"; on SIGUSR1 gives the terminal back and resumes it.
// Ends with the program's exit status. Usage: powloka PROGRAM [ARG]...
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    signal(SIGTTOU, SIG_IGN);  // the shell sets the foreground group from anywhere
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, nullptr);

    pid_t dziecko = fork();
    if (dziecko == 0) {
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpid());
        signal(SIGTTOU, SIG_DFL);
        sigprocmask(SIG_UNBLOCK, &usr1, nullptr);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    setpgid(dziecko, dziecko);
    tcsetpgrp(STDIN_FILENO, dziecko);
    for (;;) {
        int status = 0;
        if (waitpid(dziecko, &status, WUNTRACED) < 0)
            return 1;
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        if (WIFSIGNALED(status))
            return 128 + WTERMSIG(status);
        tcsetpgrp(STDIN_FILENO, getpgrp());
        std::printf("[zatrzymany]\n");
        std::fflush(stdout);
        int sygnal = 0;
        sigwait(&usr1, &sygnal);
        tcsetpgrp(STDIN_FILENO, dziecko);
        kill(-dziecko, SIGCONT);
    }
}
