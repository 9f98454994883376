# make run        installs what is missing, builds, and starts the game
# make test       the same set-up, then every test: the end-to-end tests as soon as
#                 the game is built, TEST_JOBS at a time, and beside them the unit
#                 tests, then again under AddressSanitizer and UndefinedBehaviorSanitizer
#                 (in build-asan)
# make install    installs the game under PREFIX (default /usr/local); make uninstall
# make deb        a Debian package of the same files under /usr, in build/
# make fuzz       builds the fuzz harnesses with clang (in build-fuzz) and runs each
#                 for FUZZ_SECONDS
# make bench      the game's timings and the CPU of its waiting screens, under Xvfb
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# The end-to-end tests mostly wait on the game: four a core run side by side.
TEST_JOBS ?= $(shell echo $$(( 4 * $(JOBS) )))
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60

.PHONY: setup configure build run test asan install uninstall deb fuzz bench clean

setup:
	@bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./brumo2

test: configure
	bash scripts/run_tests.sh $(BUILD) $(ASAN_BUILD) $(JOBS) $(TEST_JOBS) $(CMAKE_ARGS)

# The unit tests alone, built with the sanitizers in a folder of their own.
asan: setup
	cmake -S . -B $(ASAN_BUILD) -DBRUMO_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target brumo2_rules_tests brumo2_tests

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	cmake --build $(BUILD) --target uninstall

deb: build
	cd $(BUILD) && cpack -G DEB

fuzz:
	@bash scripts/setup.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) -DBRUMO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(BUILD)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target brumo2_bench brumo2_library_timer
	bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
