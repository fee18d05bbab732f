#!/bin/sh
# The exact batch of every proper fraction L/M with M <= N (as bench_wsad's
# "every pair up to 1000"), by the Linux program and by ulamki.exe under
# Wine, the wall time of each and their ratio. Wine is started once before,
# so its own start-up is not in the Windows time.
#
#   sh bench/wsad_windows.sh ULAMKI WINE ULAMKI.EXE [N]
set -eu
linux=$1 wine=$2 exe=$3 n=${4:-1000}
wejscie=$(mktemp)
trap 'rm -f "$wejscie"' EXIT
awk -v n="$n" 'BEGIN { for (m = 2; m <= n; m++) for (l = 1; l < m; l++) print l "/" m }' > "$wejscie"

sekundy() {
    start=$(date +%s.%N)
    "$@" -e -1 - < "$wejscie" > /dev/null
    koniec=$(date +%s.%N)
    awk -v a="$start" -v b="$koniec" 'BEGIN { print b - a }'
}

"$wine" "$exe" --version > /dev/null
t_linux=$(sekundy "$linux")
t_windows=$(sekundy "$wine" "$exe")
awk -v n="$n" -v l="$t_linux" -v w="$t_windows" \
    'BEGIN { printf "exact, every pair up to %s: Linux %.2f s, Windows under Wine %.2f s (%.1f times)\n", n, l, w, w / l }'
