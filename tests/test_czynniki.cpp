// The factoring past 64 bits, against the oracle's table of products of 10-
// to 20-digit primes (dane/polpierwsze.txt, written by
// dane/polpierwsze_wyrocznia.py): in process, with FLINT and without it,
// and through the program's two-term count; and a factoring stopped while
// another process works on it leaves nothing behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arithmetic/czynniki.h"
#include "liczby_gmp.h"
#include "proces.h"

namespace {

struct Wiersz {
    std::string n;
    unsigned ile;  // x < y with 1/n = 1/x + 1/y
};

std::vector<Wiersz> tabela()
{
    std::ifstream plik(ULAMKI_DANE "/polpierwsze.txt");
    std::vector<Wiersz> wiersze;
    std::string linia;
    while (std::getline(plik, linia)) {
        if (linia.empty() || linia[0] == '#')
            continue;
        std::istringstream s(linia);
        Wiersz w;
        s >> w.n >> w.ile;
        wiersze.push_back(w);
    }
    return wiersze;
}

// The factors must multiply to n, be probable primes by GMP's own test,
// increase, and give n^2 (tau(n^2) - 1) / 2 divisors below n.
void sprawdz_rozklad(const Wiersz &w, const std::vector<Czynnik> &czynniki)
{
    mpz_class iloczyn = 1;
    unsigned tau = 1;
    for (std::size_t i = 0; i < czynniki.size(); ++i) {
        const mpz_class p = z_liczby(czynniki[i].p);
        EXPECT_NE(mpz_probab_prime_p(p.get_mpz_t(), 30), 0) << w.n << ": " << p;
        if (i > 0) {
            EXPECT_LT(czynniki[i - 1].p, czynniki[i].p) << w.n;
        }
        for (unsigned e = 0; e < czynniki[i].wykladnik; ++e)
            iloczyn *= p;
        tau *= 2 * czynniki[i].wykladnik + 1;
    }
    EXPECT_EQ(iloczyn, mpz_class(w.n));
    EXPECT_EQ((tau - 1) / 2, w.ile) << w.n;
}

unsigned zgloszen = 0;

} // namespace

TEST(Czynniki, TabelaPolpierwszych)
{
    const std::vector<Wiersz> wiersze = tabela();
    ASSERT_GE(wiersze.size(), 20u);
    std::vector<Czynnik> czynniki;
    for (const Wiersz &w : wiersze) {
        ASSERT_TRUE(rozloz_na_czynniki(Liczba(w.n), czynniki)) << w.n;
        sprawdz_rozklad(w, czynniki);
    }
}

// Without FLINT the program's own rho does the same, only more slowly (the
// rows whose second largest prime has at most 12 digits), and says once
// that FLINT is missing.
TEST(Czynniki, BezFlint)
{
    zgloszen = 0;
    przy_braku_flint([](const char *) { ++zgloszen; });
    bez_flint(true);
    EXPECT_STREQ(biblioteka_czynnikow(), "rho");
    std::vector<Czynnik> czynniki;
    for (const Wiersz &w : tabela()) {
        if (w.n.size() > 24)
            continue;
        ASSERT_TRUE(rozloz_na_czynniki(Liczba(w.n), czynniki)) << w.n;
        sprawdz_rozklad(w, czynniki);
    }
    bez_flint(false);
    przy_braku_flint(nullptr);
    EXPECT_EQ(zgloszen, 1u);
}

// Every row through the program: `--count 2` of 1/N, one line each.
TEST(Czynniki, LiczenieDwochWyrazow)
{
    std::string wejscie, oczekiwane;
    for (const Wiersz &w : tabela()) {
        wejscie += "1/" + w.n + "\n";
        oczekiwane += "1/" + w.n + ": " + std::to_string(w.ile) + "\n";
    }
    const Przebieg p = uruchom_bez_terminala(ULAMKI_PROGRAM, wejscie, {"--count", "2", "-"},
                                             Deskryptory::ZWYKLE, 600);
    EXPECT_EQ(p.wyjscie, oczekiwane);
    EXPECT_EQ(p.bledy, "");
    EXPECT_EQ(p.kod_wyjscia, 0);
}

// A 60-digit product of two 30-digit primes takes the sieve many seconds
// in its own process; a budget that ends once that process has run ends
// it, and its folder goes with it.
TEST(Czynniki, PrzerwanyWInnymProcesie)
{
    if (std::string(biblioteka_czynnikow()) != "FLINT")
        GTEST_SKIP() << "FLINT is not here";
    struct PoPierwszymPomiarze : Przerwanie {
        bool przerwac() override { return false; }
        bool przerwac_teraz(double poza_watkiem) override { return poza_watkiem > 0; }
    } przerwanie;
    char folder[] = "/tmp/ulamki-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const char *poprzedni = getenv("TMPDIR");
    const std::string zachowany = poprzedni != nullptr ? poprzedni : "";
    setenv("TMPDIR", folder, 1);
    std::vector<Czynnik> czynniki;
    EXPECT_FALSE(rozloz_na_czynniki(Liczba("210000000000000000000000038316800000000000000000001222959947"), czynniki,
                                    &przerwanie));
    if (poprzedni != nullptr)
        setenv("TMPDIR", zachowany.c_str(), 1);
    else
        unsetenv("TMPDIR");
    DIR *d = opendir(folder);
    ASSERT_NE(d, nullptr);
    unsigned wpisow = 0;
    while (const dirent *e = readdir(d))
        wpisow += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
    closedir(d);
    rmdir(folder);
    EXPECT_EQ(wpisow, 0u);
}
