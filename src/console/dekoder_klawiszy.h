// Turns the bytes a terminal sends into keys with the codes of the PC
// console: a character key is one code; an extended key (arrows, function
// keys, Alt with a letter) is a prefix, 0 or 224, and a second code. Pure:
// bytes and "nothing more came in time" in, keys out.
#pragma once

#include <string>

struct Klawisz {
    int kod;                  // the character code, or the extended-key prefix
    int drugi_kod = BRAK;     // an extended key's second code
    static constexpr int BRAK = -1;
};

class DekoderKlawiszy {
public:
    // Takes one byte; true when it completes a key, which is left in `klawisz`.
    bool bajt(unsigned char b, Klawisz &klawisz);

    // Nothing more came within the wait for the rest of a sequence: a lone
    // Escape, or a sequence cut short. True when that completes a key.
    bool cisza(Klawisz &klawisz);

    // Whether a sequence has begun, so the next byte is to be waited for
    // only briefly before calling cisza().
    bool w_trakcie() const { return faza != Faza::POCZATEK; }

private:
    enum class Faza { POCZATEK, ESCAPE, CSI, CSI_LINUX, SS3 };

    bool gotowy(Klawisz wynik, Klawisz &klawisz);

    Faza faza = Faza::POCZATEK;
    std::string parametry;
};
