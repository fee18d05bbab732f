# Drives CMake, so that `make run` and `make test` work on a fresh clone.

BUILD      ?= build
RELEASE    ?= build-release
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

BUILD_DEPS := g++ cmake make
TEST_DEPS  := libgtest-dev libgmp-dev

.PHONY: all run test deps test-deps clean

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

clean:
	rm -rf $(BUILD) $(RELEASE)
