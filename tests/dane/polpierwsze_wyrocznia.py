#!/usr/bin/env python3
"""The table of products of large primes in polpierwsze.txt, with their
counts of two-term expansions, independently of the program.

Each number N is built from primes of 10 to 20 digits (and a few small
ones), each prime checked by a deterministic Miller-Rabin (the first
thirteen primes as bases decide every n below 3.3e24) and again by
sympy.isprime. 1/N = 1/x + 1/y with N < x < y holds exactly when
(x - N)(y - N) = N^2 with x - N < N, so the count is the number of
divisors of N^2 below N: (tau(N^2) - 1) / 2, tau taken from the known
factorisation and checked against sympy.factorint.

Usage: polpierwsze_wyrocznia.py > polpierwsze.txt
"""
import random

import sympy

BASES = [2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41]


def is_prime(n):
    assert n < 3317044064679887385961981
    if n < 2:
        return False
    for p in BASES:
        if n % p == 0:
            return n == p
    d, s = n - 1, 0
    while d % 2 == 0:
        d //= 2
        s += 1
    for a in BASES:
        x = pow(a, d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = x * x % n
            if x == n - 1:
                break
        else:
            return False
    return True


def prime_of(digits, rng):
    n = rng.randrange(10 ** (digits - 1), 10 ** digits) | 1
    while not is_prime(n):
        n += 2
    assert len(str(n)) == digits and sympy.isprime(n)
    return n


def count(factors):
    tau = 1
    for e in factors.values():
        tau *= 2 * e + 1
    return (tau - 1) // 2


def row(primes):
    factors = {}
    for p in primes:
        factors[p] = factors.get(p, 0) + 1
    n = 1
    for p in primes:
        n *= p
    assert sympy.factorint(n) == factors
    return n, count(factors)


def main():
    rng = random.Random(37)
    rows = [
        # two 10-digit primes; 2^32 and 2^33 neighbours (65 bits); the
        # least composite that passes Miller-Rabin to the first twelve
        # prime bases; two 15-digit primes (29 digits)
        [1000000007, 2000000011],
        [4294967291, 8589934583],
        [399165290221, 798330580441],
        [100000000000031, 200000000000027],
    ]
    for a in range(10, 21):
        rows.append([prime_of(a, rng), prime_of(a, rng)])
    rows.append([prime_of(12, rng), prime_of(17, rng)])
    rows.append([prime_of(20, rng), prime_of(20, rng)])
    p = prime_of(11, rng)
    rows.append([p, p, prime_of(14, rng)])       # a square times a prime
    rows.append([3, 7, prime_of(13, rng), prime_of(16, rng)])
    rows.append([prime_of(10, rng), prime_of(12, rng), prime_of(15, rng)])
    q = prime_of(18, rng)
    rows.append([q, q])                          # a prime's square
    print("# N and the number of x < y with 1/N = 1/x + 1/y (polpierwsze_wyrocznia.py)")
    for primes in rows:
        n, c = row(primes)
        print(n, c)


if __name__ == "__main__":
    main()
