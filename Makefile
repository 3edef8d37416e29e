# The commands of the README (./play and ./run-tests call these once make is installed).
# Each installs the Debian packages it needs first.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)
ARGS ?=

.PHONY: run game test build package package-check reproducible-check deps configure configure-tests asan ci android-shaped web serve-web test-web test-phones bench-web fuzz soak format clean

# Only the game and its data: playing needs neither the tests nor their packages.
run: game
	$(BUILD_DIR)/ombrelune $(ARGS)

game: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target ombrelune

test: build
	ctest --preset $(PRESET) -j $(JOBS)

build: configure-tests
	cmake --build --preset $(PRESET) -j $(JOBS)

# The Debian package, build/package/ombrelune_<version>_<arch>.deb: hardened, reproducible.
package:
	@scripts/install-deps package
	JOBS=$(JOBS) scripts/build-package

# The package through lintian, appstreamcli and desktop-file-validate: nothing may be reported.
package-check:
	@scripts/install-deps package-check
	JOBS=$(JOBS) scripts/package-check

# Two clean builds in two folders: the same .deb, byte for byte.
reproducible-check:
	@scripts/install-deps package
	JOBS=$(JOBS) scripts/check-reproducible

configure:
	@scripts/install-deps play
	@test -f $(BUILD_DIR)/build.ninja || cmake --preset $(PRESET)

# A build first configured to play only is configured again once the test packages are there.
configure-tests:
	@scripts/install-deps test
	@grep -qs '^OMBRELUNE_TESTS_BUILT:INTERNAL=ON' $(BUILD_DIR)/CMakeCache.txt || cmake --preset $(PRESET)

deps:
	@scripts/install-deps test

# The game as a phone needs it (shared library, no webcam, no tests), playing one headless match.
android-shaped: deps
	scripts/android-shaped-build

asan:
	$(MAKE) test PRESET=asan

# The game for browsers in build/web (docs/web.md): its libraries are built from Debian's sources
# once (cached in ~/.cache/ombrelune-web), its data comes from the host build.
web:
	@scripts/install-deps play
	@scripts/install-deps web
	scripts/web-build
# Serves build/web on 127.0.0.1 with the headers the page asks of a host, and prints the address.
WEB_PORT ?= 8025
serve-web:
	@scripts/install-deps web
	node scripts/serve-web.mjs build/web $(WEB_PORT)
# The browser test (Debian's Chromium through puppeteer-core) and the browser benchmarks.
test-web: web
	@scripts/install-deps web
	npm ci --no-audit --no-fund --silent
	node tests/web/play.test.mjs
# Phones (Chromium, touch) join the game's window over its server, play to the podium, and take
# their seats again after the program is closed and continued.
HOST_BUILD ?= build/$(PRESET)
test-phones: build
	@scripts/install-deps web
	npm ci --no-audit --no-fund --silent
	node tests/web/phones.test.mjs --game $(HOST_BUILD)/ombrelune
bench-web: web
	NODE_PATH=/usr/share/nodejs cmake --build build/web-cmake --target ombrelune_empty_page
	npm ci --no-audit --no-fund --silent
	node bench/web/web_bench.mjs

# Each parser's libFuzzer target for FUZZ_SECONDS, FUZZ_JOBS at a time (clang; see scripts/fuzz).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 3
fuzz: deps
	@scripts/install-deps fuzz
	scripts/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# N autoplay matches under the sanitizer build; fails on any report or on memory that grows.
N ?= 100
soak:
	$(MAKE) build PRESET=asan
	scripts/soak $(N)

# What CI runs: the release build with every warning an error, then the whole suite.
ci:
	$(MAKE) test PRESET=ci

format:
	find app platform match board_view setup services phones scenes tests bench tools \
	    -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
