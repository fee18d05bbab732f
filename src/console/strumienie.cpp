#include "console/strumienie.h"

#include <cerrno>

#ifndef _WIN32
#include <fcntl.h>
#endif

#include "console/konsola.h"
#include "console/wejscie.h"
#include "console/wyjscie.h"

namespace {

constexpr int WEJSCIE = 0;
constexpr int WYJSCIE = 1;
constexpr int BLEDY = 2;

// A standard descriptor that is closed gets /dev/null opened the other way
// round: it keeps its number from whatever the program opens next, and a
// read or write on it still fails as on a closed one (EBADF).
void zajmij_zamkniete_deskryptory()
{
#ifndef _WIN32
    for (int fd : {WEJSCIE, WYJSCIE, BLEDY}) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", fd == WEJSCIE ? O_WRONLY : O_RDONLY);
    }
#endif
}

} // namespace

void przygotuj_strumienie()
{
    zajmij_zamkniete_deskryptory();
    przygotuj_wejscie();
    przygotuj_wyjscie();
    obsluz_sygnaly_konczace();
}
