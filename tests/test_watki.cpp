// A batch on several threads writes what one thread writes, byte for byte:
// both streams and the exit status, over inputs that span many chunks,
// lines longer than a chunk, an output that cannot be written, and both
// streams into one pipe.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "console/kanal.h"
#include "control/opcje.h"
#include "control/zamiana_tekstu.h"
#include "proces.h"

namespace {

// Lines of every kind one after another, repeated past several chunks:
// fractions, refusals, a range error, empty lines, three words, control
// bytes, leading zeros, both forms of a pair.
std::string mieszane(int razy)
{
    const char *const wiersze[] = {
        "3/4",  "",       "  5 6  ", "1/1",  "2/x",     "5/121", "a b c", "\x01/2", "0003/0004",
        "\t7/8\t", "-1/2", "6/8",    "1 2 3", "99/100", "1/0",   "2/3",   "",
    };
    std::string wejscie;
    for (int i = 0; i < razy; ++i)
        for (const char *w : wiersze)
            (wejscie += w) += '\n';
    return wejscie;
}

// Lines longer than a chunk: spaces before a fraction, a word of 70,000
// digits, a first word cut at the limit in a line of four words, and a
// last long word with no newline after it.
std::string dlugie()
{
    return "3/4\n" + std::string(100000, ' ') + "5/6\n" + std::string(70000, '1') + "/3\n" +
           std::string(30000, '7') + " 1 2 3\n" + std::string(20000, '0') + "1/2\n" + "1/3\n" +
           std::string(200000, '9');
}

// Every fraction up to a denominator; with `bledny_co` > 0 a refused line
// after every that many, so that results longer than a buffer come between
// two messages.
std::string ulamki_do(int najwiekszy_mianownik, int bledny_co = 0)
{
    std::string wejscie;
    int wierszy = 0;
    for (int m = 2; m <= najwiekszy_mianownik; ++m)
        for (int l = 1; l < m; ++l) {
            wejscie += std::to_string(l) + "/" + std::to_string(m) + "\n";
            if (bledny_co > 0 && ++wierszy % bledny_co == 0)
                wejscie += "1/1\n";
        }
    return wejscie;
}

struct Przypadek {
    const char *nazwa;
    std::vector<std::string> argumenty;
    std::string wejscie;
    Deskryptory deskryptory = Deskryptory::ZWYKLE;
};

void PrintTo(const Przypadek &p, std::ostream *os)
{
    *os << p.nazwa;
}

class Watki : public testing::TestWithParam<Przypadek> {};

TEST_P(Watki, JakJedenWatek)
{
    const Przypadek &p = GetParam();
    std::vector<std::string> argumenty = p.argumenty;
    argumenty.insert(argumenty.begin(), "-j1");
    const Przebieg jeden = uruchom_bez_terminala(ULAMKI_PROGRAM, p.wejscie, argumenty, p.deskryptory, 60);
    ASSERT_FALSE(jeden.zawieszony);
    for (const char *watki : {"-j2", "-j3"}) {
        argumenty.front() = watki;
        const Przebieg wiele = uruchom_bez_terminala(ULAMKI_PROGRAM, p.wejscie, argumenty, p.deskryptory, 60);
        ASSERT_FALSE(wiele.zawieszony) << watki;
        EXPECT_TRUE(wiele.wyjscie == jeden.wyjscie) << watki << ": the output differs";
        EXPECT_EQ(wiele.bledy, jeden.bledy) << watki;
        EXPECT_EQ(wiele.kod_wyjscia, jeden.kod_wyjscia) << watki;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wsad, Watki,
    testing::Values(Przypadek{"JedenWiersz", {"-1", "-"}, mieszane(4000)},
                    Przypadek{"TrzyWierszeIArgumenty", {"3/4", "-", "5/6"}, mieszane(1500)},
                    Przypadek{"SamArgumentPoWejsciu", {"-", "5/6"}, "\n\n1/1\n"},
                    Przypadek{"Dokladnie", {"-e", "-1", "-"}, mieszane(1500)},
                    Przypadek{"DlugieWiersze", {"-"}, dlugie()},
                    Przypadek{"DlugieWierszeDokladnie", {"-e", "-1", "-"}, dlugie()},
                    Przypadek{"BezKoncaWiersza", {"-1", "-"}, mieszane(3000) + "4/5"},
                    Przypadek{"Najkrotsze", {"-1", "-m", "shortest", "-"}, ulamki_do(22)},
                    Przypadek{"Porownanie", {"--compare", "-"}, "5/121\n1/1\n4/17\n"},
                    Przypadek{"Liczenie", {"--count", "3", "-"}, ulamki_do(20) + "x\n"},
                    Przypadek{"PusteWejscie", {"-1", "-"}, ""},
                    Przypadek{"PelneWyjscie", {"-1", "-"}, mieszane(4000), Deskryptory::WYJSCIE_PELNE},
                    Przypadek{"PelneWyjscieTrzyWiersze", {"-"}, mieszane(2000), Deskryptory::WYJSCIE_PELNE},
                    Przypadek{"PelneWyjscieDokladnie", {"-e", "-1", "-"}, ulamki_do(120, 3), Deskryptory::WYJSCIE_PELNE},
                    // Both streams into one pipe: where each buffer is written
                    // out shows in how their lines interleave.
                    Przypadek{"JednaRura", {"-1", "-"}, mieszane(4000), Deskryptory::BLEDY_NA_WYJSCIE},
                    Przypadek{"JednaRuraDokladnie", {"-e", "-1", "-"}, ulamki_do(120, 3), Deskryptory::BLEDY_NA_WYJSCIE},
                    Przypadek{"JednaRuraDlugieWyniki", {"-e", "-"}, ulamki_do(120, 2500), Deskryptory::BLEDY_NA_WYJSCIE}),
    [](const testing::TestParamInfo<Przypadek> &info) { return std::string(info.param.nazwa); });

} // namespace

namespace {

// The common lines of a one-line batch take a shorter way from the text to
// the result; arguments take the general one. Both give the same, in 32
// bits and exactly (also where the digit limit stops an expansion): every
// fraction up to denominator 70 (many pass the 32-bit range), and forms
// that only look common.
class Wprost : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(Wprost, JakArgumenty)
{
    std::vector<std::string> ulamki;
    for (int m = 2; m <= 70; ++m)
        for (int l = 1; l < m; ++l)
            ulamki.push_back(std::to_string(l) + "/" + std::to_string(m));
    for (const char *inny : {"2147483646/2147483647", "1/2147483647", "2147483647/2147483648", "07/8", "7/08",
                             "8/8", "9/8", "+1/2", "1/2/3", "/2", "1/", "12345678901/2", "0/5",
                             "123456789012345678901234567890/987654321098765432109876543211"})
        ulamki.emplace_back(inny);
    std::string wejscie;
    for (const std::string &u : ulamki)
        wejscie += u + "\n";
    std::vector<std::string> argumenty = GetParam();
    argumenty.insert(argumenty.end(), ulamki.begin(), ulamki.end());
    const Przebieg z_argumentow = uruchom_bez_terminala(ULAMKI_PROGRAM, "", argumenty, Deskryptory::ZWYKLE, 60);
    for (const char *watki : {"-j1", "-j2"}) {
        std::vector<std::string> z_wejscia_argumenty = GetParam();
        z_wejscia_argumenty.insert(z_wejscia_argumenty.end(), {watki, "-"});
        const Przebieg z_wejscia = uruchom_bez_terminala(ULAMKI_PROGRAM, wejscie, z_wejscia_argumenty);
        EXPECT_TRUE(z_wejscia.wyjscie == z_argumentow.wyjscie) << watki << ": the output differs";
        EXPECT_EQ(z_wejscia.bledy, z_argumentow.bledy) << watki;
        EXPECT_EQ(z_wejscia.kod_wyjscia, z_argumentow.kod_wyjscia) << watki;
    }
}

INSTANTIATE_TEST_SUITE_P(Wsad, Wprost,
                         testing::Values(std::vector<std::string>{"-1"}, std::vector<std::string>{"-e", "-1"},
                                         std::vector<std::string>{"-e", "-1", "--max-digits=30"}));

} // namespace

namespace {

// Both streams into one pipe, where how their lines interleave shows where
// each buffer was written out: a batch from the standard input, on one
// thread or two, against the same fractions as arguments, which go
// straight through the buffers. Results longer than a buffer alternate
// with runs of messages that fill standard error's buffer.
TEST(Wsad, JednaRuraJakArgumenty)
{
    std::vector<std::string> ulamki;
    for (int blok = 0; blok < 6; ++blok) {
        for (int i = 0; i < 1000; ++i) {
            const int m = 2 + (blok * 1000 + i) % 97;
            ulamki.push_back(std::to_string(1 + i % (m - 1)) + "/" + std::to_string(m));
        }
        ulamki.insert(ulamki.end(), 400, "1/1");
    }
    std::string wejscie;
    for (const std::string &u : ulamki)
        wejscie += u + "\n";
    std::vector<std::string> argumenty{"-e"};
    argumenty.insert(argumenty.end(), ulamki.begin(), ulamki.end());
    const Przebieg z_argumentow =
        uruchom_bez_terminala(ULAMKI_PROGRAM, "", argumenty, Deskryptory::BLEDY_NA_WYJSCIE, 60);
    ASSERT_GT(z_argumentow.wyjscie.size(), 6u * 65536);
    for (const char *watki : {"-j1", "-j2"}) {
        const Przebieg z_wejscia =
            uruchom_bez_terminala(ULAMKI_PROGRAM, wejscie, {"-e", watki, "-"}, Deskryptory::BLEDY_NA_WYJSCIE, 60);
        EXPECT_TRUE(z_wejscia.wyjscie == z_argumentow.wyjscie) << watki << ": the streams interleave differently";
        EXPECT_EQ(z_wejscia.kod_wyjscia, z_argumentow.kod_wyjscia) << watki;
    }
}

} // namespace

namespace {

// Conversions on two threads at once, each writing to the channel it was
// handed: each channel gets its own chunk's results and messages, every
// message after the results before it, and nothing of the other's. The
// 32-bit one-line chunk takes the straight path, which appends to the
// channel's string past its stream, around a line (" 5/6") that goes
// through the stream; the exact one writes three rows through the stream. Each chunk is converted as a batch converts it, as
// if results came before it (so a three-row result opens with a blank line).
TEST(Wsad, KazdyWatekWSwojKanal)
{
    struct Rozmowa {
        bool dokladnie, jeden_wiersz;
        std::string wejscie;
        std::string wyjscie, zgloszenia;
        std::vector<std::size_t> wyniki_przed;  // bytes of results before each message
    };
    const std::string niewlasciwy = "': to nie jest ulamek wlasciwy liczb dodatnich\n";
    const Rozmowa rozmowy[] = {
        {false, true, "3/4\n1/1\n 5/6\n6/8\n2/x\n",
         "3/4 = 1/2 + 1/5 + 1/20\n5/6 = 1/2 + 1/3\n6/8 = 3/4 = 1/2 + 1/5 + 1/20\n",
         "ulamki: '1/1" + niewlasciwy + "ulamki: '2/x': nieczytelny ulamek\n", {23, 68}},
        {true, false, "0/5\n2/3\n0/7\n", "\n   2     1     1\n   -  =  -  +  -\n   3     2     6\n",
         "ulamki: '0/5" + niewlasciwy + "ulamki: '0/7" + niewlasciwy, {0, 52}},
    };
    constexpr std::size_t RAZY = 200;
    std::vector<std::vector<Ujscie>> ujscia(std::size(rozmowy), std::vector<Ujscie>(RAZY));
    {
        std::vector<std::thread> watki;
        for (std::size_t i = 0; i < std::size(rozmowy); ++i)
            watki.emplace_back([&, i] {
                Opcje opcje;
                opcje.dokladnie = rozmowy[i].dokladnie;
                opcje.jeden_wiersz = rozmowy[i].jeden_wiersz;
                for (Ujscie &u : ujscia[i]) {
                    KanalDoNapisu kanal(u);
                    ZamianaTekstu zamiana(opcje, kanal, nullptr, true);
                    zamiana.z_kawalka(rozmowy[i].wejscie);
                }
            });
        for (std::thread &t : watki)
            t.join();
    }
    for (std::size_t i = 0; i < std::size(rozmowy); ++i) {
        const Rozmowa &r = rozmowy[i];
        for (const Ujscie &u : ujscia[i]) {
            ASSERT_EQ(u.wyjscie, r.wyjscie) << r.wejscie;
            ASSERT_EQ(u.zgloszenia, r.zgloszenia) << r.wejscie;
            ASSERT_EQ(u.miejsca.size(), r.wyniki_przed.size()) << r.wejscie;
            std::size_t koniec_zgloszen = 0;
            for (std::size_t j = 0; j < u.miejsca.size(); ++j) {
                ASSERT_EQ(u.miejsca[j].wyjscie, r.wyniki_przed[j]) << r.wejscie << ", message " << j;
                koniec_zgloszen = r.zgloszenia.find('\n', koniec_zgloszen) + 1;
                ASSERT_EQ(u.miejsca[j].zgloszenia, koniec_zgloszen) << r.wejscie << ", message " << j;
            }
        }
    }
}

// Ended by a signal while a later line runs long, a batch has written every
// earlier result and message: they reach the reader while the line runs
// (the signal is sent once they have), and nothing of them is lost.
TEST(Wsad, SygnalWDlugimWierszu)
{
    const std::string wejscie = "3/4\n1/0\n2/3\n27538/27539\n5/6\n";
    for (const char *watki : {"-j1", "-j2"}) {
        const Przebieg p = uruchom_bez_terminala(ULAMKI_PROGRAM, wejscie,
                                                 {watki, "-1", "-m", "shortest", "--budget=100000", "-"},
                                                 Deskryptory::ZWYKLE, 120, SygnalPo{SIGTERM, "2/3 = ", "'1/0'"});
        ASSERT_FALSE(p.zawieszony) << watki << ": the earlier lines were not written while the long one ran";
        EXPECT_EQ(p.wyjscie, "3/4 = 1/2 + 1/4\n2/3 = 1/2 + 1/6\n") << watki;
        EXPECT_EQ(p.bledy, "ulamki: '1/0': to nie jest ulamek liczb dodatnich\n") << watki;
        EXPECT_EQ(p.kod_wyjscia, -1) << watki << ": ended by the signal, in the long line";
    }
}

} // namespace

namespace {

// One count, listing or search cut into subtrees, for threads, or for parts
// run one after another: what one thread writes, the parts' lists
// concatenated in order and their counts summed. Targets above 1, odd denominators, both
// bounds, and a listing the digit limit stops after some lines (that one
// for threads only: a part past the stop lists on).
struct Wyliczenie {
    const char *nazwa;
    std::vector<std::string> argumenty;
    bool w_czesciach = true;
};

void PrintTo(const Wyliczenie &w, std::ostream *os)
{
    *os << w.nazwa;
}

// The number of "L/M: N".
unsigned long long liczba_wyniku(const std::string &wyjscie)
{
    return std::stoull(wyjscie.substr(wyjscie.rfind(": ") + 2));
}

class Podzial : public testing::TestWithParam<Wyliczenie> {};

TEST_P(Podzial, JakJedenWatek)
{
    const Wyliczenie &w = GetParam();
    std::vector<std::string> argumenty = w.argumenty;
    argumenty.insert(argumenty.begin(), "-j1");
    const Przebieg jeden = uruchom_bez_terminala(ULAMKI_PROGRAM, "", argumenty, Deskryptory::ZWYKLE, 120);
    ASSERT_FALSE(jeden.zawieszony);
    for (const char *watki : {"-j2", "-j3"}) {
        argumenty.front() = watki;
        const Przebieg wiele = uruchom_bez_terminala(ULAMKI_PROGRAM, "", argumenty, Deskryptory::ZWYKLE, 120);
        ASSERT_FALSE(wiele.zawieszony) << watki;
        EXPECT_TRUE(wiele.wyjscie == jeden.wyjscie) << watki << ": the output differs";
        EXPECT_EQ(wiele.bledy, jeden.bledy) << watki;
        EXPECT_EQ(wiele.kod_wyjscia, jeden.kod_wyjscia) << watki;
    }
    if (!w.w_czesciach)
        return;
    ASSERT_EQ(jeden.kod_wyjscia, 0);
    const bool liczy = w.argumenty.front().rfind("--count", 0) == 0;
    for (const auto &[czesci, watki] : {std::pair{2, "-j1"}, std::pair{5, "-j2"}, std::pair{16, "-j1"}}) {
        std::string razem;
        unsigned long long suma = 0;
        for (int i = 1; i <= czesci; ++i) {
            std::vector<std::string> czesc = w.argumenty;
            czesc.insert(czesc.begin(), {watki, "--part=" + std::to_string(i) + "/" + std::to_string(czesci)});
            const Przebieg p = uruchom_bez_terminala(ULAMKI_PROGRAM, "", czesc, Deskryptory::ZWYKLE, 120);
            ASSERT_EQ(p.kod_wyjscia, 0) << i << "/" << czesci << ": " << p.bledy;
            if (liczy)
                suma += liczba_wyniku(p.wyjscie);
            else
                razem += p.wyjscie;
        }
        if (liczy)
            EXPECT_EQ(suma, liczba_wyniku(jeden.wyjscie)) << czesci << " parts";
        else
            EXPECT_TRUE(razem == jeden.wyjscie) << czesci << " parts: the lists differ";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Podzial, Podzial,
    testing::Values(Wyliczenie{"Liczenie", {"--count=7", "1/1"}},
                    Wyliczenie{"Lista", {"--all=6", "1/1"}},
                    Wyliczenie{"ListaPonadJeden", {"--all=5", "3/2"}},
                    Wyliczenie{"LiczenieDwoch", {"--count=6", "2/1"}},
                    Wyliczenie{"ListaNieparzystych", {"--all=7", "--odd", "5/7"}},
                    Wyliczenie{"LiczenieDoGranicy", {"--count=8", "--max-denominator=60", "1/1"}},
                    Wyliczenie{"ListaDoGranicy", {"--all=7", "--max-denominator=40", "1/1"}},
                    Wyliczenie{"ListaOdMianownika", {"--all=6", "--min-denominator=3", "1/1"}},
                    Wyliczenie{"BezRozwiniec", {"--count=4", "--odd", "1/2"}},
                    Wyliczenie{"ListaDoLimituCyfr", {"--all=6", "--min-denominator=3", "--max-digits=3", "1/1"}, false},
                    // Searches: every thread prunes with the best bound any has found.
                    Wyliczenie{"Najmniejsze", {"-1", "-m", "smallest", "--budget=1000", "31/311", "5/121"}, false},
                    Wyliczenie{"NajkrotszeOdMianownika",
                               {"-1", "-m", "shortest", "--budget=1000", "--min-denominator=9", "1/1"}, false}),
    [](const testing::TestParamInfo<Wyliczenie> &info) { return std::string(info.param.nazwa); });

} // namespace

namespace {

// The parts run by GNU parallel as the manual shows: their counts summed by
// awk, their lists kept in order by -k.
TEST(Podzial, GnuParallel)
{
    if (access("/usr/bin/parallel", X_OK) != 0)
        GTEST_SKIP() << "GNU parallel is not installed (make test installs it)";
    const std::string ulamki = ULAMKI_PROGRAM;
    const Przebieg liczba = uruchom_bez_terminala(
        "/bin/sh", "",
        {"-c", "parallel " + ulamki + " --count 7 --part={}/8 1/1 ::: $(seq 8) | awk '{ s += $2 } END { print s }'"},
        Deskryptory::ZWYKLE, 120);
    EXPECT_EQ(liczba.wyjscie, "245765\n") << liczba.bledy;
    const Przebieg lista = uruchom_bez_terminala(
        "/bin/sh", "", {"-c", "parallel -k " + ulamki + " --all 6 --part={}/4 1/1 ::: 1 2 3 4"}, Deskryptory::ZWYKLE, 120);
    const Przebieg cala = uruchom_bez_terminala(ULAMKI_PROGRAM, "", {"--all=6", "1/1"});
    EXPECT_TRUE(lista.wyjscie == cala.wyjscie) << lista.bledy;
}

} // namespace
