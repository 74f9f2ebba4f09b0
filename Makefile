# make run   installs what running needs, builds the game and its assets, starts the game
# make test  installs what testing needs too, builds everything with sanitizers and compiles it with
#            clang too, runs every test (once, on the sanitizer build)
# make bench builds and runs the benchmarks; fails when a figure is over its limit
# make build builds everything (game, tests, benchmarks) without sanitizers in build/
# make build-clang builds the same with clang in build-clang/: the tree compiles with both compilers

JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
CLANG_BUILD ?= build-clang

.PHONY: run test bench setup setup-run game build build-test build-clang clean

setup-run:
	@bash scripts/setup.sh run

setup:
	@bash scripts/setup.sh test

# The two programs and the bitmaps, waves and map list they read; no tests.
game: setup-run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVO_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target talvo talvo-standard run_assets

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVO_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

build-clang: setup
	CXX=clang++ cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVO_TESTS=ON
	cmake --build $(CLANG_BUILD) -j $(JOBS)

run: game
	cd $(BUILD)/run && ../talvo

build-test: setup
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVO_SANITIZE=ON -DTALVO_TESTS=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

test: build-clang build-test
	cd $(TEST_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	bash scripts/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(CLANG_BUILD)
