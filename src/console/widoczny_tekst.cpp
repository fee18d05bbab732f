/*
 * Copies text one character at a time, with escapes in place of what a terminal might obey or what
 * does not decode. widoczny_tekst has znak_utf8 measure each character, sterujacy pick out
 * controls and dopisz_ose write their bytes in octal. The first two read the leading byte
 * unchecked, so they need non-empty text.
 */
#include "console/widoczny_tekst.h"

#include <algorithm>

namespace {

// The length of the valid UTF-8 character that starts `tekst`, or 0.
std::size_t znak_utf8(std::string_view tekst)
{
    const auto b = static_cast<unsigned char>(tekst[0]);
    std::size_t dlugosc = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    if (dlugosc == 0 || dlugosc > tekst.size())
        return 0;
    // The mask drops the length bits of the first byte: for c4 85 it is 0x1f, which leaves 4, and
    // the second byte's 5 makes 4 * 64 + 5 = 0x105.
    char32_t kod = dlugosc == 1 ? b : b & (0x7f >> dlugosc);
    for (std::size_t i = 1; i < dlugosc; ++i) {
        const auto c = static_cast<unsigned char>(tekst[i]);
        if ((c >> 6) != 0x2)
            return 0;
        kod = (kod << 6) | (c & 0x3f);
    }
    // Overlong forms, surrogates and values past Unicode are no characters.
    static constexpr char32_t NAJMNIEJSZY[] = {0, 0, 0x80, 0x800, 0x10000};
    if (kod < NAJMNIEJSZY[dlugosc] || (kod >= 0xd800 && kod <= 0xdfff) || kod > 0x10ffff)
        return 0;
    return dlugosc;
}

bool sterujacy(std::string_view znak)
{
    const auto b = static_cast<unsigned char>(znak[0]);
    if (znak.size() == 1)
        return b < 0x20 || b == 0x7f;
    // C1 controls, U+0080 to U+009F, which some terminals obey.
    return b == 0xc2 && static_cast<unsigned char>(znak[1]) < 0xa0;
}

void dopisz_ose(std::string &wynik, std::string_view bajty)
{
    // Three digits for each byte, so a digit that follows in the text cannot join the escape; byte
    // 27 gives 0, 3, 3.
    for (char z : bajty) {
        const auto b = static_cast<unsigned char>(z);
        wynik += '\\';
        wynik += static_cast<char>('0' + (b >> 6));
        wynik += static_cast<char>('0' + ((b >> 3) & 7));
        wynik += static_cast<char>('0' + (b & 7));
    }
}

} // namespace

std::string widoczny_tekst(std::string_view tekst, std::size_t najwiecej, bool &uciety)
{
    std::string wynik;
    std::size_t i = 0;
    while (i < tekst.size()) {
        // An invalid byte counts as one, so the loop keeps advancing and decoding resumes at the
        // next byte.
        std::size_t dlugosc = std::max<std::size_t>(znak_utf8(tekst.substr(i)), 1);
        // The limit counts input bytes; with escapes the result can be four times as long.
        if (i + dlugosc > najwiecej)
            break;
        std::string_view znak = tekst.substr(i, dlugosc);
        if (znak_utf8(znak) == 0 || sterujacy(znak))
            dopisz_ose(wynik, znak);
        else if (znak == "\\")
            wynik += "\\\\";
        else
            wynik += znak;
        i += dlugosc;
    }
    uciety = i < tekst.size();
    return wynik;
}

std::string widoczny_tekst(std::string_view tekst)
{
    bool uciety = false;
    return widoczny_tekst(tekst, tekst.size(), uciety);
}
