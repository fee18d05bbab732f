#include "console/dekoder_klawiszy.h"

#include <cctype>
#include <cstdlib>

#include "console/konsola.h"

namespace {

constexpr unsigned char ESC = 27;
// Longer parameter runs than any real key sends are not kept.
constexpr std::size_t NAJDLUZSZE_PARAMETRY = 32;

constexpr Klawisz NIEZNANY{PREFIKS_ROZSZERZONY_224, 0};

constexpr Klawisz rozszerzony_224(int kod)
{
    return {PREFIKS_ROZSZERZONY_224, kod};
}

constexpr Klawisz rozszerzony_0(int kod)
{
    return {PREFIKS_ROZSZERZONY_0, kod};
}

// Final letter of ESC [ x or ESC O x: arrows, Home, End, Shift+Tab, F1 to F4.
Klawisz klawisz_litery(int litera)
{
    switch (litera) {
    case 'A': return rozszerzony_224(72);  // Up
    case 'B': return rozszerzony_224(80);  // Down
    case 'C': return rozszerzony_224(77);  // Right
    case 'D': return rozszerzony_224(75);  // Left
    case 'E': return rozszerzony_224(76);  // keypad 5
    case 'H': return rozszerzony_224(71);  // Home
    case 'F': return rozszerzony_224(79);  // End
    case 'Z': return rozszerzony_0(15);    // Shift+Tab
    case 'P': return rozszerzony_0(59);    // F1
    case 'Q': return rozszerzony_0(60);    // F2
    case 'R': return rozszerzony_0(61);    // F3
    case 'S': return rozszerzony_0(62);    // F4
    default: return NIEZNANY;
    }
}

// ESC [ number ~: the editing keys and the function keys.
Klawisz klawisz_tyldy(int numer)
{
    switch (numer) {
    case 1: case 7: return rozszerzony_224(71);  // Home
    case 2: return rozszerzony_224(82);          // Insert
    case 3: return rozszerzony_224(83);          // Delete
    case 4: case 8: return rozszerzony_224(79);  // End
    case 5: return rozszerzony_224(73);          // Page Up
    case 6: return rozszerzony_224(81);          // Page Down
    case 23: return rozszerzony_224(133);        // F11
    case 24: return rozszerzony_224(134);        // F12
    default: break;
    }
    if (numer >= 11 && numer <= 15)  // F1 to F5
        return rozszerzony_0(59 + numer - 11);
    if (numer >= 17 && numer <= 21)  // F6 to F10
        return rozszerzony_0(64 + numer - 17);
    return NIEZNANY;
}

// Alt with a key: the scan code of a letter, as a PC console gives it.
Klawisz klawisz_alt(unsigned char znak)
{
    static const std::string rzedy[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int poczatki[] = {16, 30, 44};
    for (int i = 0; i < 3; ++i) {
        std::size_t miejsce = rzedy[i].find(static_cast<char>(std::tolower(znak)));
        if (miejsce != std::string::npos)
            return rozszerzony_0(poczatki[i] + static_cast<int>(miejsce));
    }
    return rozszerzony_0(0);
}

bool bajt_parametru(unsigned char b)
{
    return b >= 0x20 && b <= 0x3f;
}

bool bajt_koncowy(unsigned char b)
{
    return b >= 0x40 && b <= 0x7e;
}

} // namespace

bool DekoderKlawiszy::gotowy(Klawisz wynik, Klawisz &klawisz)
{
    faza = Faza::POCZATEK;
    parametry.clear();
    klawisz = wynik;
    return true;
}

bool DekoderKlawiszy::bajt(unsigned char b, Klawisz &klawisz)
{
    switch (faza) {
    case Faza::POCZATEK:
        if (b == ESC) {
            faza = Faza::ESCAPE;
            return false;
        }
        if (b == PREFIKS_ROZSZERZONY_0)  // Ctrl-Space: a whole key, as the PC console gives it
            return gotowy(rozszerzony_0(3), klawisz);
        return gotowy({b}, klawisz);
    case Faza::ESCAPE:
        if (b == '[')
            faza = Faza::CSI;
        else if (b == 'O')
            faza = Faza::SS3;
        else
            return gotowy(klawisz_alt(b), klawisz);
        return false;
    case Faza::CSI:
        if (b == '[' && parametry.empty()) {  // Linux console: ESC [ [ A to E are F1 to F5
            faza = Faza::CSI_LINUX;
            return false;
        }
        if (bajt_parametru(b) && parametry.size() < NAJDLUZSZE_PARAMETRY) {
            parametry.push_back(static_cast<char>(b));
            return false;
        }
        if (!bajt_koncowy(b))
            return gotowy(NIEZNANY, klawisz);  // malformed: still one key
        if (b == '~')
            return gotowy(klawisz_tyldy(std::atoi(parametry.c_str())), klawisz);
        return gotowy(klawisz_litery(b), klawisz);  // ESC [ 1 ; 5 C and the like: the modifier is dropped
    case Faza::CSI_LINUX:
        return gotowy(b >= 'A' && b <= 'E' ? rozszerzony_0(59 + b - 'A') : NIEZNANY, klawisz);
    case Faza::SS3:
        return gotowy(klawisz_litery(b), klawisz);
    }
    return false;
}

bool DekoderKlawiszy::cisza(Klawisz &klawisz)
{
    if (faza == Faza::POCZATEK)
        return false;
    return gotowy(faza == Faza::ESCAPE ? Klawisz{ESC} : NIEZNANY, klawisz);
}
