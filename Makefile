# Quick start: `make test` and `make run` on a fresh clone; nothing else is needed.
# Each build tree is a preset of CMakePresets.json; BUILD_DIR moves them all
# (build, build-asan, build-bench, build-fuzz, build-package by default).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Extra cache settings for the plain build, e.g. -DTAVREL_BUILD_UI=OFF.
CMAKE_FLAGS ?=

FUZZ_SECONDS ?= 60
# How long `make test` runs each fuzz target from its corpus.
FUZZ_TEST_SECONDS ?= 20

# configure_preset(preset, tree[, flags]): configures one tree, quiet unless it fails.
configure_preset = cmake --preset $(1) -B $(2) $(3) >/dev/null

# Our C++ sources and headers, wherever they are; build trees and what they
# generate stay out.
SOURCE_DIRS := io calc model codes loads text designs project report export document ui cli tests bench fuzz
CXX_SOURCES = $(shell find $(SOURCE_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
CLANG_FORMAT ?= clang-format-14
CLANG_TIDY ?= clang-tidy-14

.PHONY: deps configure build test test-plain test-sanitize test-fuzz run package bench fuzz \
        fuzz-build clean \
        format format-check tidy

deps:
	@scripts/install-deps

configure: deps
	@$(call configure_preset,plain,$(BUILD_DIR),$(CMAKE_FLAGS))

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The style first, as it fails fastest; then every test twice: the ordinary
# build, then AddressSanitizer and UndefinedBehaviorSanitizer, halting on the
# first error; then every fuzz target from its corpus for FUZZ_TEST_SECONDS,
# failing on any crash, so that a reader or formatter that a random input
# breaks does not land.
test: format-check test-plain test-sanitize test-fuzz

test-plain: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@$(call configure_preset,sanitize,$(BUILD_DIR)-asan)
	@cmake --build $(BUILD_DIR)-asan -j $(JOBS)
	@cd $(BUILD_DIR)-asan && ctest --output-on-failure -j $(JOBS)

# Only the window: no test suites, fuzz replays or benchmark tools.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tavrel
	@scripts/run-tavrel $(BUILD_DIR)/ui/tavrel

# The Debian package tavrel_<version>_<arch>.deb, built in Release without the
# tests in its own tree and copied to this folder.
package: deps
	@$(call configure_preset,package,$(BUILD_DIR)-package)
	@cmake --build $(BUILD_DIR)-package -j $(JOBS)
	@rm -rf $(BUILD_DIR)-package/cpack
	@cd $(BUILD_DIR)-package && cpack -B cpack
	@cp -v $(BUILD_DIR)-package/cpack/tavrel_*.deb .

bench: deps
	@$(call configure_preset,bench,$(BUILD_DIR)-bench)
	@cmake --build $(BUILD_DIR)-bench -j $(JOBS) --target bench_table
	@cd $(BUILD_DIR)-bench && rm -f bench-children.log && bench/bench_table

# libFuzzer targets (clang), each run for FUZZ_SECONDS; new finds go to build-fuzz/corpus.
fuzz: fuzz-build
	@scripts/run-fuzzers $(BUILD_DIR)-fuzz $(FUZZ_SECONDS)

test-fuzz: fuzz-build
	@scripts/run-fuzzers $(BUILD_DIR)-fuzz $(FUZZ_TEST_SECONDS)

fuzz-build: deps
	@$(call configure_preset,fuzz,$(BUILD_DIR)-fuzz)
	@cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target fuzz_targets

# .clang-format applied in place, and the check that nothing would change.
format: deps
	@$(CLANG_FORMAT) -i $(CXX_SOURCES)

format-check: deps
	@scripts/check-format $(CLANG_FORMAT) $(CXX_SOURCES)

# .clang-tidy's checks over the plain build's sources (compile_commands.json).
tidy: configure
	@scripts/run-tidy $(CLANG_TIDY) $(BUILD_DIR) $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-asan $(BUILD_DIR)-bench $(BUILD_DIR)-fuzz $(BUILD_DIR)-package
