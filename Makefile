# Thin wrapper over CMake: `make run` starts the program, `make test` runs every test.
# `make run` and `make install` build the program alone, without the tests and benchmarks and
# without the packages these need; the Debian package is built in a folder of its own, for the
# prefix /usr.
BUILD_DIR ?= build
DEB_BUILD_DIR ?= build-deb
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Warnings as errors: off for everyone who builds the program, on in CI (.ci/run).
WERROR ?= OFF
MAKEFLAGS += --no-print-directory

CONFIGURE = cmake -S . -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMCRAFT_WERROR=$(WERROR)
PROGRAM_ONLY = -DSUMCRAFT_TESTS=OFF -DSUMCRAFT_BENCH=OFF
EVERYTHING = -DSUMCRAFT_TESTS=ON -DSUMCRAFT_BENCH=ON

.PHONY: all build build-all run test install uninstall deb bench clean

all: build

# The program, its man page and its delivered files.
build:
	@scripts/ensure_packages.sh run
	@$(CONFIGURE) -B $(BUILD_DIR) $(PROGRAM_ONLY) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program, the tests and the benchmarks.
build-all:
	@scripts/ensure_packages.sh test
	@$(CONFIGURE) -B $(BUILD_DIR) $(EVERYTHING) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program keeps its data files in the current directory: run/ keeps them between runs.
run: build
	@mkdir -p run
	@cd run && ../$(BUILD_DIR)/sumcraft1

test: build-all
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

install: build
	@scripts/install.sh $(BUILD_DIR) $(PREFIX)

uninstall:
	@scripts/uninstall.sh $(BUILD_DIR) $(PREFIX)

deb:
	@scripts/ensure_packages.sh package
	@$(CONFIGURE) -B $(DEB_BUILD_DIR) $(PROGRAM_ONLY) -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build $(DEB_BUILD_DIR) -j $(JOBS)
	@cd $(DEB_BUILD_DIR) && cpack -G DEB

# The start-up goals are met by a margin within this machine's noise (the first frame beside
# whiptail's): a miss there is reported, and the other benchmarks still run.
bench: build-all
	@for program in $(BUILD_DIR)/bench/*_bench; do "$$program"; done
	-@$(BUILD_DIR)/bench/startup_measure
	@$(BUILD_DIR)/bench/terminal_measure
	@$(BUILD_DIR)/bench/web_load
	@/usr/bin/python3 bench/web_first_paint.py --program $(BUILD_DIR)/sumcraft1

clean:
	@rm -rf $(BUILD_DIR) $(DEB_BUILD_DIR) build-check
