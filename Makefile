# Thin wrapper around CMake.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
FUZZ_TARGETS = datautil_reader_fuzz datautil_csv_fuzz tev_directory_fuzz tev_unsqueeze_fuzz
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
# make install: where to, and an optional staging root in front of it.
PREFIX ?= /usr/local
DESTDIR ?=
# make run: a copy of the sample diskettes, so that the checkout stays as it is.
RUN_DIR := $(BUILD)/run

.PHONY: all setup build programs test sanitize-test fuzz run run-reset install package bench bench-tev clean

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

# The test build treats warnings as errors, so that none comes back.
test: setup $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DWARNINGS_AS_ERRORS=ON > /dev/null
	cmake --build $(BUILD) -j $(JOBS)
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

# Every test once more on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer. A report ends the process that made it and is
# kept in $(SANITIZE_BUILD)/reports (also from the programs that the
# end-to-end tests start); any report fails the run.
REPORTS = $(CURDIR)/$(SANITIZE_BUILD)/reports
sanitize-test: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DWARNINGS_AS_ERRORS=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	rm -rf $(REPORTS) && mkdir -p $(REPORTS)
	cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:exitcode=99:log_path=$(REPORTS)/asan \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=99:log_path=$(REPORTS)/ubsan \
	  ctest --output-on-failure -j $(JOBS)
	@if [ -n "$$(ls -A $(REPORTS))" ]; then cat $(REPORTS)/*; echo "sanitizer reports above"; exit 1; fi

# Runs each fuzz target for FUZZ_SECONDS from its committed seeds; new
# inputs it finds go to $(FUZZ_BUILD)/corpus, a crash fails the target.
fuzz:
	@./.ci/setup fuzz
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t && \
	  echo "== $$t ($(FUZZ_SECONDS) s)" && \
	  $(FUZZ_BUILD)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# tev against cp and cat, as whole processes; the script builds what it needs.
bench-tev: setup
	BUILD=$(BUILD) ./bench/tev_bench.sh

# Benchmarks (never part of test): datautil's record jobs beside mawk on
# generated data in $(BUILD)/bench-data, the record read/write benchmark,
# and tev's benchmark beside cp and cat.
bench: build
	@./.ci/bench-setup $(BUILD)
	bench/datautil_bench.sh $(BUILD)
	bench/csv_bench.sh $(BUILD)
	bench/csv_shapes_bench.sh $(BUILD)
	@if [ -x $(BUILD)/bench/record_io_bench ]; then $(BUILD)/bench/record_io_bench; fi
	BUILD=$(BUILD) ./bench/tev_bench.sh


clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
