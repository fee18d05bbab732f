#include <new>

#include "arithmetic/liczba.h"
#include "console/strumienie.h"
#include "console/wyjscie.h"
#include "control/wiersz_polecen.h"

int main(int argc, char **argv)
{
    przygotuj_strumienie();
    przy_braku_pamieci(zakoncz_bez_pamieci);
    std::set_new_handler(zakoncz_bez_pamieci);
    return uruchom(argc, argv);
}
