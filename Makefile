# Thin front end over CMake. `make` builds, `make run` starts the editor, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# What make install put in place (DESTDIR included), for make uninstall.
INSTALLED ?= $(BUILD)/installed_files.txt

.PHONY: all build deps run test bench sanitize fuzz-build fuzz fuzz-long clean install install-built uninstall deb

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: deps build
	$(BUILD)/bin/koru $(ARGS)

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps build
	$(BUILD)/bin/koru_bench

# The programs, the help file and the man pages into $(DESTDIR)$(PREFIX).
install: build
	@$(MAKE) --no-print-directory install-built

# The same from what is built already, building nothing.
install-built:
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	awk -v root="$(DESTDIR)" '{ print root $$0 }' $(BUILD)/install_manifest.txt \
	  | sort -u - $(wildcard $(INSTALLED)) -o $(INSTALLED)

# Removes exactly the files that make install put in place.
uninstall:
	cmake -DINSTALLED="$(INSTALLED)" -P cmake/uninstall.cmake

# The Debian package koru_<version>_<arch>.deb, in $(BUILD).
deb: deps build
	cd $(BUILD) && cpack -G DEB

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORU_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

# The fuzz targets (libFuzzer, with clang).
fuzz-build: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DKORU_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)

# Each fuzz target run for a bounded number of inputs.
fuzz: fuzz-build
	cd build-fuzz && ctest --output-on-failure -R fuzz

# Every libFuzzer target for ten minutes (FUZZ_SECONDS) from a fresh seed, all at once; an input
# that finds a fault is kept in the target's regressions/, which `make fuzz` replays.
fuzz-long: fuzz-build
	scripts/fuzz-long.sh build-fuzz

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
