# The two set-up commands: `make play` and `make test`. Both install what is missing first.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: play test deps build asan-test bench check clean

play: build
	$(BUILD_DIR)/gloam play

test: build
	ctest --preset $(PRESET) -j $(JOBS)

deps:
	@scripts/install-deps.sh

build: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

asan-test: deps
	@[ -f build/asan/build.ninja ] || cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	$(BUILD_DIR)/gloam bench all

check: build
	$(BUILD_DIR)/gloam check

clean:
	rm -rf build
