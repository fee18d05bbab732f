#include "arithmetic/czynniki.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>

#ifdef ULAMKI_FLINT
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_factor.h>
#include <flint/ulong_extras.h>
#ifndef ULAMKI_FLINT_STATYCZNA
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#define ULAMKI_PROCES_POTOMNY
#endif
#endif

namespace {

std::atomic<bool> flint_wylaczona{false};

void (*zglos_brak_flint)(const char *) = nullptr;
std::atomic<bool> brak_zgloszony{false};

#ifdef ULAMKI_FLINT

// FLINT's functions the factoring calls. On Linux FLINT (with NTL, MPFR
// and gf2x behind it) is loaded on the first factoring, not when the
// program starts: loading it costs more than the rest of the start
// together, and most runs never factor. Numbers cross into it as arrays of
// limbs, never as GMP's own values: the program's GMP is linked in, FLINT
// has the shared one.
struct Flint {
    decltype(&::n_factor) n_factor = nullptr;
    decltype(&::flint_cleanup) cleanup = nullptr;
    decltype(&::fmpz_clear) fmpz_clear = nullptr;
    decltype(&::fmpz_size) fmpz_size = nullptr;
    decltype(&::fmpz_set_ui_array) fmpz_set_ui_array = nullptr;
    decltype(&::fmpz_get_ui_array) fmpz_get_ui_array = nullptr;
    decltype(&::fmpz_factor_ecm) ecm = nullptr;
    decltype(&::fmpz_factor_pollard_brent) pollard_brent = nullptr;
    decltype(&::fmpz_factor_init) factor_init = nullptr;
    decltype(&::fmpz_factor_clear) factor_clear = nullptr;
    decltype(&::fmpz_factor) factor = nullptr;
    decltype(&::flint_randclear) randclear = nullptr;
};

std::atomic<bool> flint_wczytana{false};

#ifdef ULAMKI_FLINT_STATYCZNA
Flint wczytaj_flint()
{
    Flint f;
    f.n_factor = &::n_factor;
    f.cleanup = &::flint_cleanup;
    f.fmpz_clear = &::fmpz_clear;
    f.fmpz_size = &::fmpz_size;
    f.fmpz_set_ui_array = &::fmpz_set_ui_array;
    f.fmpz_get_ui_array = &::fmpz_get_ui_array;
    f.ecm = &::fmpz_factor_ecm;
    f.pollard_brent = &::fmpz_factor_pollard_brent;
    f.factor_init = &::fmpz_factor_init;
    f.factor_clear = &::fmpz_factor_clear;
    f.factor = &::fmpz_factor;
    f.randclear = &::flint_randclear;
    return f;
}
#else
template <typename F> bool wez(void *biblioteka, const char *nazwa, F &funkcja)
{
    funkcja = reinterpret_cast<F>(dlsym(biblioteka, nazwa));
    return funkcja != nullptr;
}

Flint wczytaj_flint()
{
    Flint f;
    void *b = dlopen(ULAMKI_FLINT_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (b == nullptr)
        return Flint{};
    const bool wszystkie = wez(b, "n_factor", f.n_factor) && wez(b, "flint_cleanup", f.cleanup) &&
                           wez(b, "fmpz_clear", f.fmpz_clear) && wez(b, "fmpz_size", f.fmpz_size) &&
                           wez(b, "fmpz_set_ui_array", f.fmpz_set_ui_array) &&
                           wez(b, "fmpz_get_ui_array", f.fmpz_get_ui_array) && wez(b, "fmpz_factor_ecm", f.ecm) &&
                           wez(b, "fmpz_factor_pollard_brent", f.pollard_brent) &&
                           wez(b, "fmpz_factor_init", f.factor_init) && wez(b, "fmpz_factor_clear", f.factor_clear) &&
                           wez(b, "fmpz_factor", f.factor) && wez(b, "flint_randclear", f.randclear);
    return wszystkie ? f : Flint{};
}
#endif

// FLINT's functions, loaded on the first call; nullptr where it cannot be.
const Flint *wczytana_flint()
{
    static const Flint f = [] {
        Flint wynik = wczytaj_flint();
        if (wynik.n_factor != nullptr)
            flint_wczytana.store(true);
        return wynik;
    }();
    return f.n_factor != nullptr ? &f : nullptr;
}

// Whether this thread has asked FLINT for anything: only such a thread
// frees FLINT's caches at its end (in the Windows build a thread that
// never used it crashed in flint_cleanup now and then).
thread_local bool flint_w_watku = false;

const Flint *flint()
{
    if (flint_wylaczona.load(std::memory_order_relaxed))
        return nullptr;
    const Flint *f = wczytana_flint();
    flint_w_watku = flint_w_watku || f != nullptr;
    return f;
}

// An fmpz of FLINT's, cleared by it.
class Fmpz {
public:
    explicit Fmpz(const Flint &f) : f_(f) {}
    Fmpz(const Fmpz &) = delete;
    Fmpz &operator=(const Fmpz &) = delete;
    ~Fmpz() { f_.fmpz_clear(&z_); }
    fmpz *z() { return &z_; }

    void ustaw(const Liczba &n)
    {
        const mpz_srcptr z = n.backend().data();
        f_.fmpz_set_ui_array(&z_, mpz_limbs_read(z), static_cast<slong>(mpz_size(z)));
    }
    void pobierz(Liczba &n) { z_fmpz(f_, &z_, n); }

    static void z_fmpz(const Flint &f, const fmpz *z, Liczba &n)
    {
        const auto rozmiar = static_cast<slong>(f.fmpz_size(z));
        mpz_ptr wynik = n.backend().data();
        mp_limb_t *konczyny = mpz_limbs_write(wynik, std::max<slong>(rozmiar, 1));
        f.fmpz_get_ui_array(konczyny, std::max<slong>(rozmiar, 1), z);
        mpz_limbs_finish(wynik, rozmiar);
    }

private:
    const Flint &f_;
    fmpz z_ = 0;
};

// FLINT's random state, which Pollard-Brent's starting points come from.
class Los {
public:
    explicit Los(const Flint &f) : f_(f) { flint_randinit(stan_); }
    Los(const Los &) = delete;
    Los &operator=(const Los &) = delete;
    ~Los() { f_.randclear(stan_); }
    flint_rand_s *stan() { return stan_; }

private:
    const Flint &f_;
    flint_rand_t stan_;
};

#endif

void zglos_brak_flint_raz()
{
    if (zglos_brak_flint != nullptr && !brak_zgloszony.exchange(true))
        zglos_brak_flint("brak biblioteki FLINT: liczby ponad 64 bity rozklada wolniejsza metoda rho Pollarda");
}

void dodaj(std::vector<Czynnik> &czynniki, const Liczba &p, unsigned wykladnik)
{
    for (Czynnik &c : czynniki)
        if (c.p == p) {
            c.wykladnik += wykladnik;
            return;
        }
    czynniki.push_back({p, wykladnik});
}

void uporzadkuj(std::vector<Czynnik> &czynniki)
{
    std::sort(czynniki.begin(), czynniki.end(), [](const Czynnik &x, const Czynnik &y) { return x.p < y.p; });
}

// Small primes are divided out first; what is left has no factor below this.
constexpr unsigned GRANICA_PROBNYCH = 1000;

// Miller-Rabin with the first twelve primes as bases: no composite below
// 318665857834031151167461 (= 399165290221 * 798330580441, which passes
// them all) does. From there on GMP's Baillie-PSW test has the last word
// (no composite is known to pass it); a build without GMP keeps the twelve
// bases.
constexpr unsigned PODSTAWY[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
#ifdef ULAMKI_GMP
const Liczba GRANICA_PODSTAW("318665857834031151167461");
#endif

// x^d mod n by squaring and multiplying, asking `przerwanie` now and then:
// for a number of many thousand digits one power takes seconds.
bool potega_modulo(Liczba &x, const Liczba &d, const Liczba &n, Przerwanie *przerwanie)
{
    constexpr unsigned CO_ILE_BITOW = 64;
    const Liczba podstawa = x;
    x = 1;
    for (auto bit = static_cast<std::ptrdiff_t>(msb(d)); bit >= 0; --bit) {
        x = x * x % n;
        if (bit_test(d, static_cast<unsigned>(bit)))
            x = x * podstawa % n;
        if (bit % CO_ILE_BITOW == 0 && przerwanie != nullptr && przerwanie->przerwac())
            return false;
    }
    return true;
}

// Whether n is prime; `przerwanie` may end it, and then `przerwany` is set.
bool pierwsza(const Liczba &n, Przerwanie *przerwanie, bool &przerwany)
{
    przerwany = false;
    for (unsigned p : PODSTAWY) {
        if (n == p)
            return true;
        if (n % p == 0)
            return false;
    }
    Liczba d = n - 1;
    unsigned s = 0;
    while (!bit_test(d, 0)) {
        d >>= 1;
        ++s;
    }
    const Liczba n_1 = n - 1;
    for (unsigned p : PODSTAWY) {
        Liczba x = p;
        if (!potega_modulo(x, d, n, przerwanie)) {
            przerwany = true;
            return false;
        }
        if (x == 1 || x == n_1)
            continue;
        bool zlozona = true;
        for (unsigned i = 1; i < s && zlozona; ++i) {
            x = x * x % n;
            zlozona = x != n_1;
        }
        if (zlozona)
            return false;
    }
#ifdef ULAMKI_GMP
    // Almost surely prime by now; Baillie-PSW costs about three more bases.
    if (n >= GRANICA_PODSTAW)
        return mpz_probab_prime_p(n.backend().data(), 24) != 0;
#endif
    return true;
}

// A proper factor of the composite n (no factor below GRANICA_PROBNYCH), by
// Brent's form of Pollard's rho, the gcds taken a batch of steps at a time;
// 0 when `przerwanie` ended it. The search may take as long as the square
// root of n's second largest prime, so it asks after every batch.
Liczba dzielnik_rho(const Liczba &n, Przerwanie *przerwanie)
{
    constexpr unsigned PACZKA = 64;
    const auto przerwac = [przerwanie] { return przerwanie != nullptr && przerwanie->przerwac(); };
    for (unsigned c = 1;; ++c) {
        Liczba y = 2, x, ys, q = 1, g = 1;
        for (unsigned long r = 1; g == 1; r *= 2) {
            x = y;
            for (unsigned long i = 0; i < r; ++i) {
                y = (y * y + c) % n;
                if (i % PACZKA == PACZKA - 1 && przerwac())
                    return 0;
            }
            for (unsigned long k = 0; k < r && g == 1; k += PACZKA) {
                if (przerwac())
                    return 0;
                ys = y;
                for (unsigned long i = 0; i < PACZKA && i < r - k; ++i) {
                    y = (y * y + c) % n;
                    q = q * (x > y ? x - y : y - x) % n;
                }
                g = gcd(q, n);
            }
        }
        if (g == n) {
            // The batch overshot: step one at a time from its start.
            do {
                ys = (ys * ys + c) % n;
                g = gcd(x > ys ? x - ys : ys - x, n);
            } while (g == 1);
        }
        if (g != n)
            return g;
    }
}

// The primes past the trial division that the last factorings found, the
// latest first, shared by the threads: b in a search divides a product of
// the fraction's denominator and the terms taken, so its large primes are
// mostly the denominator's, found once and then divided out at once.
constexpr std::size_t ZNANYCH_PIERWSZYCH = 32;
std::mutex znane_mutex;
std::vector<Liczba> znane_pierwsze;

void zapamietaj(const Liczba &p)
{
    if (p < GRANICA_PROBNYCH)
        return;
    const std::lock_guard<std::mutex> zamek(znane_mutex);
    auto jest = std::find(znane_pierwsze.begin(), znane_pierwsze.end(), p);
    if (jest == znane_pierwsze.end()) {
        if (znane_pierwsze.size() < ZNANYCH_PIERWSZYCH)
            znane_pierwsze.emplace_back();
        jest = znane_pierwsze.end() - 1;
        *jest = p;
    }
    std::rotate(znane_pierwsze.begin(), jest, jest + 1);
}

// Divides the known primes out of n, into `czynniki` (each exponent times
// `krotnosc`).
void podziel_przez_znane(Liczba &n, std::vector<Czynnik> &czynniki, unsigned krotnosc)
{
    std::vector<Liczba> znane;
    {
        const std::lock_guard<std::mutex> zamek(znane_mutex);
        znane = znane_pierwsze;
    }
    for (const Liczba &p : znane) {
        unsigned e = 0;
        while (n % p == 0) {
            podziel_bez_reszty(n, p);
            ++e;
        }
        if (e > 0)
            dodaj(czynniki, p, e * krotnosc);
    }
}

#ifdef ULAMKI_GMP
// n = r^e with e > 1 as large as may be: r and e; false when n is no power.
bool potega_doskonala(const Liczba &n, Liczba &r, unsigned &e)
{
    if (mpz_perfect_power_p(n.backend().data()) == 0)
        return false;
    for (e = static_cast<unsigned>(msb(n)); e >= 2; --e)
        if (mpz_root(r.backend().data(), n.backend().data(), e) != 0)
            return true;
    return false;
}
#endif

#ifdef ULAMKI_FLINT

// FLINT's own steps, each short: numbers past this many bits are left to
// the steps that ask the budget often (another process, or the rho).
constexpr unsigned NAJWIECEJ_BITOW_W_WATKU = 512;
// Pollard-Brent first, for a factor of a few digits: this many iterations
// (about a millisecond at 200 bits).
constexpr mp_limb_t ITERACJE_POLLARDA = 1 << 13;
// Then elliptic curves with these bounds, one curve a call (1 to 4 ms at
// 65 to 130 bits; a factor of 15 digits takes about 14 curves).
constexpr mp_limb_t B1_KRZYWEJ = 2000;
// The second stage goes this many times past the first's bound.
constexpr mp_limb_t B2_RAZY_B1 = 10;
// Before the other process: more curves for a number of two limbs, where
// each is cheap and the sieve's start is not (a 65-bit product of two
// 10-digit primes: 1.5 ms by curves, 70 by the sieve's process).
constexpr unsigned BITY_TANICH_KRZYWYCH = 96;
constexpr unsigned KRZYWYCH_TANICH = 16;
constexpr unsigned KRZYWYCH_W_WATKU = 4;

// A proper factor of the composite n by FLINT's short steps, the budget
// asked between them; 0 if they found none (`przerwany`: the budget ended
// them). `krzywych` curves at most.
Liczba dzielnik_flint(const Flint &f, const Liczba &n, unsigned krzywych, mp_limb_t b1, Przerwanie *przerwanie,
                      bool &przerwany)
{
    przerwany = false;
    Fmpz n_f(f), dzielnik(f);
    n_f.ustaw(n);
    Liczba wynik;
    Los los(f);
    if (f.pollard_brent(dzielnik.z(), los.stan(), n_f.z(), 1, ITERACJE_POLLARDA) != 0) {
        dzielnik.pobierz(wynik);
        if (wynik > 1 && wynik < n)
            return wynik;
    }
    for (unsigned i = 0; i < krzywych; ++i) {
        if (przerwanie != nullptr && przerwanie->przerwac_teraz(0)) {
            przerwany = true;
            return 0;
        }
        if (f.ecm(dzielnik.z(), 1, b1, B2_RAZY_B1 * b1, los.stan(), n_f.z()) == 0)
            continue;
        dzielnik.pobierz(wynik);
        if (wynik > 1 && wynik < n)
            return wynik;
    }
    return 0;
}

#endif

#ifdef ULAMKI_PROCES_POTOMNY

// What is left after the short steps goes to FLINT's whole factoring (its
// quadratic sieve among it, milliseconds where the curves take seconds),
// in a process of its own: the sieve cannot be stopped, and keeps its
// relations in a file of the current folder, so the process works in a
// folder made for it and is ended when the budget runs out. Its factors
// come back through a pipe as limbs: for each, the exponent, the number of
// limbs, the limbs.
enum class Potomny { ROZLOZONA, PRZERWANY, NIE_MOZNA };

void wyslij_czynniki(const Flint &f, int rura, const Liczba &n)
{
    Fmpz n_f(f);
    n_f.ustaw(n);
    fmpz_factor_struct rozklad;
    f.factor_init(&rozklad);
    f.factor(&rozklad, n_f.z());
    std::vector<mp_limb_t> dane;
    for (slong i = 0; i < rozklad.num; ++i) {
        const auto rozmiar = static_cast<slong>(f.fmpz_size(rozklad.p + i));
        dane.push_back(rozklad.exp[i]);
        dane.push_back(static_cast<mp_limb_t>(rozmiar));
        dane.resize(dane.size() + static_cast<std::size_t>(rozmiar));
        f.fmpz_get_ui_array(dane.data() + dane.size() - rozmiar, rozmiar, rozklad.p + i);
    }
    const char *bajty = reinterpret_cast<const char *>(dane.data());
    std::size_t zostalo = dane.size() * sizeof(mp_limb_t);
    while (zostalo > 0) {
        const ssize_t w = write(rura, bajty, zostalo);
        if (w <= 0)
            _exit(1);
        bajty += w;
        zostalo -= static_cast<std::size_t>(w);
    }
    _exit(0);
}

void usun_folder(const std::string &folder)
{
    if (DIR *d = opendir(folder.c_str())) {
        while (const dirent *e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                unlinkat(dirfd(d), e->d_name, 0);
        closedir(d);
    }
    rmdir(folder.c_str());
}

// The process's own folder, for its signal handler.
char folder_potomka[4096];

// Ended by the budget, by the program's end (whatever ends it) or by the
// terminal's interrupt: the folder and the sieve's file go with it. Only
// system calls, as a signal may come in the middle of anything.
extern "C" void sprzatnij_i_zakoncz(int)
{
    const int d = open(folder_potomka, O_RDONLY | O_DIRECTORY);
    if (d >= 0) {
        alignas(dirent64) char bufor[4096];
        for (int przejscie = 0; przejscie < 2; ++przejscie) {  // again, past what unlinking moved
            lseek(d, 0, SEEK_SET);
            for (ssize_t ile; (ile = getdents64(d, bufor, sizeof bufor)) > 0;)
                for (ssize_t i = 0; i < ile;) {
                    const auto *e = reinterpret_cast<const dirent64 *>(bufor + i);
                    if (e->d_type != DT_DIR)
                        unlinkat(d, e->d_name, 0);
                    i += e->d_reclen;
                }
        }
        close(d);
    }
    rmdir(folder_potomka);
    _exit(1);
}

void przygotuj_potomka(const std::string &folder)
{
    if (folder.size() >= sizeof folder_potomka)
        _exit(1);
    std::memcpy(folder_potomka, folder.c_str(), folder.size() + 1);
    // Not the program's handlers, which would write out its buffers a
    // second time: its own.
    struct sigaction akcja {};
    akcja.sa_handler = sprzatnij_i_zakoncz;
    for (int sygnal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction dawna {};
        if (sigaction(sygnal, nullptr, &dawna) == 0 && dawna.sa_handler != SIG_IGN)
            sigaction(sygnal, &akcja, nullptr);
    }
    sigaction(SIGTERM, &akcja, nullptr);
    for (int sygnal : {SIGTSTP, SIGCONT, SIGWINCH})
        signal(sygnal, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1)
        sprzatnij_i_zakoncz(0);  // the program ended before that
}

bool czytaj_czynniki(const std::string &dane, std::vector<Czynnik> &wynik)
{
    if (dane.size() % sizeof(mp_limb_t) != 0)
        return false;
    std::vector<mp_limb_t> konczyny(dane.size() / sizeof(mp_limb_t));
    std::memcpy(konczyny.data(), dane.data(), dane.size());
    for (std::size_t i = 0; i + 2 <= konczyny.size();) {
        const mp_limb_t wykladnik = konczyny[i], rozmiar = konczyny[i + 1];
        i += 2;
        if (rozmiar == 0 || rozmiar > konczyny.size() - i || wykladnik == 0)
            return false;
        Czynnik c;
        mpz_ptr p = c.p.backend().data();
        std::copy_n(konczyny.data() + i, rozmiar, mpz_limbs_write(p, static_cast<mp_size_t>(rozmiar)));
        mpz_limbs_finish(p, static_cast<mp_size_t>(rozmiar));
        c.wykladnik = static_cast<unsigned>(wykladnik);
        wynik.push_back(std::move(c));
        i += rozmiar;
    }
    return !wynik.empty();
}

Potomny rozloz_w_procesie(const Flint &f, const Liczba &n, std::vector<Czynnik> &wynik, Przerwanie *przerwanie)
{
    const char *tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/ulamki-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr)
        return Potomny::NIE_MOZNA;
    int rura[2];
    if (pipe2(rura, O_CLOEXEC) != 0) {
        usun_folder(folder);
        return Potomny::NIE_MOZNA;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(rura[0]);
        przygotuj_potomka(folder);
        if (chdir(folder.c_str()) != 0)
            _exit(1);
        wyslij_czynniki(f, rura[1], n);
    }
    close(rura[1]);
    if (pid < 0) {
        close(rura[0]);
        usun_folder(folder);
        return Potomny::NIE_MOZNA;
    }
    // Until the process ends: another thread's process may hold the pipe
    // open too, so its end is not the pipe's. Its time is this budget's.
    constexpr int CO_ILE_MS = 10;
    std::string dane;
    char bufor[4096];
    int status = 0;
    bool przerwany = false, koniec = false;
    auto ostatnio = std::chrono::steady_clock::now();
    while (!koniec) {
        pollfd p{rura[0], POLLIN, 0};
        if (poll(&p, 1, CO_ILE_MS) > 0 && (p.revents & POLLIN) != 0) {
            const ssize_t r = read(rura[0], bufor, sizeof bufor);
            if (r > 0)
                dane.append(bufor, static_cast<std::size_t>(r));
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            koniec = true;
            // What it wrote before it ended.
            fcntl(rura[0], F_SETFL, O_NONBLOCK);
            for (ssize_t r; (r = read(rura[0], bufor, sizeof bufor)) > 0;)
                dane.append(bufor, static_cast<std::size_t>(r));
            break;
        }
        const auto teraz = std::chrono::steady_clock::now();
        const double sekundy = std::chrono::duration<double>(teraz - ostatnio).count();
        ostatnio = teraz;
        if (przerwanie != nullptr && przerwanie->przerwac_teraz(sekundy)) {
            kill(pid, SIGTERM);
            waitpid(pid, &status, 0);
            przerwany = true;
            break;
        }
    }
    close(rura[0]);
    usun_folder(folder);
    if (przerwany)
        return Potomny::PRZERWANY;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !czytaj_czynniki(dane, wynik))
        return Potomny::NIE_MOZNA;
    return Potomny::ROZLOZONA;
}

#endif

bool rozloz_reszte(Liczba n, std::vector<Czynnik> &czynniki, Przerwanie *przerwanie, unsigned krotnosc);

// n's factors as one of them, d, and n / d.
bool rozloz_przez(const Liczba &n, const Liczba &d, std::vector<Czynnik> &czynniki, Przerwanie *przerwanie,
                  unsigned krotnosc)
{
    Liczba reszta = n;
    podziel_bez_reszty(reszta, d);
    return rozloz_reszte(d, czynniki, przerwanie, krotnosc) && rozloz_reszte(reszta, czynniki, przerwanie, krotnosc);
}

// n's prime factors, each exponent times `krotnosc`, into `czynniki`; n has
// no prime below GRANICA_PROBNYCH.
bool rozloz_reszte(Liczba n, std::vector<Czynnik> &czynniki, Przerwanie *przerwanie, unsigned krotnosc)
{
    podziel_przez_znane(n, czynniki, krotnosc);
    if (n == 1)
        return true;
#ifdef ULAMKI_FLINT
    const Flint *f = flint();
    std::uint64_t n_64 = 0;
    if (f != nullptr && do_64_bitow(n, n_64)) {
        n_factor_t rozklad;
        n_factor_init(&rozklad);
        f->n_factor(&rozklad, n_64, 1);
        for (int i = 0; i < rozklad.num; ++i) {
            dodaj(czynniki, Liczba(rozklad.p[i]), static_cast<unsigned>(rozklad.exp[i]) * krotnosc);
            zapamietaj(Liczba(rozklad.p[i]));
        }
        return true;
    }
#endif
    bool przerwany = false;
    const bool jest_pierwsza = pierwsza(n, przerwanie, przerwany);
    if (przerwany)
        return false;
    if (jest_pierwsza) {
        dodaj(czynniki, n, krotnosc);
        zapamietaj(n);
        return true;
    }
#ifdef ULAMKI_GMP
    Liczba pierwiastek;
    unsigned wykladnik = 0;
    if (potega_doskonala(n, pierwiastek, wykladnik))
        return rozloz_reszte(pierwiastek, czynniki, przerwanie, krotnosc * wykladnik);
#endif
#ifdef ULAMKI_FLINT
    if (f != nullptr && msb(n) < NAJWIECEJ_BITOW_W_WATKU) {
        const unsigned krzywych = msb(n) < BITY_TANICH_KRZYWYCH ? KRZYWYCH_TANICH : KRZYWYCH_W_WATKU;
        const Liczba d = dzielnik_flint(*f, n, krzywych, B1_KRZYWEJ, przerwanie, przerwany);
        if (przerwany)
            return false;
        if (d != 0)
            return rozloz_przez(n, d, czynniki, przerwanie, krotnosc);
    }
#ifdef ULAMKI_PROCES_POTOMNY
    if (f != nullptr) {
        std::vector<Czynnik> z_procesu;
        switch (rozloz_w_procesie(*f, n, z_procesu, przerwanie)) {
        case Potomny::PRZERWANY:
            return false;
        case Potomny::ROZLOZONA: {
            // Each checked here: its product must be n, and each factor
            // goes through the same test as any other.
            Liczba iloczyn = 1;
            for (const Czynnik &c : z_procesu)
                for (unsigned e = 0; e < c.wykladnik; ++e)
                    iloczyn *= c.p;
            if (iloczyn != n)
                break;
            for (const Czynnik &c : z_procesu)
                if (!rozloz_reszte(c.p, czynniki, przerwanie, krotnosc * c.wykladnik))
                    return false;
            return true;
        }
        case Potomny::NIE_MOZNA:
            break;
        }
    }
#else
    if (f != nullptr && msb(n) < NAJWIECEJ_BITOW_W_WATKU) {
        // No process to end: curves of growing bounds, one at a time, each
        // a few milliseconds to a few tenths of a second. Each stage's
        // bound is the usual one for factors of 15, 20, 25 and 30 digits,
        // its curves about three times the usual count, as FLINT's second
        // stage goes only to ten times the bound (a 20-digit factor: some
        // 300 curves of B1 = 11000, 8 s).
        struct Etap {
            mp_limb_t b1;
            unsigned krzywych;
        };
        constexpr Etap ETAPY[] = {{2000, 75}, {11000, 300}, {50000, 900}, {250000, 2000}};
        for (std::size_t i = 0;; i = std::min(i + 1, std::size(ETAPY) - 1)) {
            const Liczba d = dzielnik_flint(*f, n, ETAPY[i].krzywych, ETAPY[i].b1, przerwanie, przerwany);
            if (przerwany)
                return false;
            if (d != 0)
                return rozloz_przez(n, d, czynniki, przerwanie, krotnosc);
        }
    }
#endif
    if (f == nullptr && msb(n) >= 64)
        zglos_brak_flint_raz();
#else
    if (msb(n) >= 64)
        zglos_brak_flint_raz();
#endif
    const Liczba d = dzielnik_rho(n, przerwanie);
    if (d == 0)
        return false;
    return rozloz_przez(n, d, czynniki, przerwanie, krotnosc);
}

} // namespace

bool rozloz_na_czynniki(const Liczba &n, std::vector<Czynnik> &czynniki, Przerwanie *przerwanie)
{
    czynniki.clear();
    Liczba reszta = n;
    for (unsigned p = 2; p < GRANICA_PROBNYCH && reszta != 1; p += (p == 2 ? 1 : 2)) {
        if (reszta % p != 0)
            continue;
        Czynnik c{Liczba(p), 0};
        while (reszta % p == 0) {
            reszta /= p;
            ++c.wykladnik;
        }
        czynniki.push_back(std::move(c));
    }
    const bool caly = rozloz_reszte(std::move(reszta), czynniki, przerwanie, 1);
    uporzadkuj(czynniki);
    return caly;
}

void rozloz_na_czynniki_64(std::uint64_t n, std::vector<Czynnik64> &czynniki)
{
    // Numbers this small by trial division (at most 128 divisions), as fast
    // as FLINT at this size: a run that factors only such numbers (reverse
    // greedy on an ordinary fraction) does not load FLINT, which costs more
    // than the rest of its start.
    constexpr std::uint64_t GRANICA_MALYCH = std::uint64_t{1} << 16;
    if (n < GRANICA_MALYCH) {
        czynniki.clear();
        for (std::uint64_t p = 2; p * p <= n; p += (p == 2 ? 1 : 2)) {
            if (n % p != 0)
                continue;
            czynniki.push_back({p, 0});
            for (; n % p == 0; n /= p)
                ++czynniki.back().wykladnik;
        }
        if (n > 1)
            czynniki.push_back({n, 1});
        return;
    }
#ifdef ULAMKI_FLINT
    if (const Flint *f = flint()) {
        czynniki.clear();
        n_factor_t rozklad;
        n_factor_init(&rozklad);
        f->n_factor(&rozklad, n, 1);
        for (int i = 0; i < rozklad.num; ++i)
            czynniki.push_back({rozklad.p[i], static_cast<unsigned>(rozklad.exp[i])});
        std::sort(czynniki.begin(), czynniki.end(), [](const Czynnik64 &x, const Czynnik64 &y) { return x.p < y.p; });
        return;
    }
#endif
    thread_local std::vector<Czynnik> duze;
    rozloz_na_czynniki(Liczba(n), duze);
    czynniki.clear();
    for (const Czynnik &c : duze)
        czynniki.push_back({c.p.convert_to<std::uint64_t>(), c.wykladnik});
}

void zwolnij_czynniki_watku()
{
#ifdef ULAMKI_FLINT
    if (flint_wczytana.load() && flint_w_watku)
        wczytana_flint()->cleanup();
    flint_w_watku = false;
#endif
}

void zapomnij_czynniki()
{
    const std::lock_guard<std::mutex> zamek(znane_mutex);
    znane_pierwsze.clear();
}

void przy_braku_flint(void (*zglos)(const char *komunikat))
{
    zglos_brak_flint = zglos;
}

const char *biblioteka_czynnikow()
{
#ifdef ULAMKI_FLINT
    if (flint() != nullptr)
        return "FLINT";
#endif
    return "rho";
}

void bez_flint(bool wylaczona)
{
    flint_wylaczona.store(wylaczona);
    brak_zgloszony.store(false);
    zapomnij_czynniki();
}
