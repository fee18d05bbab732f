#include "console/strumienie.h"
#include "control/wiersz_polecen.h"

int main(int argc, char **argv)
{
    przygotuj_strumienie();
    return uruchom(argc, argv);
}
