// Where a conversion's results and messages go, handed to it as a
// parameter: standard output and standard error, or a batch chunk's own
// strings on the thread that converts it. Whoever converts writes to the
// channel it was given and never asks which thread it is on.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

class Kanal {
public:
    virtual ~Kanal() = default;

    // The stream the results go to.
    virtual std::ostream &wyniki() = 0;
    // One message, said as `ulamki: TEKST` on its own line, after every
    // result written to the channel before it.
    virtual void zglos(std::string_view tekst) = 0;
    // The string the results end in, everything written to the stream so
    // far already there: a result appended to it comes after them with no
    // copy through the stream. nullptr when the results go to a stream only.
    virtual std::string *napis_wynikow() { return nullptr; }
    // Said before a line that may take long: what was written so far is
    // complete (`wypisal`: a result among it) and may reach the reader
    // while the line runs. Standard output has it already.
    virtual void wiersze_gotowe(bool wypisal) { static_cast<void>(wypisal); }
};

// Standard output (std::cout) and standard error (zglos, wyjscie.h).
class KanalStandardowy : public Kanal {
public:
    std::ostream &wyniki() override;
    void zglos(std::string_view tekst) override;
};

// What a channel into strings was given: the results, the messages (whole
// lines as standard error gets them, `ulamki: ` and all), and for each
// message how much of the results came before it and where its line ends.
struct Ujscie {
    struct Miejsce {
        std::size_t wyjscie;
        std::size_t zgloszenia;
    };
    std::string wyjscie;
    std::string zgloszenia;
    std::vector<Miejsce> miejsca;
};

// Results appended to a string through a small buffer of their own: most
// pieces are copied inline, with no call. A message flushes it first, so it
// knows how much output came before it.
class DoNapisu : public std::streambuf {
public:
    explicit DoNapisu(std::string &napis) : napis_(napis) { setp(bufor_, bufor_ + sizeof bufor_); }

protected:
    int_type overflow(int_type z) override;
    std::streamsize xsputn(const char *tekst, std::streamsize ile) override;
    int sync() override;

private:
    std::string &napis_;
    char bufor_[4096];
};

// Into an Ujscie, kept apart from every other channel's; the stream is
// flushed into it by the messages, by napis_wynikow and by the destructor.
class KanalDoNapisu : public Kanal {
public:
    explicit KanalDoNapisu(Ujscie &ujscie) : ujscie_(ujscie), bufor_(ujscie.wyjscie), strumien_(&bufor_) {}
    ~KanalDoNapisu() override { strumien_.flush(); }
    KanalDoNapisu(const KanalDoNapisu &) = delete;
    KanalDoNapisu &operator=(const KanalDoNapisu &) = delete;

    std::ostream &wyniki() override { return strumien_; }
    void zglos(std::string_view tekst) override;
    std::string *napis_wynikow() override;

private:
    Ujscie &ujscie_;
    DoNapisu bufor_;
    std::ostream strumien_;
};
