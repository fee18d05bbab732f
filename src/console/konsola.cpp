// Console services shared by every platform.
#include "console/konsola.h"

int czytaj_caly_klawisz()
{
    int kod = czytaj_klawisz();
    if (kod == PREFIKS_ROZSZERZONY_0 || kod == PREFIKS_ROZSZERZONY_224) {
        if (czytaj_klawisz() == KONIEC_WEJSCIA)
            return KONIEC_WEJSCIA;
    }
    return kod;
}
