#include <new>
#include <string>

#include "arithmetic/czynniki.h"

#include "arithmetic/liczba.h"
#include "console/strumienie.h"
#include "console/wyjscie.h"
#include "control/wiersz_polecen.h"

int main(int argc, char **argv)
{
    przygotuj_strumienie();
    przy_braku_pamieci(zakoncz_bez_pamieci);
    std::set_new_handler(zakoncz_bez_pamieci);
    // Said from whichever thread factors first: one write of a whole line,
    // past the buffers, which belong to the main thread.
    przy_braku_flint([](const char *komunikat) {
        const std::string wiersz = std::string("ulamki: ") + komunikat + "\n";
        zapisz_caly(2, wiersz.data(), wiersz.size());
    });
    return uruchom(argc, argv);
}
