# Thin wrapper around CMake.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup build test run clean bench-tev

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

# tev against cp and cat, as whole processes; the script builds what it needs.
bench-tev: setup
	BUILD=$(BUILD) ./bench/tev_bench.sh

run: build
	cd examples && ../$(BUILD)/bin/datautil

clean:
	rm -rf $(BUILD)
