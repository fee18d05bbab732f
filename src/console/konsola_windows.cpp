// Console services on Windows: the console's own key read and screen clear.
#include "console/konsola.h"
#include "console/wyjscie.h"

#include <conio.h>
#include <cstdlib>
#include <io.h>
#include <iostream>
#include <windows.h>

namespace {

bool ze_strumienia = false;

} // namespace

int czytaj_klawisz()
{
    oproznij_przed_czekaniem();
    if (ze_strumienia) {
        int z = std::cin.rdbuf()->sbumpc();
        return z == std::char_traits<char>::eof() ? KONIEC_WEJSCIA : z;
    }
    // With no console to read (input from a pipe) _getch gives -1 at once.
    int kod = _getch();
    return kod < 0 ? KONIEC_WEJSCIA : kod;
}

bool ekran_czyszczony()
{
    return !ze_strumienia;
}

bool czysc_ekran()
{
    if (ze_strumienia)
        return false;
    std::cout.flush();
    std::system("cls");
    return true;
}

// The console has no job control: nothing is ever shown again.
void czekam_na(const char *)
{
}

int szerokosc_okna()
{
    CONSOLE_SCREEN_BUFFER_INFO okno;
    if (!_isatty(1) || !GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &okno))
        return 0;
    return okno.srWindow.Right - okno.srWindow.Left + 1;
}

// _getch changes no mode of the console.
void przywroc_terminal()
{
}

// Ctrl-C ends a console program at once; nothing of the console's is changed.
void obsluz_sygnaly_konczace()
{
}

void klawisze_ze_strumienia()
{
    ze_strumienia = true;
}
