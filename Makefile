# Thin wrapper over CMake: `make run` starts the program, `make test` runs every test.
BUILD_DIR ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test install bench clean

all: build

deps:
	@scripts/ensure_packages.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program keeps its data files in the current directory: run/ keeps them between runs.
run: build
	@mkdir -p run
	@cd run && ../$(BUILD_DIR)/sumcraft1

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

bench: build
	@for program in $(BUILD_DIR)/bench/*_bench; do "$$program"; done
	@$(BUILD_DIR)/bench/terminal_measure

clean:
	@rm -rf $(BUILD_DIR)
