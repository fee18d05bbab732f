// The escape-sequence decoder: bytes as a terminal sends them in, keys with
// their PC console codes out, one table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/dekoder_klawiszy.h"

namespace {

// A pause in the input: nothing more came within the wait for a sequence.
constexpr char CISZA = '\x01';  // Ctrl-A: not a byte the table otherwise uses

struct Sekwencja {
    const char *nazwa;
    std::string bajty;                 // CISZA marks a pause
    std::vector<std::vector<int>> klawisze;  // each key: its code, and a second code for an extended key
};

void PrintTo(const Sekwencja &s, std::ostream *os)
{
    *os << s.nazwa;
}

class Dekoder : public testing::TestWithParam<Sekwencja> {};

TEST_P(Dekoder, DajeKlawiszeKonsoliPC)
{
    DekoderKlawiszy dekoder;
    std::vector<std::vector<int>> klawisze;
    auto dopisz = [&](const Klawisz &k) {
        klawisze.push_back(k.drugi_kod == Klawisz::BRAK ? std::vector<int>{k.kod}
                                                         : std::vector<int>{k.kod, k.drugi_kod});
    };
    Klawisz k{0};
    for (char b : GetParam().bajty) {
        if (b == CISZA) {
            if (dekoder.cisza(k))
                dopisz(k);
        } else if (dekoder.bajt(static_cast<unsigned char>(b), k)) {
            dopisz(k);
        }
    }
    EXPECT_FALSE(dekoder.w_trakcie());
    EXPECT_EQ(klawisze, GetParam().klawisze);
}

const std::string P = std::string(1, CISZA);

INSTANTIATE_TEST_SUITE_P(
    Tabela, Dekoder,
    testing::Values(
        Sekwencja{"Litery", "iK", {{'i'}, {'K'}}},
        Sekwencja{"SamEscape", "\033" + P, {{27}}},
        Sekwencja{"EscapePotemLitera", "\033" + P + "k", {{27}, {'k'}}},
        Sekwencja{"CtrlSpacja", std::string(1, '\0') + "k", {{0, 3}, {'k'}}},
        Sekwencja{"Strzalki", "\033[A\033[B\033[C\033[D", {{224, 72}, {224, 80}, {224, 77}, {224, 75}}},
        Sekwencja{"StrzalkaTrybuAplikacji", "\033OD", {{224, 75}}},
        Sekwencja{"HomeEndKlawiatury", "\033[H\033[F\033[1~\033[4~\033[7~\033[8~",
                  {{224, 71}, {224, 79}, {224, 71}, {224, 79}, {224, 71}, {224, 79}}},
        Sekwencja{"Edycja", "\033[2~\033[3~\033[5~\033[6~", {{224, 82}, {224, 83}, {224, 73}, {224, 81}}},
        Sekwencja{"KlawiszNumeryczny5", "\033[E", {{224, 76}}},
        Sekwencja{"F1DoF4", "\033OP\033OQ\033OR\033OS", {{0, 59}, {0, 60}, {0, 61}, {0, 62}}},
        Sekwencja{"F5DoF12", "\033[15~\033[17~\033[21~\033[23~\033[24~",
                  {{0, 63}, {0, 64}, {0, 68}, {224, 133}, {224, 134}}},
        Sekwencja{"F1KonsoliLinuksa", "\033[[A\033[[E", {{0, 59}, {0, 63}}},
        Sekwencja{"ShiftTab", "\033[Z", {{0, 15}}},
        Sekwencja{"ModyfikatorPominiety", "\033[1;5C\033[3;2~", {{224, 77}, {224, 83}}},
        Sekwencja{"AltZLitera", "\033k\033N", {{0, 37}, {0, 49}}},
        Sekwencja{"AltZCyfra", "\0335", {{0, 0}}},
        Sekwencja{"NieznanaTylda", "\033[99~", {{224, 0}}},
        Sekwencja{"UcietaSekwencja", "\033[1;" + P + "k", {{224, 0}, {'k'}}},
        Sekwencja{"UcietePoO", "\033O" + P + "k", {{224, 0}, {'k'}}},
        Sekwencja{"ZlyBajtWSrodku", "\033[1\nk", {{224, 0}, {'k'}}},
        // Past 32 parameter bytes the sequence ends as an unknown key; the
        // rest arrives as ordinary keys.
        Sekwencja{"ZaDlugieParametry", "\033[" + std::string(35, '1') + "~",
                  {{224, 0}, {'1'}, {'1'}, {'~'}}}));

} // namespace
