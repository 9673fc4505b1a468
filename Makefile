# Thin wrapper over the CMake presets: `make run` and `make test` are the two
# set-up commands of the README.
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-sanitize bench package clean

deps:
	scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	scripts/run-maplewick

test: build
	ctest --preset default -j $(JOBS)

# The whole suite, GUI tests included, under AddressSanitizer (leaks too) and
# UndefinedBehaviorSanitizer; any report fails its test.
test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize -j $(JOBS)

bench: build
	scripts/run-benchmarks

# The Debian package build/maplewick_<version>_<arch>.deb (install it with apt install ./build/maplewick_*.deb).
package: build
	cmake --build --preset default --target package

clean:
	rm -rf build build-sanitize build-fuzz
