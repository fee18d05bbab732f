#!/bin/sh
# ulamki.exe under Wine against the Linux program built from the same
# sources, output for output: the two-term count of 1/N for every N of a
# table (each count also the table's own), and the exact expansion of every
# proper fraction L/M with M <= N, as one batch.
#
#   sh tests/zgodnosc_windows.sh ULAMKI WINE ULAMKI.EXE TABLE N
#
# A Windows program's standard output in text mode ends each line with
# "\r\n"; the Linux output is compared with that line end added, so any
# other difference, a stray "\r" too, is one.
set -eu
if [ $# -ne 5 ]; then
    echo "Usage: $0 ULAMKI WINE ULAMKI.EXE TABLE N" >&2
    exit 2
fi
linux=$1 wine=$2 exe=$3 tabela=$4 n=$5
katalog=$(mktemp -d)
trap 'rm -rf "$katalog"' EXIT
dobrze=0 zle=0

# Runs the Linux program and the Windows one with the same arguments and
# input, $1 naming the case; `oczekiwane`, when set, is what Linux must print.
porownaj() {
    nazwa=$1
    shift
    "$linux" "$@" < "$katalog/wejscie" > "$katalog/linux" || true
    "$wine" "$exe" "$@" < "$katalog/wejscie" > "$katalog/windows" || true
    sed 's/$/\r/' "$katalog/linux" > "$katalog/linux-crlf"
    if [ -n "${oczekiwane:-}" ] && [ "$(cat "$katalog/linux")" != "$oczekiwane" ]; then
        echo "FAILED $nazwa: Linux printed $(cat "$katalog/linux"), the table says $oczekiwane"
        zle=$((zle + 1))
    elif ! cmp -s "$katalog/linux-crlf" "$katalog/windows"; then
        echo "FAILED $nazwa: Windows and Linux differ (Linux with CRLF, then Windows):"
        diff "$katalog/linux-crlf" "$katalog/windows" | head -n 20 | cat -A
        zle=$((zle + 1))
    else
        dobrze=$((dobrze + 1))
    fi
}

: > "$katalog/wejscie"
while read -r mianownik liczba; do
    case $mianownik in '' | '#'*) continue ;; esac
    oczekiwane="1/$mianownik: $liczba"
    porownaj "--count 2 1/$mianownik" --count 2 "1/$mianownik"
done < "$tabela"

oczekiwane=
awk -v n="$n" 'BEGIN { for (m = 2; m <= n; m++) for (l = 1; l < m; l++) print l "/" m }' > "$katalog/wejscie"
porownaj "-e -1, every L/M with M <= $n" -e -1 -

echo "$dobrze passed, $zle failed"
[ "$zle" -eq 0 ]
