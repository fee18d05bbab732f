#!/bin/sh
# Builds the Debian package from the built tree, unpacks it into a temporary
# folder and runs the unpacked program through one scripted session.
set -eu
config=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cpack -G DEB -B "$tmp/out" --config "$config" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/out/*.deb)
dpkg-deb -f "$deb" Package Version Depends Recommends
dpkg-deb -x "$deb" "$tmp/root"
test -f "$tmp/root/usr/share/man/man1/ulamki.1" || { echo "no manual page in the package"; exit 1; }
grep -q "GNU GENERAL PUBLIC LICENSE" "$tmp/root/usr/share/doc/ulamki/copyright" || { echo "no copyright file in the package"; exit 1; }

out=$(printf 'z3\n4\nk' | setsid -w "$tmp/root/usr/bin/ulamki")
for expected in "Z - ZAMIANA ULAMKOW" "   3     1     1     1    " "   4     2     5     20   "; do
    case "$out" in
        *"$expected"*) ;;
        *) echo "missing from the session: '$expected'"; echo "$out"; exit 1 ;;
    esac
done
echo "package: unpacked program converts 3/4"
