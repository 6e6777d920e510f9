# Thin wrapper around CMake.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup build test bench run clean

all: build

# Installs the build tools and GoogleTest when the machine lacks them.
setup:
	@./.ci/setup

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Benchmarks (never part of test): datautil's record jobs beside mawk on
# generated data in $(BUILD)/bench-data, the record read/write benchmark,
# and tev's benchmark when bench/tev_bench.sh is there.
bench: build
	@./.ci/bench-setup
	bench/datautil_bench.sh $(BUILD)
	@if [ -x $(BUILD)/bench/record_io_bench ]; then $(BUILD)/bench/record_io_bench; fi
	@if [ -f bench/tev_bench.sh ]; then bash bench/tev_bench.sh $(BUILD); fi

run: build
	cd examples && ../$(BUILD)/bin/datautil

clean:
	rm -rf $(BUILD)
