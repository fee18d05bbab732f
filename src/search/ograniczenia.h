// Which denominators an expansion may have: one value, built once from the
// options, and the only thing any walk, driver or fallback asks about it.
// Besides a range and parity it may ask for squares, multiples of a
// number, numbers with small prime factors only, or the members of a set
// read from a file; each is one more rule in dozwolony() and, where the
// allowed numbers are sparse, in the candidates the walks step through.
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

// A set of denominators given by value (a file's, or the smooth numbers up
// to a bound): increasing, no repeats. Whoever builds it keeps it for as
// long as any question that points to it.
struct ZbiorMianownikow {
    std::string nazwa;  // the file's name as shown in messages; empty when not from a file
    std::vector<std::uint64_t> liczby;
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
    // --squares, --multiple-of=N, --smooth=P (with, when there is one, the
    // list of the P-smooth numbers up to where they matter) and
    // --denominators-from=FILE. The sets must outlive the value.
    void ustaw_kwadraty();
    void ustaw_wielokrotnosc(std::uint64_t n);
    void ustaw_gladkie(std::uint64_t p, const ZbiorMianownikow *lista);
    void ustaw_zbior(const ZbiorMianownikow *zbior) { zbior_ = zbior; }
    // No multiple of q from now on: a search split on a large prime has
    // settled them. Only while there is room for one more.
    bool miejsce_na_wykluczenie() const { return wykluczone_ < NAJWIECEJ_WYKLUCZONYCH; }
    void wyklucz_wielokrotnosci(std::uint64_t q) { wielokrotnosci_[wykluczone_++] = q; }

    // The least allowed denominator is at least this.
    std::uint64_t od() const { return od_; }
    // Every allowed denominator is at most this (the largest given, or the
    // last of a set from a file); 0: no such bound (the digit limit still
    // holds).
    std::uint64_t najwiekszy() const
    {
        const std::uint64_t koniec = koniec_zbioru();
        return koniec != 0 && (do_ == 0 || koniec < do_) ? koniec : do_;
    }
    bool tylko_nieparzyste() const { return nieparzyste_; }
    // Whether a set beyond range and parity is asked for.
    bool ze_zbiorem() const { return kwadraty_ || wielokrotnosc_ > 1 || gladkosc_ > 0 || zbior_ != nullptr; }
    // Whether the allowed numbers are narrowed (for the reason texts and
    // the fallback, which knows nothing of them).
    bool zawezone() const { return od_ > 1 || do_ > 0 || ze_zbiorem(); }
    // Whether every number of the range is allowed: the pair counts may
    // then count divisors without looking at the pairs.
    bool caly_zakres() const { return !nieparzyste_ && wykluczone_ == 0 && !ze_zbiorem(); }
    // Whether the candidates jump from one allowed number to the next
    // (squares, a given set) rather than step by odstep().
    bool skacze() const { return kwadraty_ || generator() != nullptr; }
    // Whether finitely many numbers are allowed: a largest one, or a file.
    bool skonczony() const { return do_ > 0 || zbior_ != nullptr; }
    // The largest allowed denominator when the set is finite by itself
    // (a file), else 0.
    std::uint64_t koniec_zbioru() const { return zbior_ != nullptr && !zbior_->liczby.empty() ? zbior_->liczby.back() : 0; }

    // Whether d may be a denominator.
    bool dozwolony(std::uint64_t d) const
    {
        if (d < od_ || (do_ != 0 && d > do_) || (nieparzyste_ && d % 2 == 0) || d % wielokrotnosc_ != 0)
            return false;
        for (std::size_t i = 0; i < wykluczone_; ++i)
            if (d % wielokrotnosci_[i] == 0)
                return false;
        return !ze_zbiorem() || w_zbiorach(d);
    }
    bool dozwolony(Liczba128 d) const;
    bool dozwolony(const Liczba &d) const;

    // The candidates: every allowed denominator lies on the progression of
    // step odstep() (the multiples of N, odd ones with --odd) through
    // pierwszy_od(od()). The walks step along it, or by kolejny() where
    // skacze(), and unless caly_zakres() ask dozwolony() of each candidate.
    std::uint64_t odstep() const { return nieparzyste_ ? 2 * wielokrotnosc_ : wielokrotnosc_; }
    // The first candidate at least d, and the last at most d (d >= 1): on
    // the progression, and a square or a member of the set where those
    // are asked for. Past the last member of a finite set the first is
    // beyond every last one.
    std::uint64_t pierwszy_od(std::uint64_t d) const
    {
        if (d < od_)
            d = od_;
        if (!skacze() && wielokrotnosc_ == 1)
            return nieparzyste_ && d % 2 == 0 ? d + 1 : d;
        return pierwszy_skok(d);
    }
    Liczba128 pierwszy_od(Liczba128 d) const
    {
        if (d < od_)
            d = od_;
        if (!skacze() && wielokrotnosc_ == 1)
            return nieparzyste_ && d % 2 == 0 ? d + 1 : d;
        return pierwszy_skok_128(d);
    }
    Liczba pierwszy_od(const Liczba &d) const;
    Liczba128 ostatni_do(Liczba128 d) const
    {
        if (!skacze() && wielokrotnosc_ == 1)
            return nieparzyste_ && d % 2 == 0 ? d - 1 : d;
        return ostatni_skok_128(d);
    }
    Liczba ostatni_do(const Liczba &d) const;
    // The candidate after the candidate d.
    std::uint64_t kolejny(std::uint64_t d) const { return skacze() ? pierwszy_skok(d + 1) : d + odstep(); }
    Liczba128 kolejny(Liczba128 d) const { return pierwszy_od(Liczba128(d + 1)); }
    Liczba kolejny(const Liczba &d) const { return pierwszy_od(Liczba(d + 1)); }
    // The allowed denominators from `od` to B that `filtr` keeps too
    // (filtr[d] != 0; numbers past its end are out), when one is given.
    ListaDozwolonych lista(std::uint64_t od, std::uint64_t B, const std::vector<char> *filtr) const;

    // The most k allowed denominators from d on add up to in reciprocals
    // were there no largest one: the k smallest of them.
    long double najwiecej_odwrotnosci(std::size_t k, std::uint64_t d) const;

    // Whether the constraints alone leave l/m (lowest terms) no expansion
    // into `wyrazy` terms (0: any number of them): odd denominators add up
    // to a fraction of odd denominator; K odd ones, over their odd lcm D,
    // to N/D with N = K (mod 2), and N = l (D/m) with D/m odd, so K = l
    // (mod 2); no number is allowed; or a prime power of m divides no
    // allowed denominator (the sum of reciprocals of numbers each with
    // fewer factors p than m has has fewer factors p in its denominator
    // than m).
    bool wykluczaja(const Liczba &l, const Liczba &m, std::size_t wyrazy) const
    {
        return !powod_wykluczenia(l, m, wyrazy).empty();
    }
    // Why, in words; empty when they do not.
    std::string powod_wykluczenia(const Liczba &l, const Liczba &m, std::size_t wyrazy) const;
    // The parity part of it alone, for the drivers that try K after K:
    // odd denominators only, m odd, and K of the other parity than l.
    bool parzystosc_wyklucza(const Liczba &l, const Liczba &m, std::size_t wyrazy) const
    {
        return wyrazy > 0 && !parzysta(m) && parzysta(l) != (wyrazy % 2 == 0) && same_nieparzyste();
    }
    // Whether every allowed denominator is odd: --odd, or a settled
    // multiple of 2, or a finite set (looked through as far as is cheap)
    // with no even member; false when that is not sure.
    bool same_nieparzyste() const;
    // Whether no number at all is allowed.
    bool pusty() const;

    // The options that say these constraints, for a reason text: "
    // --min-denominator=N --max-denominator=N --squares ..." (those given).
    std::string opcje_zakresu() const;

private:
    // The members of a set given by value that the walks jump through:
    // the file's, or else the smooth numbers listed.
    const ZbiorMianownikow *generator() const { return zbior_ != nullptr ? zbior_ : gladkie_; }
    // The rules beyond range, parity and multiples.
    bool w_zbiorach(std::uint64_t d) const;
    // dozwolony() were there no largest denominator.
    bool dozwolony_bez_najwiekszego(std::uint64_t d) const;
    // pierwszy_od() where the candidates jump or step by more than 2.
    std::uint64_t pierwszy_skok(std::uint64_t d) const;
    Liczba128 pierwszy_skok_128(Liczba128 d) const;
    std::uint64_t ostatni_skok(std::uint64_t d) const;
    Liczba128 ostatni_skok_128(Liczba128 d) const;
    // Whether d lies on the progression of the candidates.
    template <typename T> bool na_postepie(const T &d) const
    {
        return d % wielokrotnosc_ == 0 && (!nieparzyste_ || d % 2 != 0);
    }

    std::uint64_t od_ = 1, do_ = 0;
    bool nieparzyste_ = false;
    bool kwadraty_ = false;
    std::uint64_t wielokrotnosc_ = 1;
    // The least r with N | r^2: the squares that are multiples of N are
    // those of the multiples of r.
    std::uint64_t pierwiastek_ = 1;
    std::uint64_t gladkosc_ = 0;  // 0: any prime factors
    const ZbiorMianownikow *gladkie_ = nullptr, *zbior_ = nullptr;
    std::array<std::uint64_t, NAJWIECEJ_WYKLUCZONYCH> wielokrotnosci_{};
    std::size_t wykluczone_ = 0;
};
