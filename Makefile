# The front door: `make run` starts the launcher, `make test` runs every test.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test test-sanitize fuzz bench bench-search install clean

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ]; then \
		echo "make run: no X display (DISPLAY is not set): the launcher is a desktop program." \
		     "Run it from a graphical session, or set DISPLAY to a running X server."; \
		exit 1; \
	fi
	cd $(BUILD)/stage && exec ../ostrel-launcher

test: build
	scripts/with-xvfb ctest --test-dir $(BUILD) --output-on-failure -j 1

# A second build of the tests with AddressSanitizer and UndefinedBehaviorSanitizer (clang).
test-sanitize: deps
	scripts/test-sanitize

# Each fuzz target for 60 seconds (libFuzzer, clang).
fuzz: deps
	scripts/fuzz

# Start-up time and peak memory against a bare toolkit frame; prints a table, asserts nothing.
bench: build
	bench/run $(BUILD)

# The data search over a generated home of 200 000 entries, cold and warm; prints, asserts nothing.
bench-search: build
	$(BUILD)/bench_search

# Installs into PREFIX (default /usr/local); see README.md, "Installing".
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
