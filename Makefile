# Thin wrapper around CMake.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
# make install: where to, and an optional staging root in front of it.
PREFIX ?= /usr/local
DESTDIR ?=
# make run: a copy of the sample diskettes, so that the checkout stays as it is.
RUN_DIR := $(BUILD)/run

.PHONY: all setup build programs test run run-reset install package clean

all: build

# Installs the build tools and GoogleTest when the machine lacks them.
setup:
	@./.ci/setup

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The two programs alone, without the tests.
programs: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target datautil tev

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Starts datautil on the copy; ends quietly however datautil ends.
run: programs | $(RUN_DIR)
	@cd $(RUN_DIR) && $(abspath $(BUILD))/bin/datautil || true

# Drives A and B and the sample library, copied fresh from examples/.
$(RUN_DIR):
	mkdir -p $@
	cp -R examples/A examples/B examples/lib/SAMPLE.LBR $@/

run-reset:
	rm -rf $(RUN_DIR)
	@$(MAKE) --no-print-directory $(RUN_DIR)

install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, in $(BUILD).
package: programs
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD)
