# Drives CMake, so that `make run` and `make test` work on a fresh clone.

PREFIX     ?= /usr/local
BUILD      ?= build
RELEASE    ?= build-release
WINDOWS    ?= build-windows
SANITIZERS ?= build-sanitizers
TSAN       ?= build-tsan
FUZZ       ?= build-fuzz
BENCH      ?= build-bench
FUZZ_SECONDS ?= 120
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

BUILD_DEPS := g++ cmake make libgmp-dev libboost-dev libreadline-dev libflint-dev
TEST_DEPS  := libgtest-dev libgmp-dev groff-base dpkg-dev parallel
FUZZ_DEPS  := clang libclang-rt-14-dev
BENCH_DEPS := libbenchmark-dev python3
# The libraries built from Debian's source packages need the tools to fetch,
# unpack and configure them.
WIN_DEPS   := g++-mingw-w64-x86-64-posix dpkg-dev xz-utils debian-archive-keyring \
              m4 autoconf automake libtool python3
WINE_DEPS  := wine64

WINE       := /usr/lib/wine/wine64
# A Wine prefix of the build's own, so nothing outside the tree is touched.
export WINEPREFIX := $(abspath $(WINDOWS))/wine
export WINEDEBUG  := -all

.PHONY: all run install package test deps test-deps bench fuzz windows test-windows clean

all: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DULAMKI_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

run: all
	./$(RELEASE)/ulamki

# The program in $(PREFIX)/bin and its manual page in $(PREFIX)/share/man/man1
# (DESTDIR is honoured too).
install: all
	cmake --install $(RELEASE) --prefix $(PREFIX)

# A Debian package of the Release build: $(RELEASE)/ulamki_VERSION_ARCH.deb.
package: all
	@sh scripts/zaleznosci.sh dpkg-dev
	cd $(RELEASE) && cpack -G DEB

deps:
	@sh scripts/zaleznosci.sh $(BUILD_DEPS)

test-deps: deps
	@sh scripts/zaleznosci.sh $(TEST_DEPS)

# Every test twice: in a plain build, and with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run. Then the
# threaded batch (against one thread, and against arguments) and the counts
# and listings cut for threads and parts under ThreadSanitizer.
test: test-deps
	cmake -S . -B $(BUILD) -DULAMKI_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(SANITIZERS) -DULAMKI_SANITIZERY=ON -DULAMKI_WERROR=ON
	cmake --build $(SANITIZERS) -j $(JOBS)
	cd $(SANITIZERS) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(TSAN) -DULAMKI_TSAN=ON -DULAMKI_WERROR=ON
	cmake --build $(TSAN) -j $(JOBS) --target ulamki testy_watkow
	cd $(TSAN) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) -R '^(Wsad|Podzial)[./]'

# Benchmarks of the expansion, the methods, the layout, the searches and the
# count (Release), and whole batches beside their yardsticks; last the exact
# batch up to 1000 by the Linux program and by ulamki.exe under Wine.
bench: deps windows
	@sh scripts/zaleznosci.sh $(BENCH_DEPS) $(WINE_DEPS)
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DULAMKI_BENCH=ON -DULAMKI_TESTS=OFF
	cmake --build $(BENCH) -j $(JOBS) --target bench_rozklad bench_metody bench_szukanie bench_czynniki bench_wsad ulamki
	./$(BENCH)/bench/bench_rozklad
	./$(BENCH)/bench/bench_metody
	./$(BENCH)/bench/bench_szukanie
	./$(BENCH)/bench/bench_czynniki
	./$(BENCH)/bench/bench_wsad
	mkdir -p $(WINEPREFIX)
	status=0; sh bench/wsad_windows.sh ./$(BENCH)/ulamki $(WINE) $(WINDOWS)/ulamki.exe 1000 || status=$$?; \
		wineserver -k 2>/dev/null; exit $$status

# Whole sessions from arbitrary bytes, for FUZZ_SECONDS, with the sanitizers.
# New inputs go to $(FUZZ)/korpus; the seeds in tests/fuzz/korpus stay as they are.
fuzz: deps
	@sh scripts/zaleznosci.sh $(FUZZ_DEPS)
	cmake -S . -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DULAMKI_FUZZ=ON -DULAMKI_TESTS=OFF
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_sesji
	mkdir -p $(FUZZ)/korpus
	./$(FUZZ)/tests/fuzz/fuzz_sesji -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
		$(FUZZ)/korpus tests/fuzz/korpus

# A self-contained ulamki.exe, cross-built with MinGW-w64.
# GMP (with MPFR and FLINT) comes from Debian's sources, built once into
# $(WINDOWS)/biblioteki by scripts/biblioteki_windows.sh.
windows: deps
	@sh scripts/zaleznosci.sh $(WIN_DEPS)
	sh scripts/biblioteki_windows.sh $(WINDOWS)/biblioteki $(JOBS)
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DULAMKI_TESTS=OFF -DULAMKI_GMP_PREFIX=$(abspath $(WINDOWS))/biblioteki
	cmake --build $(WINDOWS) -j $(JOBS)

# One scripted session of ulamki.exe under Wine, in a pseudo-terminal; then
# its output against the Linux program's: the two-term counts of
# tests/dane/polpierwsze.txt and the exact expansion of every fraction with a
# denominator up to ZGODNOSC_DO.
ZGODNOSC_DO ?= 1000
test-windows: windows test-deps
	@sh scripts/zaleznosci.sh $(WINE_DEPS)
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target sesja_windows ulamki
	mkdir -p $(WINEPREFIX)
	status=0; ./$(BUILD)/tests/sesja_windows $(WINE) $(WINDOWS)/ulamki.exe && \
		sh tests/zgodnosc_windows.sh ./$(BUILD)/ulamki $(WINE) $(WINDOWS)/ulamki.exe \
			tests/dane/polpierwsze.txt $(ZGODNOSC_DO) || status=$$?; \
		wineserver -k 2>/dev/null; exit $$status

clean:
	rm -rf $(BUILD) $(RELEASE) $(WINDOWS) $(SANITIZERS) $(FUZZ) $(BENCH)
