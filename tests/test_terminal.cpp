// The built program in a pseudo-terminal, driven as a person would: keys
// typed one by one or pasted ahead, the screen read back, and the
// terminal's modes checked after every way out.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>

#include "teksty.h"
#include "terminal.h"

namespace {

// What printed text looks like on an empty screen: tabs become cursor moves,
// trailing spaces are not kept.
std::string na_pustym_ekranie(const std::string &wydruk)
{
    Ekran ekran;
    for (char z : wydruk) {
        if (z == '\n')
            ekran.przyjmij('\r');  // the terminal's own line end
        ekran.przyjmij(z);
    }
    return ekran.tekst();
}

const std::string MENU = na_pustym_ekranie(teksty::MENU_GLOWNE);
const std::string STRONA = na_pustym_ekranie(teksty::INFORMACJA);
// On the screen the post-result menu's trailing spaces are not kept, and the
// prompts' closing space neither. The menu's first line end ends the line
// before it.
const std::string MENU_PO_WYNIKU = na_pustym_ekranie(teksty::MENU_PO_WYNIKU).substr(1);
const std::string LICZNIK = teksty::LICZNIK.substr(0, teksty::LICZNIK.size() - 1);
const std::string MIANOWNIK = teksty::MIANOWNIK.substr(0, teksty::MIANOWNIK.size() - 1);
const std::string WIERSZE_3_4 =
    "   3     1     1     1\n"
    "   -  =  -  +  -  +  --\n"
    "   4     2     5     20\n";
const std::string WIERSZE_1_2 =
    "   1     1     1\n"
    "   -  =  -  +  -\n"
    "   2     3     6\n";
const std::string ZAMIANA_3_4 = LICZNIK + " 3\n" + MIANOWNIK + " 4\n\n\n" + WIERSZE_3_4 + MENU_PO_WYNIKU;
// Extended keys whose second code is that of a menu letter, and others.
const std::string ROZSZERZONE =
    "\033[D"      // Left: 224, 75 (K)
    "\033[5~"     // Page Up: 224, 73 (I)
    "\033[Z"      // Shift+Tab
    "\033OP"      // F1
    "\033[1;5C"   // Ctrl+Right
    "\033[24~"    // F12
    "\033[[A"     // F1 on the Linux console
    "\033[2~"     // Insert
    "\033[3;2~"   // Shift+Delete
    "\033k"       // Alt+K
    "\033n";      // Alt+N

struct Krok {
    std::string klawisze;      // keys for a menu, or a line (or Ctrl-D) for a number prompt
    std::string czekaj_na;     // the screen's last rows to wait for; empty: a short pause
    std::optional<std::string> ekran = {};  // the whole screen afterwards, when given
    int sygnal = 0;            // sent after the keys
};

struct Scenariusz {
    const char *nazwa;
    std::vector<Krok> kroki;
    int koniec;                // exit status, or minus the signal that ended the program
    std::optional<std::string> ekran_na_koniec;  // the whole screen at the end, when given
    std::string zawiera = "";     // or a part of it
    std::vector<std::string> srodowisko = {};  // NAME=value for the program
};

void PrintTo(const Scenariusz &s, std::ostream *os)
{
    *os << s.nazwa;
}

class WTerminalu : public testing::TestWithParam<Scenariusz> {};

TEST_P(WTerminalu, EkranITrybyTerminala)
{
    const Scenariusz &s = GetParam();
    std::vector<std::string> polecenie{"/usr/bin/env"};
    polecenie.insert(polecenie.end(), s.srodowisko.begin(), s.srodowisko.end());
    polecenie.push_back(ULAMKI_PROGRAM);
    Terminal t(polecenie);
    for (const Krok &k : s.kroki) {
        bool do_liczby = k.klawisze.ends_with('\n') || k.klawisze == "\x04";
        if (!do_liczby) {
            ASSERT_TRUE(t.czekaj_na_odczyt_klawisza()) << t.tekst();
        }
        t.pisz(k.klawisze);
        if (k.sygnal != 0)
            t.sygnal(k.sygnal);
        if (k.czekaj_na.empty()) {
            t.odczekaj(200);
        } else {
            ASSERT_TRUE(t.czekaj_na(k.czekaj_na)) << "waiting for:\n" << k.czekaj_na << "\nscreen:\n" << t.tekst();
        }
        if (k.ekran) {
            EXPECT_EQ(t.tekst(), *k.ekran);
        }
    }
    EXPECT_EQ(t.czekaj_na_koniec(), s.koniec) << t.tekst();
    if (s.ekran_na_koniec) {
        EXPECT_EQ(t.tekst(), *s.ekran_na_koniec);
    }
    EXPECT_NE(t.tekst().find(s.zawiera), std::string::npos) << t.tekst();
    EXPECT_TRUE(t.tryby_jak_na_poczatku());
    if (!s.srodowisko.empty()) {  // both rows that set it leave no terminal known to take escapes
        EXPECT_EQ(t.bajty().find('\033'), std::string::npos);
    }
}

const std::string PUSTY_EKRAN = "";
const std::string ZAKONCZONY_WIERSZ = "KONIEC PROGRAMU\n";
const std::string NA_PROMPCIE = "mianownika):\n";
const Krok START{"", ZAKONCZONY_WIERSZ, MENU};
const std::vector<Krok> ZAMIANA{START, {"z", NA_PROMPCIE}, {"3\n", MIANOWNIK + "\n"}, {"4\n", ZAKONCZONY_WIERSZ}};

std::vector<Krok> po_zamianie(std::vector<Krok> dalej)
{
    std::vector<Krok> kroki = ZAMIANA;
    kroki.insert(kroki.end(), dalej.begin(), dalej.end());
    return kroki;
}

INSTANTIATE_TEST_SUITE_P(
    Drogi, WTerminalu,
    testing::Values(
        Scenariusz{"KoniecZMenuGlownegoCzysciEkran", {START, {"k", ""}}, 0, PUSTY_EKRAN},
        Scenariusz{"KoniecPoWynikuZostawiaMenu", po_zamianie({{"K", ""}}), 0, ZAMIANA_3_4},
        Scenariusz{"NastepnyPodSpodem",
                   po_zamianie({{"n", NA_PROMPCIE, ZAMIANA_3_4 + "\n" + LICZNIK + "\n"},
                                {"1\n", MIANOWNIK + "\n"}, {"2\n", ZAKONCZONY_WIERSZ}, {"k", ""}}),
                   0, {}, WIERSZE_1_2 + MENU_PO_WYNIKU},
        Scenariusz{"NastepnyNaCzystymEkranie",
                   po_zamianie({{"c", NA_PROMPCIE, LICZNIK + "\n"}, {"1\n", MIANOWNIK + "\n"},
                                {"2\n", ZAKONCZONY_WIERSZ}, {"k", ""}}),
                   0, LICZNIK + " 1\n" + MIANOWNIK + " 2\n\n\n" + WIERSZE_1_2 + MENU_PO_WYNIKU},
        Scenariusz{"InformacjaZMenuGlownego",
                   {START, {"i", "klawisz ...\n", STRONA}, {"q", ZAKONCZONY_WIERSZ, MENU}, {"k", ""}}, 0, PUSTY_EKRAN},
        Scenariusz{"InformacjaZMenuPoWyniku",
                   po_zamianie({{"I", "klawisz ...\n", STRONA}, {" ", ZAKONCZONY_WIERSZ, MENU}, {"k", ""}}), 0, PUSTY_EKRAN},
        Scenariusz{"ZakresIWynikPotem",
                   {START, {"z", NA_PROMPCIE}, {"125\n", MIANOWNIK + "\n"},
                    {"127\n", ZAKONCZONY_WIERSZ}, {"n", NA_PROMPCIE}, {"1\n", MIANOWNIK + "\n"},
                    {"2\n", ZAKONCZONY_WIERSZ}, {"k", ""}},
                   0, {},
                   "\n  ----------------------------------------------------------\n"
                   "  !UWAGA: Zostal przekroczony zakres obliczen dla komputera!\n"
                   "  ----------------------------------------------------------\n" +
                       MENU_PO_WYNIKU}));

// No byte of an escape sequence reaches a menu as a letter; a lone Escape is
// an ordinary key that selects nothing.
INSTANTIATE_TEST_SUITE_P(
    KlawiszeRozszerzone, WTerminalu,
    testing::Values(
        Scenariusz{"WMenuGlownym", {START, {ROZSZERZONE, "", MENU}, {"\033", "", MENU}, {"z", NA_PROMPCIE}, {"\x04", ""}},
                   0, LICZNIK + "\n"},
        Scenariusz{"WMenuPoWyniku", po_zamianie({{ROZSZERZONE, "", ZAMIANA_3_4}, {"\033", "", ZAMIANA_3_4}, {"k", ""}}),
                   0, ZAMIANA_3_4},
        // Ctrl-Space sends a NUL byte: one key on its own, not a prefix that
        // would swallow the K after it.
        Scenariusz{"CtrlSpacja", {START, {std::string("\0k", 2), ""}}, 0, PUSTY_EKRAN},
        // The arrow ends the page; its second code (that of K) goes with it.
        Scenariusz{"StronaInformacji", {START, {"i", "klawisz ...\n"}, {"\033[D", ZAKONCZONY_WIERSZ, MENU},
                                        {"z", NA_PROMPCIE}, {"\x04", ""}},
                   0, LICZNIK + "\n"}));

// Keys and numbers typed ahead, or pasted as one block, are used in order,
// each by its own reader.
INSTANTIATE_TEST_SUITE_P(
    Wyprzedzenie, WTerminalu,
    testing::Values(
        // The line editor shows each line as it takes it.
        Scenariusz{"CalaSesjaJednymZapisem", {{"z3\n4\nn1\n2\nk", ""}}, 0, {},
                   WIERSZE_3_4 + MENU_PO_WYNIKU + "\n" + LICZNIK + " 1\n" + MIANOWNIK + " 2\n\n\n" + WIERSZE_1_2 +
                       MENU_PO_WYNIKU},
        // The rest of the line answers the next conversion's numerator prompt.
        Scenariusz{"TrzyLiczbyWJednymWierszu",
                   {START, {"z", NA_PROMPCIE}, {"3 7 1\n", ZAKONCZONY_WIERSZ},
                    {"n", MIANOWNIK + "\n"}, {"2\n", ZAKONCZONY_WIERSZ}, {"k", ""}},
                   0, {}, LICZNIK + " " + MIANOWNIK + " 2\n\n\n" + WIERSZE_1_2}));

// The prompts edit their line, and Up brings back what was typed at the same
// prompt before.
INSTANTIATE_TEST_SUITE_P(
    EdytorWiersza, WTerminalu,
    testing::Values(
        // Left, then Backspace takes out the 1 of 13.
        Scenariusz{"StrzalkaIBackspace",
                   {START, {"z", NA_PROMPCIE}, {"13\033[D\177\n", MIANOWNIK + "\n"}, {"4\n", ZAKONCZONY_WIERSZ},
                    {"k", ""}},
                   0, {}, WIERSZE_3_4},
        Scenariusz{"HistoriaKazdegoPromptu",
                   po_zamianie({{"n", NA_PROMPCIE}, {"\033[A\n", MIANOWNIK + "\n"}, {"\033[A\n", ZAKONCZONY_WIERSZ},
                                {"k", ""}}),
                   0, {}, LICZNIK + " 3\n" + MIANOWNIK + " 4\n\n\n" + WIERSZE_3_4 + MENU_PO_WYNIKU}));

// After a refused pair the numerator prompt starts a line of its own, also
// when the refused word came from a line typed at an earlier prompt.
INSTANTIATE_TEST_SUITE_P(
    Odmowy, WTerminalu,
    testing::Values(
        Scenariusz{"SlowoZTegoSamegoWiersza",
                   {START, {"z", NA_PROMPCIE}, {"3 x\n", NA_PROMPCIE}, {"\x04", ""}}, 0,
                   LICZNIK + " 3 x\n" + MIANOWNIK + "\n" + LICZNIK + "\n"},
        Scenariusz{"ParaZTegoSamegoWiersza",
                   {START, {"z", NA_PROMPCIE}, {"4 3\n", NA_PROMPCIE}, {"\x04", ""}}, 0,
                   LICZNIK + " 4 3\n" + MIANOWNIK + "\n" + LICZNIK + "\n"},
        Scenariusz{"OsobneWiersze",
                   {START, {"z", NA_PROMPCIE}, {"4\n", MIANOWNIK + "\n"}, {"3\n", NA_PROMPCIE}, {"\x04", ""}}, 0,
                   LICZNIK + " 4\n" + MIANOWNIK + " 3\n" + LICZNIK + "\n"}));

// A terminal that takes no escape sequences never gets one: the screen is
// not cleared, the rest stays the same.
INSTANTIATE_TEST_SUITE_P(
    ProstyTerminal, WTerminalu,
    testing::Values(
        Scenariusz{"TermDumb", po_zamianie({{"k", ""}}), 0, {}, "KONIEC PROGRAMU\n\n" + ZAMIANA_3_4, {"TERM=dumb"}},
        Scenariusz{"BezTerm", {START, {"z", NA_PROMPCIE}, {"\x04", ""}}, 0, {}, MENU + "\n" + LICZNIK, {"-u", "TERM"}}));

// Every way out leaves the terminal's modes as they were found.
INSTANTIATE_TEST_SUITE_P(
    Wyjscia, WTerminalu,
    testing::Values(
        Scenariusz{"CtrlCWMenuGlownym", {START, {"\x03", ""}}, -SIGINT, {}},
        Scenariusz{"CtrlCNaStronie", {START, {"i", "klawisz ...\n"}, {"\x03", ""}}, -SIGINT, {}},
        Scenariusz{"CtrlBackslash", {START, {"\x1c", ""}}, -SIGQUIT, {}},
        Scenariusz{"SigtermWMenuPoWyniku", po_zamianie({{"", "", {}, SIGTERM}}), -SIGTERM, {}},
        Scenariusz{"SighupWMenuGlownym", {START, {"", "", {}, SIGHUP}}, -SIGHUP, {}},
        Scenariusz{"CtrlCWTrakcieWiersza", {START, {"z", NA_PROMPCIE}, {"12", ""}, {"\x03", ""}}, -SIGINT, {}},
        Scenariusz{"CtrlDPrzyLiczniku", {START, {"z", NA_PROMPCIE}, {"\x04", ""}}, 0, LICZNIK + "\n"},
        // With no shell to stop it (an orphaned process group) Ctrl-Z stops
        // nothing, and the menu goes on reading single keys.
        Scenariusz{"CtrlZBezPowloki", {START, {"\x1a", ""}, {"k", ""}}, 0, PUSTY_EKRAN}));

// Asks the shell's job list, as a person would, until it shows the job as
// `stan` (the shell learns of a stop only after it happened), for as long as
// any other wait. Each answer is the job's line and the prompt after it; the
// prompt need not end the output, since the job, still running in the
// background when asked, may print after it (the menu's last empty line is
// a write of its own).
bool czekaj_na_zatrzymanie(Terminal &t, const std::string &stan)
{
    auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < koniec) {
        std::size_t przed = t.bajty().size();
        t.pisz("jobs\n");
        if (!t.czekaj_na_po(przed, "[1]", "$ "))
            return false;
        if (t.bajty().find(stan, przed) != std::string::npos)
            return true;
    }
    return false;
}

// Job control under a real shell: Ctrl-Z, bg and fg in the middle of a
// conversion and in a menu. After fg the program shows again what it waits
// for and works on in the user's modes, whatever the shell set meanwhile;
// it ends with the shell's prompt on a line of its own.
TEST(KontrolaZadan, ZatrzymanieTloIPowrot)
{
    Terminal t({"/usr/bin/env", "PS1=$ ", "/bin/bash", "--norc", "--noprofile", "-i"});
    auto krok = [&](const std::string &klawisze, const std::string &ekran) {
        t.pisz(klawisze);
        return t.czekaj_na(ekran);
    };
    ASSERT_TRUE(t.czekaj_na("$\n")) << t.tekst();
    ASSERT_TRUE(krok(std::string(ULAMKI_PROGRAM) + "\n", ZAKONCZONY_WIERSZ)) << t.tekst();
    ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
    ASSERT_TRUE(krok("z", NA_PROMPCIE)) << t.tekst();

    ASSERT_TRUE(krok("\x1a", "$\n")) << t.tekst();
    ASSERT_TRUE(krok("bg\n", "$\n")) << t.tekst();
    // In the background the prompt's read stops the program again; fg
    // resumes it only once the shell knows that, as `jobs` then says.
    ASSERT_TRUE(czekaj_na_zatrzymanie(t, "Stopped")) << t.tekst();
    ASSERT_TRUE(krok("fg\n", "\n" + LICZNIK + "\n")) << t.tekst();
    termios tryby = t.tryby();
    EXPECT_FALSE(tryby.c_lflag & (ICANON | ECHO)) << "the line editor reads keys and echoes them itself";
    ASSERT_TRUE(krok("3\n", MIANOWNIK + "\n")) << t.tekst();
    ASSERT_TRUE(krok("4\n", ZAKONCZONY_WIERSZ)) << t.tekst();

    // Stopped in the post-result menu: the menu again after fg, in key mode.
    ASSERT_TRUE(krok("\x1a", "$\n")) << t.tekst();
    ASSERT_TRUE(krok("fg\n", "N - NASTEPNY ULAMEK\n" + std::string(teksty::MENU_PO_WYNIKU_2) + "\n")) << t.tekst();
    ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
    ASSERT_TRUE(krok("k", "KONIEC PROGRAMU\n$\n")) << t.tekst();
    EXPECT_NE(t.tekst().find(WIERSZE_3_4), std::string::npos) << t.tekst();
    t.pisz("exit\n");
    EXPECT_EQ(t.czekaj_na_koniec(), 0);
}

// Started in the background with &, the program waits, stopped, for fg; then
// it shows its menu again and reads keys in the user's terminal.
TEST(KontrolaZadan, StartWTleIPowrot)
{
    Terminal t({"/usr/bin/env", "PS1=$ ", "/bin/bash", "--norc", "--noprofile", "-i"});
    ASSERT_TRUE(t.czekaj_na("$\n")) << t.tekst();
    t.pisz(std::string(ULAMKI_PROGRAM) + " &\n");
    ASSERT_TRUE(t.czekaj_na_fragment("KONIEC PROGRAMU")) << t.tekst();
    // It stops at its first key read, as the shell's job list then says.
    ASSERT_TRUE(czekaj_na_zatrzymanie(t, "Stopped")) << t.tekst();
    t.pisz("fg\n");
    ASSERT_TRUE(t.czekaj_na(std::string(ULAMKI_PROGRAM) + "\n" + MENU.substr(MENU.find_first_not_of('\n')))) << t.tekst();
    ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
    t.pisz("z");
    ASSERT_TRUE(t.czekaj_na(NA_PROMPCIE)) << t.tekst();
    t.pisz("1 2\n");
    ASSERT_TRUE(t.czekaj_na(ZAKONCZONY_WIERSZ)) << t.tekst();
    ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
    t.pisz("k");
    ASSERT_TRUE(t.czekaj_na("KONIEC PROGRAMU\n$\n")) << t.tekst();
    EXPECT_NE(t.tekst().find(WIERSZE_1_2), std::string::npos) << t.tekst();
    t.pisz("exit\n");
    EXPECT_EQ(t.czekaj_na_koniec(), 0);
}

// Stopped with Ctrl-Z while it waits for a key, the program leaves the
// terminal as the user had it for as long as it is stopped; resumed, it waits
// for its key again, in key mode, with the menu shown again.
TEST(KontrolaZadan, ZatrzymanyZostawiaTerminalJakByl)
{
    Terminal t({ULAMKI_POWLOKA, ULAMKI_PROGRAM});
    ASSERT_TRUE(t.czekaj_na(ZAKONCZONY_WIERSZ)) << t.tekst();
    ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
    t.pisz("\x1a");
    ASSERT_TRUE(t.czekaj_na("[zatrzymany]\n")) << t.tekst();
    EXPECT_TRUE(t.tryby_jak_na_poczatku());
    t.sygnal(SIGUSR1);
    ASSERT_TRUE(t.czekaj_na(ZAKONCZONY_WIERSZ)) << t.tekst();
    ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
    t.pisz("z");
    ASSERT_TRUE(t.czekaj_na(NA_PROMPCIE)) << t.tekst();
    t.pisz("\x04");
    EXPECT_EQ(t.czekaj_na_koniec(), 0);
    EXPECT_TRUE(t.tryby_jak_na_poczatku());
}

} // namespace

namespace {

// A number far longer than the kernel's line buffer (4095 characters), typed
// at a terminal, is taken whole: in a batch from the terminal and at the
// exact mode's prompts.
TEST(DlugieWiersze, DziesiecTysiecyCyfrZTerminala)
{
    const std::string siodemki(10000, '7');
    const std::string osiem = siodemki.substr(1) + "8";  // 77...78, the first term
    {
        Terminal t({ULAMKI_PROGRAM, "-e", "-1", "-"});
        ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
        t.wklej("1/" + siodemki + "\n");
        ASSERT_TRUE(t.czekaj_na_bajty("1/" + siodemki + " = 1/" + osiem + " + 1/")) << t.bajty().size();
        ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
        t.pisz("\x04");
        EXPECT_EQ(t.czekaj_na_koniec(), 0);
        EXPECT_TRUE(t.tryby_jak_na_poczatku());
    }
    {
        // 10^9999 / (2 * 10^9999), one line for both prompts: only whole
        // numbers reduce to 1/2, whose terms end the last band.
        const std::string zera(9999, '0');
        Terminal t({ULAMKI_PROGRAM, "-e"});
        ASSERT_TRUE(t.czekaj_na(ZAKONCZONY_WIERSZ)) << t.tekst();
        ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
        t.pisz("z");
        ASSERT_TRUE(t.czekaj_na(NA_PROMPCIE)) << t.tekst();
        t.wklej("1" + zera + " 2" + zera + "\n");
        // Bands as wide as the window less the margin: the last holds the
        // numbers' last digits, and only whole 10,000-digit numbers leave these.
        const std::string reszta(10000 % (Ekran::KOLUMNY - 3), '0');
        ASSERT_TRUE(t.czekaj_na("   " + reszta + "     1     1     1\n   " + std::string(reszta.size(), '-') +
                                "  =  -  =  -  +  -\n   " + reszta + "     2     3     6\n" + MENU_PO_WYNIKU))
            << t.tekst();
        ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
        t.pisz("k");
        EXPECT_EQ(t.czekaj_na_koniec(), 0);
    }
}

// Standard error in a file, the fractions typed at the terminal: what was
// said is in the file while the program waits, and still there after Ctrl-C.
TEST(DlugieWiersze, BledyWPlikuPrzedCtrlC)
{
    char sciezka[] = "/tmp/ulamki-bledy-XXXXXX";
    int plik = mkstemp(sciezka);
    ASSERT_GE(plik, 0);
    close(plik);
    auto zawartosc = [&] {
        std::ifstream f(sciezka);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string oczekiwane = "ulamki: '1/1': to nie jest ulamek wlasciwy liczb dodatnich\n";
    Terminal t({"/bin/sh", "-c", std::string("exec ") + ULAMKI_PROGRAM + " -1 - 2>" + sciezka});
    ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
    t.pisz("1/1\n3/4\n");
    ASSERT_TRUE(t.czekaj_na("3/4 = 1/2 + 1/5 + 1/20\n")) << t.tekst();
    EXPECT_EQ(zawartosc(), oczekiwane);
    ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
    t.pisz("\x03");
    EXPECT_EQ(t.czekaj_na_koniec(), -SIGINT);
    EXPECT_TRUE(t.tryby_jak_na_poczatku());
    EXPECT_EQ(zawartosc(), oczekiwane);
    unlink(sciezka);
}

// Numbers from a pipe, keys from the terminal: nothing echoes the numbers,
// so each answer is shown after its prompt, and the next prompt starts a line.
TEST(LiczbyZRury, OdpowiedziPoPromptach)
{
    Terminal t({"/bin/sh", "-c", std::string("printf '3 4\\n\\033x\\n' | exec ") + ULAMKI_PROGRAM});
    ASSERT_TRUE(t.czekaj_na(ZAKONCZONY_WIERSZ)) << t.tekst();
    ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
    t.pisz("z");
    ASSERT_TRUE(t.czekaj_na(ZAMIANA_3_4)) << t.tekst();
    EXPECT_EQ(t.tekst(), ZAMIANA_3_4);
    ASSERT_TRUE(t.czekaj_na_odczyt_klawisza());
    t.pisz("n");
    // A refused word, shown with its control byte made visible, then the end of the input.
    EXPECT_EQ(t.czekaj_na_koniec(), 0);
    EXPECT_NE(t.tekst().find(LICZNIK + " \\033x\n" + LICZNIK + "\n"), std::string::npos) << t.tekst();
    EXPECT_EQ(t.bajty().find("\033x"), std::string::npos);
}

// A long search or count shows its progress on a terminal after a second,
// and Ctrl-C ends it, or a threaded batch, at once, the terminal as it was
// and the progress line (with the ^C echoed after it) gone from the screen.
TEST(DlugieSzukanie, PostepICtrlC)
{
    const struct {
        std::vector<std::string> argumenty;
        const char *postep;
        bool wiersz_postepu;  // `postep` is the progress line, which Ctrl-C clears
    } przypadki[] = {
        {{ULAMKI_PROGRAM, "-m", "shortest", "--min-denominator=13", "--budget=1000", "1/1"}, "ulamki: szukam... ", true},
        {{ULAMKI_PROGRAM, "--count", "8", "1/1"}, "ulamki: licze... ", true},
        // A batch on one thread, whose long line is searched by a worker.
        {{"/bin/sh", "-c",
          std::string("echo 1/1 | exec ") + ULAMKI_PROGRAM + " -m shortest --min-denominator=13 --budget=1000 -j1 -1 -"},
         "ulamki: szukam... ", true},
        // An endless batch on two threads, its results on the terminal.
        {{"/bin/sh", "-c", std::string("yes 3/4 | ") + ULAMKI_PROGRAM + " -j2 -1 -"}, "3/4 = 1/2 + 1/5 + 1/20\n", false},
    };
    for (const auto &p : przypadki) {
        Terminal t(p.argumenty);
        ASSERT_TRUE(t.czekaj_na_fragment(p.postep)) << t.tekst();
        t.pisz("\x03");
        EXPECT_EQ(t.czekaj_na_koniec(), -SIGINT) << p.postep;
        EXPECT_TRUE(t.tryby_jak_na_poczatku()) << p.postep;
        if (p.wiersz_postepu) {
            EXPECT_EQ(t.tekst(), "") << p.postep;
        }
    }
}

// Results that can no longer be written, while the progress line of the
// listing that writes them is on the screen: the line is cleared first, so
// the message stands alone. The reader of the results goes away when a
// line is typed (not echoed), and the program gets EPIPE, not SIGPIPE.
TEST(DlugieSzukanie, BladZapisuZPostepemNaEkranie)
{
    Terminal t({"/bin/sh", "-c",
                std::string("stty -echo; trap '' PIPE; ") + ULAMKI_PROGRAM +
                    " --all=11 --odd 1/1 | { exec 3<&0 0</dev/null; cat <&3 >/dev/null & exec 3<&-;"
                    " read -r x </dev/tty; kill $!; }"});
    ASSERT_TRUE(t.czekaj_na_fragment("ulamki: licze... ", 30)) << t.tekst();
    t.pisz("\n");
    EXPECT_EQ(t.czekaj_na_koniec(30), 0);
    EXPECT_EQ(t.tekst(), "ulamki: blad zapisu na standardowe wyjscie: Broken pipe\n");
}

// --compare's rows are cut at the window's width on a terminal, with "..."
// where the window has room for more than the mark, so that none wraps:
// also in windows of one to three columns. The first line, the fraction, is
// shown whole.
TEST(WaskieOkno, PorownanieUcinaWiersze)
{
    const struct {
        int kolumny;
        const char *pierwsze;  // the first row of the table, cut
    } przypadki[] = {{1, "m"}, {2, "me"}, {3, "met"}, {4, "m..."}, {12, "metoda   ..."}};
    for (const auto &p : przypadki) {
        const std::string kolumny = std::to_string(p.kolumny);
        Terminal t({"/bin/sh", "-c", "stty cols " + kolumny + " && exec " + ULAMKI_PROGRAM + " --compare 3/4"});
        ASSERT_EQ(t.czekaj_na_koniec(), 0) << kolumny;
        std::vector<std::string> wiersze;
        std::string bajty = t.bajty();
        for (std::size_t nowy; (nowy = bajty.find("\r\n")) != std::string::npos; bajty.erase(0, nowy + 2))
            wiersze.push_back(bajty.substr(0, nowy));
        EXPECT_EQ(bajty, "") << kolumny;
        ASSERT_EQ(wiersze.size(), 15u) << kolumny << ": " << t.bajty();
        EXPECT_EQ(wiersze[0], "3/4") << kolumny;
        EXPECT_EQ(wiersze[1], p.pierwsze) << kolumny;
        for (std::size_t i = 1; i < wiersze.size(); ++i)
            EXPECT_LE(wiersze[i].size(), static_cast<std::size_t>(p.kolumny)) << kolumny << ": " << wiersze[i];
    }
}

} // namespace
