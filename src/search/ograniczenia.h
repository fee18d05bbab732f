// Which denominators an expansion may have: one value, built once from the
// options, and the only thing any walk, driver or fallback asks about it.
// Each rule is written here once: whether d is allowed, the candidates
// after d, the allowed ones up to a bound as a list (with the sums the
// dense bounds need), and what the constraints alone rule out. A
// denominator they reject is never a cut by a search's bound: a larger
// bound would not allow it either.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "arithmetic/calkowite.h"
#include "arithmetic/liczba.h"

// The allowed denominators from a least one up to a bound, as a list, for
// the walks that go over them one by one (the dense step, the dense walk).
struct ListaDozwolonych {
    std::vector<std::uint64_t> dozwolone;  // increasing
    // The sums of the reciprocals, and of the denominators, of those
    // before each position: the k terms from position i on add up to
    // odwrotnosci[i + k] - odwrotnosci[i].
    std::vector<double> odwrotnosci, sumy;
    // pozycje[v]: the position of the first allowed denominator at least v;
    // przed[v]: how many numbers below v the constraints alone allow (a
    // list cut by a filter too tells by it what the filter took).
    std::vector<std::uint32_t> pozycje, przed;

    bool pusta() const { return dozwolone.empty(); }

    // The position of the first denominator at least v.
    std::size_t pozycja(Liczba128 v) const
    {
        return v < pozycje.size() ? pozycje[static_cast<std::size_t>(v)] : dozwolone.size();
    }

    // Whether something the constraints allow in [od, do_] (do_ within the
    // list) is not on it.
    bool przyciety(std::uint64_t od, std::uint64_t do_) const
    {
        return od <= do_ && pozycja(do_ + 1) - pozycja(od) < przed[do_ + 1] - przed[od];
    }
};

class Ograniczenia {
public:
    // Settled divisors at most: a search split on a large prime settles one
    // per split, and the splits nest at most once per prime of m.
    static constexpr std::size_t NAJWIECEJ_WYKLUCZONYCH = 16;

    // --min-denominator, --max-denominator (0: none) and --odd.
    void ustaw_od(std::uint64_t od) { od_ = od < 1 ? 1 : od; }
    void ustaw_do(std::uint64_t najwiekszy) { do_ = najwiekszy; }
    void ustaw_nieparzyste() { nieparzyste_ = true; }
    // No multiple of q from now on: a search split on a large prime has
    // settled them. Only while there is room for one more.
    bool miejsce_na_wykluczenie() const { return wykluczone_ < NAJWIECEJ_WYKLUCZONYCH; }
    void wyklucz_wielokrotnosci(std::uint64_t q) { wielokrotnosci_[wykluczone_++] = q; }

    // The least allowed denominator is at least this.
    std::uint64_t od() const { return od_; }
    // Every allowed denominator is at most this; 0: no such bound (the
    // digit limit still holds).
    std::uint64_t najwiekszy() const { return do_; }
    bool tylko_nieparzyste() const { return nieparzyste_; }
    // Whether the range is narrowed (for the reason texts and the
    // fallback, which knows nothing of a range).
    bool zawezone() const { return od_ > 1 || do_ > 0; }
    // Whether every number of the range is allowed: the pair counts may
    // then count divisors without looking at the pairs.
    bool caly_zakres() const { return !nieparzyste_ && wykluczone_ == 0; }

    // Whether d may be a denominator.
    bool dozwolony(std::uint64_t d) const
    {
        if (d < od_ || (do_ != 0 && d > do_) || (nieparzyste_ && d % 2 == 0))
            return false;
        for (std::size_t i = 0; i < wykluczone_; ++i)
            if (d % wielokrotnosci_[i] == 0)
                return false;
        return true;
    }
    bool dozwolony(Liczba128 d) const;
    bool dozwolony(const Liczba &d) const;

    // The candidates: every allowed denominator lies on the progression of
    // step odstep() through pierwszy_od(od()). The walks step along it and,
    // unless caly_zakres(), ask dozwolony() of each candidate.
    std::uint64_t odstep() const { return nieparzyste_ ? 2 : 1; }
    // The first candidate at least d, and the last at most d (d >= 1).
    std::uint64_t pierwszy_od(std::uint64_t d) const
    {
        if (d < od_)
            d = od_;
        return nieparzyste_ && d % 2 == 0 ? d + 1 : d;
    }
    Liczba128 pierwszy_od(Liczba128 d) const
    {
        if (d < od_)
            d = od_;
        return nieparzyste_ && d % 2 == 0 ? d + 1 : d;
    }
    Liczba pierwszy_od(const Liczba &d) const;
    Liczba128 ostatni_do(Liczba128 d) const { return nieparzyste_ && d % 2 == 0 ? d - 1 : d; }
    Liczba ostatni_do(const Liczba &d) const;
    // The allowed denominators from `od` to B that `filtr` keeps too
    // (filtr[d] != 0; numbers past its end are out), when one is given.
    ListaDozwolonych lista(std::uint64_t od, std::uint64_t B, const std::vector<char> *filtr) const;

    // The most k allowed denominators from d on add up to in reciprocals
    // were there no largest one: the k smallest of them.
    long double najwiecej_odwrotnosci(std::size_t k, std::uint64_t d) const;

    // Whether the constraints alone leave a fraction of denominator m
    // (lowest terms) no expansion, whatever the number of terms: odd
    // denominators add up to a fraction of odd denominator.
    bool wykluczaja(const Liczba &m) const;

    // The options that say these constraints, for a reason text: "
    // --min-denominator=N --max-denominator=N" (those given).
    std::string opcje_zakresu() const;

private:
    std::uint64_t od_ = 1, do_ = 0;
    bool nieparzyste_ = false;
    std::array<std::uint64_t, NAJWIECEJ_WYKLUCZONYCH> wielokrotnosci_{};
    std::size_t wykluczone_ = 0;
};
