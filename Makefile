# The two ways in: `make run` and `make test`. Both install the Debian packages that are missing.

BUILD ?= build
SANITIZED_BUILD ?= build-sanitized
JOBS ?= 2
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DBAUD430_WERROR=ON
endif

WEB_BUILD ?= build-web
# Debian's emscripten finds its JavaScript helpers among Debian's Node.js modules, and runs on
# Debian's Python: a python3 found first on the PATH (a version manager's shim, say) can cost more
# per compile than the compile.
WEB_ENV = NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

.PHONY: deps build build-sanitized test test-full run bench deb package-check web web-test \
  web-bench format format-check clean

deps:
	scripts/install-deps

# Unity builds (CMake's, a few sources to a compile): the heavy headers are read once for several
# sources, and the two builds of `make test` take a quarter less time.
UNITY = -DCMAKE_UNITY_BUILD=ON
# Debug information as line tables (-g1): backtraces and sanitizer reports still name file and
# line, and a compile takes up to a third less time than with the full information.
LINE_TABLES = -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG="-g1"

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(UNITY) $(LINE_TABLES) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

# The calculation and the command line once more, under AddressSanitizer and
# UndefinedBehaviorSanitizer, stopping at the first report.
build-sanitized: deps
	cmake -S . -B $(SANITIZED_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBAUD430_SANITIZE=ON \
	  -DBAUD430_GUI=OFF -DBAUD430_BENCH=OFF $(UNITY) $(LINE_TABLES) $(CMAKE_FLAGS)
	cmake --build $(SANITIZED_BUILD) -j$(JOBS)

# Every test but the slow tiers (CTest label "full").
test: build build-sanitized
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -LE full
	ctest --test-dir $(SANITIZED_BUILD) --output-on-failure -j$(JOBS) -LE full

# The slow tiers: the differential test of the two backings on a million cases.
test-full: build
	ctest --test-dir $(BUILD) --output-on-failure -L full

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/baud/baud430; else \
	  echo "No display here, so the window cannot open. The same calculation on the command line:"; \
	  $(BUILD)/cli/baud430-cli 32768 9600; fi

bench: build
	$(BUILD)/bench/calc_bench
	$(BUILD)/bench/process_bench $(BUILD)/cli/baud430-cli $(BUILD)/bench/five_lines
	$(BUILD)/bench/process_bench $(BUILD)/cli/baud430-cli $(BUILD)/bench/five_lines 2000 \
	  device MSP430G2553IPW20R
	$(BUILD)/bench/process_bench $(BUILD)/cli/baud430-cli $(BUILD)/bench/five_lines 2000 \
	  init --device msp430g2553 1000000 9600
	scripts/install-deps xvfb xauth
	python3 bench/startup_bench.py $(BUILD)

# The offline web page, $(WEB_BUILD)/web/baud430.html: the command line compiled to WebAssembly
# with Debian's emscripten, on MPFR built from Debian's sources (scripts/wasm-libs).
web: deps
	scripts/install-deps emscripten nodejs dpkg-dev zopfli terser
	scripts/wasm-libs $(WEB_BUILD)/wasm-libs
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DBAUD430_GUI=OFF -DBAUD430_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node \
	  -DMPFR_INCLUDE_DIR=$(CURDIR)/$(WEB_BUILD)/wasm-libs/include \
	  -DMPFR_LIBRARY=$(CURDIR)/$(WEB_BUILD)/wasm-libs/lib/libmpfr.a $(CMAKE_FLAGS)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS)
	@echo "The page: $(WEB_BUILD)/web/baud430.html"

# The page's model in Node.js; the page against the native command line in Node.js on 2000
# cases; and the page in Chromium.
web-test: web build
	scripts/install-deps chromium chromium-driver python3-selenium poppler-utils
	$(BUILD)/calc/window_calculation/twin/print_cases 2000 > $(WEB_BUILD)/cases.txt
	node web/tests/model_test.js web/page $(WEB_BUILD)/web/baud430-node.js
	node web/tests/compare_with_native.js $(WEB_BUILD)/web/baud430-node.js \
	  $(BUILD)/cli/baud430-cli $(BUILD)/cli/tests/run_lines $(WEB_BUILD)/cases.txt
	/usr/bin/python3 web/tests/browser_test.py $(WEB_BUILD)/web/baud430.html $(BUILD)/cli/baud430-cli

# The page's size, its first result against a static page of the same size, and a
# recalculation, in headless Chromium.
web-bench: web
	scripts/install-deps chromium chromium-driver python3-selenium
	/usr/bin/python3 bench/web_bench.py $(WEB_BUILD)/web/baud430.html

# The Debian package, from the normal build, with the web page: $(BUILD)/baud430_VERSION_ARCH.deb.
deb: build web
	cmake -S . -B $(BUILD) -DBAUD430_WEB_PAGE=$(CURDIR)/$(WEB_BUILD)/web/baud430.html
	cd $(BUILD) && cpack -G DEB

# Checks the package and installs, runs and removes it on this machine: CI only, unless
# BAUD430_SYSTEM_INSTALL=yes says this machine may be changed.
package-check: deb
	scripts/package-check $(BUILD)

# The C++ sources in the repository's style (.clang-format): format-check fails where one is not.
FORMATTED = $(shell git ls-files '*.cpp' '*.h')
format:
	scripts/install-deps clang-format
	@echo "clang-format -i: $(words $(FORMATTED)) sources"
	@clang-format -i $(FORMATTED)

format-check:
	scripts/install-deps clang-format
	@echo "clang-format --dry-run --Werror: $(words $(FORMATTED)) sources"
	@clang-format --dry-run --Werror $(FORMATTED)

clean:
	rm -rf $(BUILD) $(SANITIZED_BUILD) $(WEB_BUILD)
