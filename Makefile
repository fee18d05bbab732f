# Drives CMake, so that `make run` and `make test` work on a fresh clone.

BUILD      ?= build
RELEASE    ?= build-release
WINDOWS    ?= build-windows
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

BUILD_DEPS := g++ cmake make
TEST_DEPS  := libgtest-dev libgmp-dev
WIN_DEPS   := g++-mingw-w64-x86-64-posix
WINE_DEPS  := wine64

WINE       := /usr/lib/wine/wine64
# A Wine prefix of the build's own, so nothing outside the tree is touched.
export WINEPREFIX := $(abspath $(WINDOWS))/wine
export WINEDEBUG  := -all

.PHONY: all run test deps test-deps windows test-windows clean

all: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DULAMKI_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

run: all
	./$(RELEASE)/ulamki

deps:
	@sh scripts/zaleznosci.sh $(BUILD_DEPS)

test-deps: deps
	@sh scripts/zaleznosci.sh $(TEST_DEPS)

test: test-deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# A self-contained ulamki.exe, cross-built with MinGW-w64.
windows: deps
	@sh scripts/zaleznosci.sh $(WIN_DEPS)
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DULAMKI_TESTS=OFF
	cmake --build $(WINDOWS) -j $(JOBS)

# One scripted session of ulamki.exe under Wine, in a pseudo-terminal.
test-windows: windows test-deps
	@sh scripts/zaleznosci.sh $(WINE_DEPS)
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target sesja_windows
	mkdir -p $(WINEPREFIX)
	status=0; ./$(BUILD)/tests/sesja_windows $(WINE) $(WINDOWS)/ulamki.exe || status=$$?; \
		wineserver -k 2>/dev/null; exit $$status

clean:
	rm -rf $(BUILD) $(RELEASE) $(WINDOWS)
