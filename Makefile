# The user's entry point. `make run` and `make test` do all the set-up on a fresh machine.
BUILD     ?= release
JOBS      ?= $(shell nproc)
BUILD_DIR := build/$(BUILD)
CMAKE_FLAGS_release  := -DCMAKE_BUILD_TYPE=Release
CMAKE_FLAGS_sanitize := -DCMAKE_BUILD_TYPE=Debug -DZELMIR_SANITIZE=ON -DZELMIR_BENCH=OFF
CMAKE_FLAGS_debug    := -DCMAKE_BUILD_TYPE=Debug

.PHONY: all deps configure build programs test run bench demo clean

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
	@echo "Building the programs (zelmir, dictmt, stmted, cforge, linesort, zmdefs, orla) in $(BUILD_DIR) ..."
	cmake --build $(BUILD_DIR) -j $(JOBS) --target programs -- --no-print-directory

run: programs
	@scripts/run-sample $(BUILD_DIR)

bench: build
	@scripts/run-bench $(BUILD_DIR)

demo: programs
	@scripts/run-demo $(BUILD_DIR)

clean:
	rm -rf build
