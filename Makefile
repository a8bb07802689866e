# The user's entry point. `make run` and `make test` do all the set-up on a fresh machine.
BUILD     ?= release
JOBS      ?= $(shell nproc)
BUILD_DIR := build/$(BUILD)
CMAKE_FLAGS_release  := -DCMAKE_BUILD_TYPE=Release
CMAKE_FLAGS_sanitize := -DCMAKE_BUILD_TYPE=Debug -DZELMIR_SANITIZE=ON -DZELMIR_BENCH=OFF
CMAKE_FLAGS_debug    := -DCMAKE_BUILD_TYPE=Debug

.PHONY: all deps configure build programs test run bench demo demo-app fuzz soak clean

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS_$(BUILD))

configure: deps $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) -- --no-print-directory

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Only what `make run` and `make demo` start; `make test` and `make bench`
# build the rest.
programs: configure
	@echo "Building the programs (zelmir, dictmt, stmted, setupa, buildr, cforge, linesort, zmdefs, orla) in $(BUILD_DIR) ..."
	cmake --build $(BUILD_DIR) -j $(JOBS) --target programs -- --no-print-directory

run: programs
	@scripts/run-sample $(BUILD_DIR)

bench: build
	@scripts/run-bench $(BUILD_DIR)

demo: programs
	@scripts/run-demo $(BUILD_DIR)

# The sample application built with a Harbour toolchain and started.
demo-app: programs
	@scripts/run-demo-app $(BUILD_DIR)

# ORLA at scale: the differential test for 1,000,000 requests, 200 killed
# writers, 200 killed group writers, 20 rounds of two writers on one file;
# then the programs: 150 kills each of STMTED saving a field, DICTMT
# importing a database structure, a system and amending a description,
# 500 programs generated while a field is saved, 100 imports from a system
# being imported into; 302 exports of damaged definition sets; 100 rounds
# of two users of a built program amending and appending the same
# customers (skipped without a Harbour toolchain).
soak: build
	cd $(BUILD_DIR) && ZELMIR_ORLA_SOAK=1 bin/orla_test --gtest_filter='DifferentialTest.*:CrashTest.*'
	cd $(BUILD_DIR) && ZELMIR_ORLA_SOAK=1 bin/reliability_e2e_test
	scripts/damaged-exports $(BUILD_DIR) 302
	ROUNDS=100 sh tests/e2e/two_users_soak.sh $(CURDIR)/$(BUILD_DIR)/bin/zelmir $(CURDIR)/$(BUILD_DIR)/bin/zmdefs $(CURDIR)/sample/shop.json || [ $$? -eq 77 ]

# The fuzz targets in a clang build of their own (build/fuzz), FUZZ_SECONDS
# each, FUZZ_JOBS at a time.
FUZZ_SECONDS ?= 120
FUZZ_JOBS    ?= 1
fuzz: deps
	@test -f build/fuzz/CMakeCache.txt || cmake -S . -B build/fuzz -DZELMIR_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/fuzz -j $(JOBS) --target fuzz_targets -- --no-print-directory
	@scripts/run-fuzz build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf build
