# The front door: `make` builds, `make run` starts the launcher, `make test` runs every test,
# `make help` lists the rest.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: build help deps configure run pot test test-sanitize fuzz bench bench-instructions bench-search install deb test-package screenshots clean \
	windows windows-installer test-windows
.DEFAULT_GOAL := build

# Checks the Debian packages first (installs them when run as root, else names them and stops).
build: configure
	cmake --build $(BUILD) -j $(JOBS)

help:
	@echo "make                build the launcher and the tests into $(BUILD)/ (the default)"
	@echo "make run            build, then start the launcher in $(BUILD)/stage/ on your X display"
	@echo "make test           build, then run every test (GUI tests on a private Xvfb)"
	@echo "make pot            rewrite po/ostrel-launcher.pot from the texts marked in the sources"
	@echo "make test-sanitize  every test again under AddressSanitizer and UBSan (preset sanitize)"
	@echo "make fuzz           each libFuzzer target for 60 seconds (preset fuzz)"
	@echo "make bench          start-up time and peak memory against a bare frame and the same window (also under Wine)"
	@echo "make bench-instructions  instruction counts of the start-up against the same window (valgrind)"
	@echo "make bench-search   the data search over a generated 200 000-entry home, cold and warm"
	@echo "make install        install into PREFIX (default /usr/local)"
	@echo "make deb            the Debian package, built in $(DEB_BUILD)/"
	@echo "make test-package   lintian, then the package installed and purged in a fresh Debian 12 root (root)"
	@echo "make screenshots    retake docs/screenshots/*.png from the launcher on Xvfb"
	@echo "make windows        cross-build for 64-bit Windows into $(WINDOWS_BUILD)/ (exe and launcher-folder zip)"
	@echo "make windows-installer  the Windows installer, $(WINDOWS_BUILD)/ostrel-launcher-<version>-setup.exe"
	@echo "make test-windows   the Windows build's tests under Wine on a private Xvfb"
	@echo "make deps           only check or install the Debian packages"
	@echo "make clean          remove $(BUILD)/ and $(DEB_BUILD)/"
	@echo "Variables: BUILD=dir  CMAKE_FLAGS=...  JOBS=n  PREFIX=dir  DEB_BUILD=dir  WINDOWS_BUILD=dir"

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

run: build
	@if [ -z "$$DISPLAY" ]; then \
		echo "make run: no X display (DISPLAY is not set): the launcher is a desktop program." \
		     "Run it from a graphical session, or set DISPLAY to a running X server."; \
		exit 1; \
	fi
	cd $(BUILD)/stage && exec ../ostrel-launcher

# The translation template, from the texts marked in the sources (po/README.md).
pot:
	scripts/update-pot

test: build
	scripts/with-xvfb ctest --test-dir $(BUILD) --output-on-failure -j 1

# A second build of the tests with AddressSanitizer and UndefinedBehaviorSanitizer (clang).
test-sanitize: deps
	scripts/test-sanitize

# Each fuzz target for 60 seconds (libFuzzer, clang).
fuzz: deps
	scripts/fuzz

# Start-up time and peak memory against a bare frame and the same window made directly; prints a table, asserts nothing.
bench: build
	BENCH_WINDOWS_BUILD=$(WINDOWS_BUILD) bench/run $(BUILD)

# Instructions to the window's show, map and first frame, launcher against the same window (valgrind).
bench-instructions: build
	bench/instructions $(BUILD)

# The data search over a generated home of 200 000 entries, cold and warm; prints, asserts nothing.
bench-search: build
	$(BUILD)/bench_search

# Installs into PREFIX (default /usr/local); see README.md, "Installing".
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package ostrel-launcher_<version>_<arch>.deb, built in its own tree $(DEB_BUILD).
DEB_BUILD ?= build-deb
deb: deps
	scripts/build-deb $(DEB_BUILD)

# lintian, then the package installed, started and purged in a fresh Debian 12 root (root only;
# see packaging/README.md).
test-package: deb
	tests/package/test-package $(DEB_BUILD)

# Retakes docs/screenshots/*.png from the real launcher on Xvfb.
screenshots: build
	scripts/take-screenshots $(BUILD)

# The launcher for 64-bit Windows, cross-built with MinGW-w64: $(WINDOWS_BUILD)/ostrel-launcher.exe and
# the launcher folder's zip. Its libraries are built once per machine (scripts/build-windows-deps).
WINDOWS_BUILD ?= build-windows
windows: deps
	scripts/build-windows $(WINDOWS_BUILD)

# The installer, build-windows/ostrel-launcher-<version>-setup.exe (NSIS, packaging/windows/).
windows-installer: windows
	cmake --build $(WINDOWS_BUILD) --target windows_installer

# The Windows build's unit and GUI tests under Wine, on a private Xvfb (the installer's too). Its
# screen holds the window at 192 DPI (tests/windows/dpi.sh).
test-windows: windows-installer
	OSTREL_XVFB_SCREEN=2560x2048x24 scripts/with-xvfb scripts/test-windows $(WINDOWS_BUILD)

clean:
	rm -rf $(BUILD) $(DEB_BUILD) $(WINDOWS_BUILD)
