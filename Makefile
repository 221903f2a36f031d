# The two set-up commands: `make run` and `make test`. Each installs what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build run package test test-default test-asan test-tsan format format-check bench bench-remind bench-start fuzz clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	./build/app/orlenta

# The Debian package, build/orlenta_<version>_<arch>.deb.
package: build
	cmake --build --preset default --target package

test: deps format-check test-default test-asan test-tsan

# Every C++ source formatted as .clang-format says; `make format` formats them.
format-check:
	./scripts/format.sh --check

format: deps
	./scripts/format.sh

test-default:
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

# Model and store tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The list and lock tests and the iCalendar import's threads under ThreadSanitizer.
test-tsan:
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS) --target orlenta_concurrency_tests
	ctest --preset tsan -j $(JOBS) -R Concurrency

bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	./build-bench/bench/orlenta_bench
	./bench/idle_cost.sh ./build-bench/app/orlenta ./build-bench/bench/orlenta_make_calendar 10000 60

# orlenta-cli beside remind(1) on one generated calendar at 1k, 10k, 100k and 1M events (remind
# at 1M takes minutes); prints the medians, the ratios and the peak memory as a table.
bench-remind: deps
	./scripts/install-bench-deps.sh
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS) --target orlenta-cli orlenta-cli-ics orlenta_make_calendar orlenta_measure_runs
	./bench/vs_remind.sh ./build-bench/cli/orlenta-cli ./build-bench/bench/orlenta_make_calendar \
	  ./build-bench/bench/orlenta_measure_runs

# The desktop program's start at 10k, 100k and 1M events under Xvfb: the median time from exec to
# the clock window mapped and the resident memory after start.
bench-start: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS) --target orlenta orlenta_make_calendar orlenta_wait_for_window
	./bench/desktop_start.sh ./build-bench/app/orlenta ./build-bench/bench/orlenta_make_calendar \
	  ./build-bench/bench/orlenta_wait_for_window

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

clean:
	rm -rf build build-asan build-tsan build-bench build-fuzz
