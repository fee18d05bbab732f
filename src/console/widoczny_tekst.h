// Text from the input quoted so that showing it cannot move the cursor, ring
// the bell or change the terminal's state.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from the input made safe to show: a control byte (C0, DEL, C1) or a
// byte that is no part of a valid UTF-8 character becomes a visible octal
// escape such as \033, and a backslash becomes \\. At most `najwiecej` bytes
// of `tekst` are shown, never cutting a character; `uciety` tells whether
// anything was left out.
std::string widoczny_tekst(std::string_view tekst, std::size_t najwiecej, bool &uciety);
std::string widoczny_tekst(std::string_view tekst);
