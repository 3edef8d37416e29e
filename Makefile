# The two commands of the README. Both do all set-up on a fresh Debian 12 machine.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)
ARGS ?=

.PHONY: run test build deps configure asan format clean

run: build
	$(BUILD_DIR)/ombrelune $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

configure: deps
	@test -f $(BUILD_DIR)/build.ninja || cmake --preset $(PRESET)

deps:
	@scripts/install-deps

asan:
	$(MAKE) test PRESET=asan

format:
	find app platform match board_view setup services scenes tests bench tools \
	    -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
