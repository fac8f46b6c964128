# The commands of the README and docs/DEVELOPING.md: `make run`, `make install`, `make uninstall`, `make deb`,
# `make check`, `make test` and `make screenshots`.
# They install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
RELEASE_BUILD ?= build-release
WINDOWS_BUILD ?= build-windows
FUZZ_SECONDS ?= 60
CI_FUZZ_SECONDS ?= 20
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
PREFIX     ?= /usr/local
# The build make run and make install use: the plain configure, only the programs and samples.
USER_BUILD ?= $(BUILD)-user
# The developer's builds: every part, warnings as errors.
DEVELOPER_ARGS = -DDEVELOPER=ON -DBUILD_TESTING=ON
# A build folder is configured again when this file changes, so that one configured by an older
# Makefile gets today's options.
CONFIGURED = .configured-by-make

.PHONY: all deps user-deps user-build build run run-itemedit screenshots check test test-normal test-asan test-fuzz \
	test-release test-deb fuzz fuzz-build install install-prefix uninstall deb clean lint format format-check windows windows-deps test-windows windows-zip

all: build

# The developer's builds and checks need every group of debian-packages.txt.
deps:
	@scripts/install-deps run build test package

# Running and installing the programs needs only building them. make install never asks for sudo:
# into a PREFIX of your own it says what is missing and how to get it.
user-deps:
	@scripts/install-deps $(USER_DEPS_OPTIONS) run build
install: USER_DEPS_OPTIONS = --no-sudo

$(BUILD)/$(CONFIGURED): Makefile | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(DEVELOPER_ARGS) -DBUILD_BENCHMARKS=ON \
	  -DBUILD_SCREENSHOTS=ON $(CMAKE_ARGS)
	touch $@

$(ASAN_BUILD)/$(CONFIGURED): Makefile | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON $(DEVELOPER_ARGS) -DBUILD_SCREENSHOTS=ON \
	  $(CMAKE_ARGS)
	touch $@

build: deps $(BUILD)/$(CONFIGURED)
	cmake --build $(BUILD) -j $(JOBS)

$(USER_BUILD)/$(CONFIGURED): Makefile | user-deps
	cmake -S . -B $(USER_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	touch $@

user-build: user-deps $(USER_BUILD)/$(CONFIGURED)
	cmake --build $(USER_BUILD) -j $(JOBS)

# screenxfer in a fresh copy of the bundled sample screens, so that a run never changes them.
RUN_DIR ?= $(USER_BUILD)/samples-run
run: user-build
	rm -rf $(RUN_DIR)
	cp -r $(USER_BUILD)/samples $(RUN_DIR)
	@# Status 2 only says that nothing was copied (the user cancelled): no failure of the run.
	cd $(RUN_DIR) && $(abspath $(USER_BUILD))/screenxfer/screenxfer; status=$$?; test $$status -eq 0 -o $$status -eq 2

# itemedit in a fresh copy of the bundled sample items.dat.
ITEMS_RUN_DIR ?= $(USER_BUILD)/items-run
run-itemedit: user-build
	rm -rf $(ITEMS_RUN_DIR)
	cp -r $(USER_BUILD)/samples/items $(ITEMS_RUN_DIR)
	cd $(ITEMS_RUN_DIR) && $(abspath $(USER_BUILD))/itemedit/itemedit

# The README's pictures, from scripted runs of the real dialogs on the bundled samples, and
# screenart's export of a sample entry and its contact sheet of the sample world.
screenshots: build
	$(BUILD)/tools/screenshot/make_screenshots $(BUILD)/samples docs/screenshots
	$(BUILD)/screenart/screenart export $(BUILD)/samples/worlds.dat 1 docs/screenshots/screenart-castle-gate.png
	$(BUILD)/screenart/screenart sheet $(BUILD)/samples/worlds.dat docs/screenshots/screenart-sheet.png -scale 1/2

test-normal: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The quick round while you work: the normal build and every test not labelled slow.
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --label-exclude slow

test-asan: deps $(ASAN_BUILD)/$(CONFIGURED)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

$(FUZZ_BUILD)/$(CONFIGURED): Makefile | deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++-19 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBUILD_FUZZERS=ON -DDEVELOPER=ON $(CMAKE_ARGS)
	touch $@

fuzz-build: deps $(FUZZ_BUILD)/$(CONFIGURED)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

# Every fuzz target for FUZZ_SECONDS from the seed corpus in fuzz/corpus.
fuzz: fuzz-build
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The short fuzz runs that are part of the tests, so that a crash fails them.
test-fuzz: fuzz-build
	fuzz/run $(FUZZ_BUILD) $(CI_FUZZ_SECONDS)

# A build type the other builds do not use, so that its optimiser's warnings show: every part, built and tested.
$(RELEASE_BUILD)/$(CONFIGURED): Makefile | deps
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(DEVELOPER_ARGS) -DBUILD_BENCHMARKS=ON \
	  -DBUILD_SCREENSHOTS=ON $(CMAKE_ARGS)
	touch $@

test-release: deps $(RELEASE_BUILD)/$(CONFIGURED)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	ctest --test-dir $(RELEASE_BUILD) --output-on-failure -j $(JOBS)

# The Windows programs, cross-built with mingw-w64, and their tests run under wine.
windows-deps:
	@scripts/install-deps build windows

$(WINDOWS_BUILD)/$(CONFIGURED): Makefile | windows-deps
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(DEVELOPER_ARGS) $(CMAKE_ARGS)
	touch $@

windows: windows-deps $(WINDOWS_BUILD)/$(CONFIGURED)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The tests take fixtures from the test group too (the console fonts of the picture tests). The
# zip is made too, as its build checks what it holds.
test-windows: deps windows-zip
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

# The zip a Windows user unpacks: the three programs, the README for Windows, LICENSE, the man pages as text
# and the samples, in $(WINDOWS_BUILD); the build fails when the zip lacks any of them.
windows-zip: windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows-zip

# A user's install: the plain configure, then cmake --install (DESTDIR works as usual). The folders
# it makes are noted beside the install manifest, so that make uninstall removes them too.
install: install-prefix user-build
	scripts/install-tree $(USER_BUILD) $(PREFIX)

# Before the build, so that a PREFIX that cannot be written is said at once.
install-prefix:
	@scripts/writable-prefix $(DESTDIR)$(PREFIX)

uninstall:
	scripts/uninstall-tree $(USER_BUILD) $(PREFIX)

# The Debian package, built by debhelper in a copy of the tree, written to $(DEB_DIR).
# Its build runs the tests, unless DEB_BUILD_OPTIONS has nocheck.
DEB_DIR ?= $(BUILD)/deb
deb:
	@scripts/install-deps build package $(if $(filter nocheck,$(DEB_BUILD_OPTIONS)),,test)
	JOBS=$(JOBS) scripts/build-deb $(DEB_DIR)

test-deb: deps deb
	tests/install/check-deb $(DEB_DIR)

# clang-tidy (.clang-tidy) over our own sources in the normal build's compile_commands.json; any finding
# fails. The fuzz targets are in it only when the build was configured with them. One major version
# of clang-tidy, as for clang-format: each adds checks.
LINT_SOURCES = $(CURDIR)/(lib|screenxfer|itemedit|screenart|tools|tests|bench|fuzz)/
# clang reports "N warnings generated." for every file, counting the warnings of system headers
# that nobody is shown: those lines are dropped, so that the findings stand out.
lint: SHELL = /bin/bash
lint: .SHELLFLAGS = -o pipefail -c
lint: build
	run-clang-tidy-19 -clang-tidy-binary clang-tidy-19 -p $(BUILD) -j $(JOBS) -quiet '$(LINT_SOURCES)' 2>&1 | \
	  { grep -v -E '^[0-9]+ warnings? generated\.$$' || true; }

# clang-format (.clang-format) over every C++ file git knows, in the major version the package list
# installs: another one formats some lines differently.
CLANG_FORMAT = clang-format-19
FORMAT_SOURCES = git ls-files -z -- '*.cpp' '*.h'
format: deps
	$(FORMAT_SOURCES) | xargs -0 $(CLANG_FORMAT) -i

format-check: deps
	$(FORMAT_SOURCES) | xargs -0 $(CLANG_FORMAT) --dry-run --Werror

# No test may touch the terminal that make test was started from: its modes are the same after
# the tests as before (checked when there is one; CI gives none).
TEST_STEPS = format-check test-normal lint test-asan test-fuzz test-release test-deb test-windows
test:
	@if [ -t 0 ]; then before=$$(stty -g); fi; \
	$(MAKE) --no-print-directory $(TEST_STEPS); status=$$?; \
	if [ -t 0 ] && [ "$$(stty -g)" != "$$before" ]; then \
	  echo "make test: a test changed the modes of the terminal it was started from (stty -a shows them)"; \
	  stty "$$before"; exit 1; \
	fi; \
	exit $$status

clean:
	rm -rf $(BUILD) $(USER_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(RELEASE_BUILD) $(WINDOWS_BUILD)
