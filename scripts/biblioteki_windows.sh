#!/bin/sh
# GMP, MPFR and FLINT for the Windows build, cross-compiled with MinGW-w64
# as static libraries into PREFIX (lib/ and include/), from Debian's own
# source packages: Debian ships none of them built for MinGW.
#
#   sh scripts/biblioteki_windows.sh PREFIX [JOBS]
#
# The sources come through apt with a configuration of this script's own
# (deb-src lines in PREFIX/../zrodla/apt), so the machine's apt setup stays
# as it is and apt still checks every file against Debian's signed index.
# Each library that PREFIX already holds is skipped: only the first
# `make windows` pays for the builds, on 2 cores GMP about 2 minutes, MPFR
# 1, FLINT 10 to 15 (17 minutes of processor time).
#
# FLINT 2.9 goes through the CMake build in its tree: its own configure runs
# test programs, which a cross build cannot. It has every module built, and
# none of its tests.
set -eu

if [ $# -lt 1 ]; then
    echo "Usage: $0 PREFIX [JOBS]" >&2
    exit 2
fi
mkdir -p "$1"
PREFIX=$(cd "$1" && pwd)
JOBS=${2:-2}
ZRODLA=$(dirname "$PREFIX")/zrodla
HOST=x86_64-w64-mingw32
CC=$HOST-gcc-posix
CXX=$HOST-g++-posix

gotowe() { [ -f "$PREFIX/lib/lib$1.a" ] && [ -f "$PREFIX/gotowe-$1" ]; }

if gotowe gmp && gotowe mpfr && gotowe flint; then
    exit 0
fi

mkdir -p "$ZRODLA/apt/lists/partial" "$ZRODLA/apt/cache/archives/partial"
cat > "$ZRODLA/apt/zrodla.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_zrodel() {
    # The sandbox user _apt may not write the build folder; root downloads.
    apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$ZRODLA/apt" \
        -o Dir::State::Lists="$ZRODLA/apt/lists" -o Dir::Cache="$ZRODLA/apt/cache" \
        -o APT::Sandbox::User=root "$@"
}
apt_zrodel update

# Unpacks the source package $1 (Debian's patches applied) to $ZRODLA/$2.
rozpakuj() {
    rm -rf "${ZRODLA:?}/$2"
    (cd "$ZRODLA" && apt_zrodel source --download-only "$1" &&
        dpkg-source -x "$(ls -t "$1"_*.dsc | head -n 1)" "$2")
}

# An autotools package: configured out of its tree, built and installed.
autotools() {
    nazwa=$1
    shift
    rm -rf "$ZRODLA/budowa-$nazwa"
    mkdir -p "$ZRODLA/budowa-$nazwa"
    (cd "$ZRODLA/budowa-$nazwa" &&
        "$ZRODLA/$nazwa/configure" --host=$HOST CC=$CC --enable-static --disable-shared \
            --prefix="$PREFIX" "$@" &&
        make -j "$JOBS" && make install)
}

if ! gotowe gmp; then
    rozpakuj gmp gmp
    # Debian's patches leave out the manual's folder from configure.ac, so
    # configure is made anew, as Debian's own build does.
    (cd "$ZRODLA/gmp" && autoreconf -fi)
    autotools gmp
    touch "$PREFIX/gotowe-gmp"
fi

if ! gotowe mpfr; then
    rozpakuj mpfr4 mpfr
    autotools mpfr --with-gmp="$PREFIX"
    touch "$PREFIX/gotowe-mpfr"
fi

if ! gotowe flint; then
    rozpakuj flint flint
    rm -rf "$ZRODLA/budowa-flint"
    # Answers for the checks that would run a program; the population count
    # is the compiler's builtin, with no instruction newer than x86-64 (the
    # program must start on any 64-bit Windows machine). No link-time
    # optimisation: the library is linked into a program built without it.
    cmake -S "$ZRODLA/flint" -B "$ZRODLA/budowa-flint" \
        -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
        -DCMAKE_C_COMPILER=$CC -DCMAKE_CXX_COMPILER=$CXX -DCMAKE_RC_COMPILER=$HOST-windres \
        -DCMAKE_FIND_ROOT_PATH="/usr/$HOST;$PREFIX" -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
        -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF \
        -DIPO_SUPPORTED=OFF -DHAS_FLAG_MPOPCNT=OFF -DFLINT_USES_POPCNT=ON \
        -DGMP_INCLUDE_DIRS="$PREFIX/include" -DGMP_LIBRARIES="$PREFIX/lib/libgmp.a" \
        -DMPFR_INCLUDE_DIRS="$PREFIX/include" -DMPFR_LIBRARIES="$PREFIX/lib/libmpfr.a" \
        -DCMAKE_INSTALL_PREFIX="$PREFIX"
    cmake --build "$ZRODLA/budowa-flint" -j "$JOBS"
    cmake --install "$ZRODLA/budowa-flint"
    touch "$PREFIX/gotowe-flint"
fi
