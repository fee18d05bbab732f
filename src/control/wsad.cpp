#include "control/wsad.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <streambuf>
#include <string_view>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif

#include "arithmetic/czynniki.h"
#include "console/kanal.h"
#include "console/wejscie.h"
#include "console/wyjscie.h"
#include "control/odczyt_liczb.h"
#include "control/zamiana_tekstu.h"

namespace {

// Input bytes gathered into one chunk, and chunks in flight per worker:
// enough to keep every worker busy while the oldest is written out, few
// enough to keep memory bounded.
constexpr std::size_t ROZMIAR_KAWALKA = 64 * 1024;
constexpr std::size_t KAWALKOW_NA_WATEK = 3;
// Seconds of work aimed at per chunk, and the lines of the first one, whose
// pace is not known yet: one, for a line may take a search's whole budget.
constexpr double CZAS_KAWALKA = 0.002;
constexpr std::size_t PIERWSZY_KAWALEK = 1;
// How long the writer lets what it holds wait for a line that may take
// long before it writes all of it out: what was said reaches the reader
// while the line runs, at the cost of one more write per long line.
constexpr std::chrono::milliseconds ODKLADANIE(100);

#ifndef _WIN32

constexpr int WEJSCIE = 0;

// Whether a read of the standard input would return at once.
bool gotowe_do_odczytu()
{
    pollfd p{WEJSCIE, POLLIN, 0};
    int n;
    while ((n = poll(&p, 1, 0)) < 0 && errno == EINTR) {
    }
    return n != 0;
}

// Appends what one read gives; false at the end of the input or after a
// failed read (kept as one thread keeps it).
bool doczytaj(std::string &bufor)
{
    const std::size_t bylo = bufor.size();
    bufor.resize(bylo + ROZMIAR_KAWALKA);
    ssize_t n;
    while ((n = read(WEJSCIE, bufor.data() + bylo, ROZMIAR_KAWALKA)) < 0 && errno == EINTR) {
    }
    bufor.resize(bylo + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n < 0)
        zapamietaj_blad_odczytu(errno);
    return n > 0;
}

// The bytes already read, then the rest of the standard input.
class ZNapisuIWejscia : public std::streambuf {
public:
    explicit ZNapisuIWejscia(std::string &poczatek) : bufor_(std::move(poczatek)) { pokaz(); }

    bool skonczone = false;  // the input ended

    // What was read past the line.
    std::string reszta() const { return std::string(gptr(), egptr()); }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        bufor_.clear();
        if (!doczytaj(bufor_)) {
            skonczone = true;
            return traits_type::eof();
        }
        pokaz();
        return traits_type::to_int_type(*gptr());
    }

private:
    void pokaz() { setg(bufor_.data(), bufor_.data(), bufor_.data() + bufor_.size()); }
    std::string bufor_;
};

// A line longer than a chunk, begun in `poczatek`: read on word by word as
// one thread reads a line, and given back as the same words (a word cut at
// the limit with one more character, so that it is cut again, and of a
// fourth and later word nothing, as one thread keeps nothing of them).
// `poczatek` comes back holding what was read past the line.
std::string skroc_wiersz(std::string &poczatek, std::size_t najdluzsze_slowo, bool &koniec)
{
    ZNapisuIWejscia zrodlo(poczatek);
    std::string wiersz;
    Slowo slowo;
    std::size_t slow = 0;
    Odczyt odczyt;
    while ((odczyt = czytaj_slowo(zrodlo, slowo, najdluzsze_slowo, false)) == Odczyt::SLOWO) {
        if (++slow > 3)
            continue;
        if (slow > 1)
            wiersz += ' ';
        wiersz += slowo.tekst;
        if (slowo.za_dlugie)
            wiersz += 'x';
    }
    koniec = odczyt == Odczyt::KONIEC_WEJSCIA;
    if (!koniec)
        wiersz += '\n';
    poczatek = zrodlo.reszta();
    return wiersz;
}

class Wsad;

// Where a chunk's conversion writes: into the chunk's own strings, and
// before a line that may take long, on to the batch (Kanal::wiersze_gotowe).
// `robotnik`: converted by a worker thread, not by the main thread between
// its reads and writes.
class KanalKawalka : public KanalDoNapisu {
public:
    KanalKawalka(Wsad &wsad, Kawalek &kawalek, bool robotnik)
        : KanalDoNapisu(kawalek.wynik), wsad_(wsad), kawalek_(kawalek), robotnik_(robotnik)
    {
    }
    void wiersze_gotowe(bool wypisal) override;

private:
    Wsad &wsad_;
    Kawalek &kawalek_;
    const bool robotnik_;
};

class Wsad {
public:
    // Every chunk is converted under `wspolne`, with progress on `postep`
    // (nullptr: none).
    Wsad(unsigned watki, bool dlugie, const Opcje &wspolne, Postep *postep)
        : wspolne_(wspolne), postep_(postep), watki_(watki), dlugie_(dlugie)
    {
        najwiecej_w_drodze_ = KAWALKOW_NA_WATEK * watki;
    }

    // The workers, once there is work enough for them (see wsad_w_watkach):
    // a few lines are done sooner than threads are started. With lines
    // that may take long, also one: the main thread is then free to write
    // out what is done while a line runs.
    void zacznij_watki()
    {
        if (!robotnicy_.empty() || (watki_ < 2 && !dlugie_))
            return;
        // The workers take no signal: the main thread's handlers put the
        // terminal back and write out what is held.
        sigset_t wszystkie, bylo;
        sigfillset(&wszystkie);
        pthread_sigmask(SIG_BLOCK, &wszystkie, &bylo);
        for (unsigned i = 0; i < watki_; ++i)
            robotnicy_.emplace_back([this] { pracuj(); });
        pthread_sigmask(SIG_SETMASK, &bylo, nullptr);
    }

    // Seconds a line took in the last chunk written; 0 before the first.
    double sekundy_na_wiersz() const { return sekundy_na_wiersz_; }

    ~Wsad()
    {
        {
            std::lock_guard<std::mutex> blokada(mutex_);
            koniec_ = true;
        }
        praca_.notify_all();
        for (std::thread &t : robotnicy_)
            t.join();
    }

    // Hands a chunk to the workers, first writing out the oldest ones while
    // too many are in flight; without workers converts it at once.
    void oddaj(std::unique_ptr<Kawalek> kawalek)
    {
        if (robotnicy_.empty()) {
            przetworz(*kawalek, false);
            w_drodze_.push_back(Wpis{std::move(kawalek), true});
            wypisz_najstarszy(true);
            return;
        }
        while (w_drodze_.size() >= najwiecej_w_drodze_)
            wypisz_najstarszy(true);
        std::unique_lock<std::mutex> blokada(mutex_);
        do_zrobienia_.push_back(kawalek.get());
        w_drodze_.push_back(Wpis{std::move(kawalek), false});
        blokada.unlock();
        praca_.notify_one();
    }

    // Writes out the chunks done, in order; with `czekaj` every one.
    void wypisz_gotowe(bool czekaj)
    {
        while (!w_drodze_.empty() && wypisz_najstarszy(czekaj)) {
        }
    }

    // An empty chunk, one written out before when there is one: its
    // strings keep their memory, so a long batch stops allocating.
    std::unique_ptr<Kawalek> nowy()
    {
        std::unique_ptr<Kawalek> k;
        if (wolne_.empty()) {
            k = std::make_unique<Kawalek>();
        } else {
            k = std::move(wolne_.back());
            wolne_.pop_back();
        }
        k->wejscie.clear();
        k->wynik.wyjscie.clear();
        k->wynik.zgloszenia.clear();
        k->wynik.miejsca.clear();
        k->wszystkie = true;
        k->tylko_w_limicie_cyfr = true;
        k->wypisal = false;
        k->zaczyna_odstepem = wspolne_.porownanie || !wspolne_.jeden_wiersz;
        k->przekazane.wyjscie.clear();
        k->przekazane.zgloszenia.clear();
        k->przekazane.miejsca.clear();
        k->przekazal_wynik = false;
        k->przekazane_wyjscie = 0;
        k->przekazane_miejsca = 0;
        k->pisal = false;
        return k;
    }

    // Lines for the next chunk: about CZAS_KAWALKA of work at the pace of
    // the last chunk written, so that slow lines (searches) spread over the
    // workers while fast ones go in large chunks.
    std::size_t wierszy_w_kawalku() const
    {
        if (sekundy_na_wiersz_ <= 0)
            return PIERWSZY_KAWALEK;
        const double wierszy = CZAS_KAWALKA / sekundy_na_wiersz_;
        return wierszy < 1 ? 1 : wierszy > ROZMIAR_KAWALKA ? ROZMIAR_KAWALKA : static_cast<std::size_t>(wierszy);
    }

    // The lines of `k` done so far, said through its channel (see
    // Kanal::wiersze_gotowe). The main thread, with no workers, converts
    // the earliest output not written, and writes them out at once; a
    // worker, with lines that may take long, hands them over to the writer.
    void gotowe_wiersze(KanalKawalka &kanal, Kawalek &k, bool robotnik, bool wypisal)
    {
        if (robotnik && !dlugie_)
            return;  // short lines: the chunk is soon written whole
        kanal.napis_wynikow();  // the channel's stream into the chunk's results
        const Ujscie &u = k.wynik;
        if (!robotnik) {
            wypisz(k, u, k.przekazane_wyjscie, k.przekazane_miejsca, wypisal);
        } else {
            // Appended to what the writer has not taken yet, with the
            // places counted from its beginning.
            std::lock_guard<std::mutex> blokada(mutex_);
            Ujscie &p = k.przekazane;
            const std::size_t od_zgloszen = k.przekazane_miejsca > 0 ? u.miejsca[k.przekazane_miejsca - 1].zgloszenia : 0;
            for (std::size_t i = k.przekazane_miejsca; i < u.miejsca.size(); ++i)
                p.miejsca.push_back({p.wyjscie.size() + u.miejsca[i].wyjscie - k.przekazane_wyjscie,
                                     p.zgloszenia.size() + u.miejsca[i].zgloszenia - od_zgloszen});
            p.wyjscie.append(u.wyjscie, k.przekazane_wyjscie);
            p.zgloszenia.append(u.zgloszenia, od_zgloszen);
            k.przekazal_wynik = wypisal;
            if (czeka_na_ == &k)
                gotowe_.notify_all();
        }
        k.przekazane_wyjscie = u.wyjscie.size();
        k.przekazane_miejsca = u.miejsca.size();
    }

    bool wszystkie = true;
    bool tylko_w_limicie_cyfr = true;
    bool cos_wypisane = false;

private:
    struct Wpis {
        std::unique_ptr<Kawalek> kawalek;
        bool gotowy;
    };

    void pracuj()
    {
        for (;;) {
            std::unique_lock<std::mutex> blokada(mutex_);
            praca_.wait(blokada, [this] { return koniec_ || !do_zrobienia_.empty(); });
            if (do_zrobienia_.empty()) {
                zwolnij_czynniki_watku();
                return;
            }
            Kawalek *k = do_zrobienia_.front();
            do_zrobienia_.pop_front();
            blokada.unlock();

            przetworz(*k, true);

            blokada.lock();
            for (Wpis &w : w_drodze_)
                if (w.kawalek.get() == k)
                    w.gotowy = true;
            blokada.unlock();
            gotowe_.notify_all();
        }
    }

    // One chunk converted as if results came before it (the writer leaves
    // out the blank line before the first when none did), into its own
    // strings: every thread's results and messages stay its chunk's.
    void przetworz(Kawalek &k, bool robotnik)
    {
        const auto start = std::chrono::steady_clock::now();
        {
            KanalKawalka kanal(*this, k, robotnik);
            ZamianaTekstu zamiana(wspolne_, kanal, postep_, true);
            zamiana.z_kawalka(k.wejscie);
            k.wszystkie = zamiana.wszystkie();
            k.tylko_w_limicie_cyfr = zamiana.tylko_w_limicie_cyfr();
            k.wypisal = zamiana.wypisal_po_poprzednich();
        }  // the channel's stream flushed into the chunk
        k.sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        k.wierszy = static_cast<std::size_t>(std::count(k.wejscie.begin(), k.wejscie.end(), '\n')) + 1;
    }

    // Whether `k`, still converted, has handed over lines not written out
    // (the lock held). Not while it is unknown whether its results begin
    // with a blank line to be left out.
    static bool do_wypisania(const Kawalek &k)
    {
        const Ujscie &p = k.przekazane;
        if (p.wyjscie.empty() && p.miejsca.empty())
            return false;
        return k.pisal || !k.zaczyna_odstepem || p.wyjscie.empty() || k.przekazal_wynik;
    }

    // The oldest chunk in flight written out; false when it is not done
    // and `czekaj` is false. While it is converted, the lines it hands over
    // are written out, and with lines that may take long all that is held
    // goes out once one has run a while.
    bool wypisz_najstarszy(bool czekaj)
    {
        std::unique_lock<std::mutex> blokada(mutex_);
        Wpis &najstarszy = w_drodze_.front();
        Kawalek &k = *najstarszy.kawalek;
        bool wypisane_w_calosci = !dlugie_;
        const auto jest_co = [&] { return najstarszy.gotowy || do_wypisania(k); };
        while (!najstarszy.gotowy) {
            if (do_wypisania(k)) {
                Ujscie czesc;
                std::swap(czesc, k.przekazane);
                const bool wypisal = k.przekazal_wynik;
                blokada.unlock();
                wypisz(k, czesc, 0, 0, wypisal);
                blokada.lock();
                wypisane_w_calosci = !dlugie_;
                continue;
            }
            if (!czekaj)
                return false;
            czeka_na_ = &k;
            if (wypisane_w_calosci) {
                gotowe_.wait(blokada, jest_co);
            } else if (!gotowe_.wait_for(blokada, ODKLADANIE, jest_co)) {
                blokada.unlock();
                oproznij_przed_czekaniem();
                blokada.lock();
                wypisane_w_calosci = true;
            }
            czeka_na_ = nullptr;
        }
        std::unique_ptr<Kawalek> kawalek = std::move(najstarszy.kawalek);
        w_drodze_.pop_front();
        blokada.unlock();

        // Its worker is done with it: what it handed over, then the rest.
        wypisz(k, k.przekazane, 0, 0, k.wypisal);
        wypisz(k, k.wynik, k.przekazane_wyjscie, k.przekazane_miejsca, k.wypisal);
        wszystkie = wszystkie && k.wszystkie;
        tylko_w_limicie_cyfr = tylko_w_limicie_cyfr && k.tylko_w_limicie_cyfr;
        cos_wypisane = cos_wypisane || k.wypisal;
        sekundy_na_wiersz_ = k.sekundy / static_cast<double>(k.wierszy);
        wolne_.push_back(std::move(kawalek));
        return true;
    }

    // The results of `u` from `od` and its messages from `od_miejsc`, which
    // belong to `k` (`wypisal`: a result among all of it so far), in the
    // order they were made, and through the same buffers, as one thread
    // would have written them; the blank line before the chunk's first
    // result left out when nothing came before. Messages that come before
    // standard output's buffer is next written out go together: their
    // order against the results shows only where a buffer is written.
    void wypisz(Kawalek &k, const Ujscie &u, std::size_t od, std::size_t od_miejsc, bool wypisal)
    {
        if (!k.pisal && od < u.wyjscie.size()) {
            k.pisal = true;
            if (k.zaczyna_odstepem && wypisal && !cos_wypisane)
                ++od;
        }
        std::size_t zgloszone = od_miejsc > 0 ? u.miejsca[od_miejsc - 1].zgloszenia : 0;  // of u.zgloszenia
        for (std::size_t i = od_miejsc; i < u.miejsca.size();) {
            // Message i, and those after it whose results still fit in the
            // buffer (the places only grow: if i's results do not fit, the
            // buffer is written out among them, and i goes alone).
            const std::size_t wolne = miejsce_w_wyjsciu();
            std::size_t j = i + 1;
            while (j < u.miejsca.size() && std::max(u.miejsca[j].wyjscie, od) - od <= wolne)
                ++j;
            const std::size_t do_miejsca = std::max(u.miejsca[j - 1].wyjscie, od);
            std::cout.write(u.wyjscie.data() + od, static_cast<std::streamsize>(do_miejsca - od));
            od = do_miejsca;
            zglos_wiersze(std::string_view(u.zgloszenia).substr(zgloszone, u.miejsca[j - 1].zgloszenia - zgloszone));
            zgloszone = u.miejsca[j - 1].zgloszenia;
            i = j;
        }
        std::cout.write(u.wyjscie.data() + od, static_cast<std::streamsize>(u.wyjscie.size() - od));
        if (wyjscie_na_terminal())
            std::cout.flush();
    }

    const Opcje wspolne_;
    Postep *const postep_;
    const unsigned watki_;
    const bool dlugie_;  // a line may take long
    std::vector<std::thread> robotnicy_;
    std::size_t najwiecej_w_drodze_ = 0;
    std::mutex mutex_;
    std::condition_variable praca_, gotowe_;
    std::deque<Kawalek *> do_zrobienia_;  // to be taken by a worker
    std::deque<Wpis> w_drodze_;           // every chunk not yet written out, in input order
    const Kawalek *czeka_na_ = nullptr;   // the chunk the writer waits for
    std::vector<std::unique_ptr<Kawalek>> wolne_;  // written out, for reuse
    double sekundy_na_wiersz_ = 0;                 // of the last chunk written; 0 before the first
    bool koniec_ = false;
};

void KanalKawalka::wiersze_gotowe(bool wypisal)
{
    wsad_.gotowe_wiersze(*this, kawalek_, robotnik_, wypisal);
}

#endif

} // namespace

bool wejscie_dla_watkow()
{
#ifdef _WIN32
    return false;
#else
    return isatty(WEJSCIE) == 0;
#endif
}

unsigned domyslne_watki()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, NAJWIECEJ_WATKOW);
}

#ifdef _WIN32
// Never called: wejscie_dla_watkow() keeps the Windows build on one thread.
bool wsad_w_watkach(unsigned, const Opcje &, Postep *, bool &, bool &)
{
    return true;
}
#else
namespace {

// Where the first `wierszy` whole lines from `od` end, or npos when there
// are fewer.
std::size_t po_wierszach(const std::string &tekst, std::size_t od, std::size_t wierszy)
{
    // Byte by byte: lines are short, and a search per line costs a call.
    for (std::size_t i = od; i < tekst.size() && wierszy > 0; ++i) {
        if (tekst[i] == '\n' && --wierszy == 0)
            return i + 1;
    }
    return wierszy == 0 ? od : std::string::npos;
}

// Threads are started once the first chunk has shown the pace of the
// lines, and then only while the input goes on or what is left of it would
// take a while.
bool warto_watkow(const Wsad &wsad, bool koniec, const std::string &bufor, std::size_t od)
{
    constexpr double NAJMNIEJ_SEKUND_DLA_WATKOW = 0.002;
    if (wsad.sekundy_na_wiersz() <= 0)
        return false;
    if (!koniec)
        return true;
    const auto wierszy = static_cast<double>(std::count(bufor.begin() + static_cast<std::ptrdiff_t>(od), bufor.end(), '\n'));
    return (wierszy + 1) * wsad.sekundy_na_wiersz() >= NAJMNIEJ_SEKUND_DLA_WATKOW;
}

} // namespace

bool wsad_w_watkach(unsigned watki, const Opcje &opcje, Postep *postep, bool &cos_wypisane,
                    bool &tylko_w_limicie_cyfr)
{
    Opcje wspolne = opcje;
    wspolne.granice.watki = 1;  // the batch's threads take one fraction each
    if (watki > 1) {
        // No progress lines of several workers at once.
        wspolne.granice.postep = nullptr;
        postep = nullptr;
    }
    // Only the program's own greedy (in 32 bits or exactly) is short for
    // every line.
    const bool dlugie = opcje.porownanie || opcje.wylicza() || opcje.metoda_zamiany().rodzaj != RodzajMetody::WLASNA;
    Wsad wsad(watki, dlugie, wspolne, postep);
    wsad.cos_wypisane = cos_wypisane;
    std::string bufor;       // read, not yet handed over from `poczatek` on
    std::size_t poczatek = 0;
    bool koniec = false;
    while (!koniec || poczatek < bufor.size()) {
        // Up to a chunk's size; without waiting for more while a whole line
        // is there, and before a wait everything so far written out.
        if (poczatek > 0) {
            bufor.erase(0, poczatek);
            poczatek = 0;
        }
        while (!koniec && bufor.size() < ROZMIAR_KAWALKA) {
            if (!gotowe_do_odczytu()) {
                if (bufor.find('\n') != std::string::npos)
                    break;
                wsad.wypisz_gotowe(true);
                oproznij_przed_czekaniem();
            }
            koniec = !doczytaj(bufor);
        }
        // Chunks of as many lines as keep a worker busy for a while, carved
        // from what was read.
        while (poczatek < bufor.size()) {
            std::size_t koniec_kawalka = po_wierszach(bufor, poczatek, wsad.wierszy_w_kawalku());
            if (koniec_kawalka == std::string::npos) {
                const std::size_t nowy = bufor.rfind('\n');
                if (koniec) {
                    koniec_kawalka = bufor.size();  // the last line may have no newline
                } else if (nowy != std::string::npos && nowy >= poczatek) {
                    koniec_kawalka = nowy + 1;
                } else if (bufor.size() - poczatek < ROZMIAR_KAWALKA) {
                    break;  // the beginning of a line: read on
                } else {
                    // A line longer than a chunk, as its words.
                    std::unique_ptr<Kawalek> kawalek = wsad.nowy();
                    std::string reszta = bufor.substr(poczatek);
                    kawalek->wejscie = skroc_wiersz(reszta, NAJDLUZSZE_SLOWO, koniec);
                    bufor = std::move(reszta);
                    poczatek = 0;
                    wsad.oddaj(std::move(kawalek));
                    continue;
                }
            }
            std::unique_ptr<Kawalek> kawalek = wsad.nowy();
            kawalek->wejscie.assign(bufor, poczatek, koniec_kawalka - poczatek);
            poczatek = koniec_kawalka;
            if (dlugie || warto_watkow(wsad, koniec, bufor, poczatek))
                wsad.zacznij_watki();
            wsad.oddaj(std::move(kawalek));
            wsad.wypisz_gotowe(false);
        }
    }
    wsad.wypisz_gotowe(true);
    cos_wypisane = wsad.cos_wypisane;
    tylko_w_limicie_cyfr = wsad.tylko_w_limicie_cyfr;
    return wsad.wszystkie;
}
#endif
