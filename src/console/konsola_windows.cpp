// Console services on Windows: the console's own key read and screen clear.
#include "console/konsola.h"

#include <conio.h>
#include <cstdlib>
#include <iostream>

namespace {

bool ze_strumienia = false;

} // namespace

int czytaj_klawisz()
{
    std::cout.flush();
    if (ze_strumienia) {
        int z = std::cin.get();
        return z == std::char_traits<char>::eof() ? KONIEC_WEJSCIA : z;
    }
    // With no console to read (input from a pipe) _getch gives -1 at once.
    int kod = _getch();
    return kod < 0 ? KONIEC_WEJSCIA : kod;
}

void czysc_ekran()
{
    if (!ze_strumienia) {
        std::cout.flush();
        std::system("cls");
    }
}

void klawisze_ze_strumienia()
{
    ze_strumienia = true;
}
