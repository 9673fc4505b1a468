# Thin wrapper over the CMake presets: `make run` and `make test` are the two
# set-up commands of the README.
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench clean

deps:
	scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	scripts/run-maplewick

test: build
	ctest --preset default -j $(JOBS)

bench: build
	scripts/run-benchmarks

clean:
	rm -rf build build-sanitize
