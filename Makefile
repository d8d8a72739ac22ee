# The two commands a newcomer needs: `make run` and `make test`.
# Each installs the missing Debian packages, configures, builds, then runs. `make run` needs only
# the packages of tools/debian-packages-run.txt and builds the programs alone; `make test` adds
# those of tools/debian-packages-test.txt and builds everything.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_WERROR=ON
# The Windows programs, cross-built with mingw-w64 and tested under Wine.
WINDOWS_BUILD ?= build-windows
WINDOWS_CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release -DQUARVEL_WERROR=ON

# What the tests need on top of the programs; a build folder that `make run` made gets them later.
FULL_FLAGS = -DQUARVEL_TESTS=ON -DQUARVEL_BENCH=ON -DQUARVEL_WEB=ON
RUN_FLAGS = -DQUARVEL_TESTS=OFF -DQUARVEL_BENCH=OFF -DQUARVEL_WEB=OFF
# The window program, quarvel-calc, and the picture tool that run.sh offers without a display.
RUN_TARGETS = quarvel quarvel-calc quarvel-form-shot

.PHONY: run test web windows man deps deps-run configure configure-run build build-run format clean

run: build-run
	QUARVEL_BUILD=$(BUILD) ./tools/run.sh

# The Linux tests, then the Windows tests under Wine.
test: build windows
	ctest --test-dir $(BUILD) --output-on-failure -j2
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j2

# The web page alone: build/web/quarvel.html, one file to open from disk or put on any web server.
web: configure
	cmake --build $(BUILD) --target quarvel_web

# The Windows build: $(WINDOWS_BUILD)/bin/*.exe and quarvel-<version>-windows-x86_64.zip.
windows: deps
	@if [ ! -f $(WINDOWS_BUILD)/build.ninja ]; then cmake -S . -B $(WINDOWS_BUILD) -G Ninja \
		--toolchain cmake/x86_64-w64-mingw32.cmake $(WINDOWS_CMAKE_FLAGS); fi
	cmake --build $(WINDOWS_BUILD)
	cd $(WINDOWS_BUILD) && cpack -G ZIP

# The manual pages, read from the source tree as `man` shows them once installed.
man:
	man -l packaging/quarvel.1 packaging/quarvel-calc.1

deps:
	./tools/install-deps.sh run test

deps-run:
	./tools/install-deps.sh run

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ] || grep -q '^QUARVEL_TESTS:BOOL=OFF' $(BUILD)/CMakeCache.txt; then \
		cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) $(FULL_FLAGS); fi

configure-run: deps-run
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) $(RUN_FLAGS); fi

build: configure
	cmake --build $(BUILD)

build-run: configure-run
	cmake --build $(BUILD) --target $(RUN_TARGETS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
