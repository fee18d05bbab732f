#include "console/postep.h"

#include <csignal>
#include <algorithm>
#include <chrono>
#include <string>

#include "console/wyjscie.h"

namespace {

constexpr int BLEDY = 2;

// A progress line is shown only after this long: most searches end sooner.
constexpr double POSTEP_PO_SEKUNDACH = 1.0;
// The width of the line on the screen for a signal handler, whichever
// thread drew it.
volatile std::sig_atomic_t postep_na_ekranie = 0;

} // namespace

void Postep::zacznij()
{
    poczatek_ = std::chrono::steady_clock::now();
}

void Postep::pokaz(std::string_view tekst)
{
    const double sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - poczatek_).count();
    if (sekundy < POSTEP_PO_SEKUNDACH)
        return;
    std::string wiersz = "\rulamki: " + std::string(tekst) + ", " + std::to_string(static_cast<long>(sekundy)) + " s ";
    if (wiersz.size() < szerokosc_)
        wiersz.append(szerokosc_ - wiersz.size(), ' ');
    // Counted before it is written: a signal in between clears a line that
    // may not be there yet, never leaves one that is.
    postep_na_ekranie = static_cast<std::sig_atomic_t>(wiersz.size());
    zapisz_caly(BLEDY, wiersz.data(), wiersz.size());
    szerokosc_ = wiersz.size();
}

void Postep::skoncz()
{
    if (szerokosc_ == 0)
        return;
    std::string puste(szerokosc_ + 2, ' ');
    puste.front() = '\r';
    puste.back() = '\r';
    zapisz_caly(BLEDY, puste.data(), puste.size());
    szerokosc_ = 0;
    postep_na_ekranie = 0;
}

void zetrzyj_postep_przed_koncem()
{
    const auto szerokosc = static_cast<std::size_t>(postep_na_ekranie);
    if (szerokosc == 0)
        return;
    // Spaces, which any terminal takes, two more than the line: the
    // terminal echoes ^C after it before the handler runs.
    static const char SPACJE[] = "\r                                                                ";
    zapisz_caly(BLEDY, SPACJE, 1);
    for (std::size_t zostalo = szerokosc + 2; zostalo > 0;) {
        const std::size_t ile = std::min(zostalo, sizeof SPACJE - 2);
        zapisz_caly(BLEDY, SPACJE + 1, ile);
        zostalo -= ile;
    }
    zapisz_caly(BLEDY, SPACJE, 1);
    postep_na_ekranie = 0;
}
