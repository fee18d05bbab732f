#include "console/kanal.h"

#include <iostream>

#include "console/wyjscie.h"

std::ostream &KanalStandardowy::wyniki()
{
    return std::cout;
}

void KanalStandardowy::zglos(std::string_view tekst)
{
    ::zglos(tekst);
}

DoNapisu::int_type DoNapisu::overflow(int_type z)
{
    sync();
    if (z != traits_type::eof())
        napis_.push_back(static_cast<char>(z));
    return traits_type::not_eof(z);
}

std::streamsize DoNapisu::xsputn(const char *tekst, std::streamsize ile)
{
    if (ile <= epptr() - pptr()) {
        traits_type::copy(pptr(), tekst, static_cast<std::size_t>(ile));
        pbump(static_cast<int>(ile));
        return ile;
    }
    sync();
    napis_.append(tekst, static_cast<std::size_t>(ile));
    return ile;
}

int DoNapisu::sync()
{
    napis_.append(pbase(), pptr());
    setp(bufor_, bufor_ + sizeof bufor_);
    return 0;
}

void KanalDoNapisu::zglos(std::string_view tekst)
{
    constexpr std::string_view NAZWA = "ulamki: ";
    bufor_.pubsync();
    ujscie_.zgloszenia.append(NAZWA).append(tekst).push_back('\n');
    ujscie_.miejsca.push_back({ujscie_.wyjscie.size(), ujscie_.zgloszenia.size()});
}

std::string *KanalDoNapisu::napis_wynikow()
{
    bufor_.pubsync();
    return &ujscie_.wyjscie;
}
