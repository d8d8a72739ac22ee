# The two commands a newcomer needs: `make run` and `make test`.
# Each installs the missing Debian packages, configures, builds, then runs.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_WERROR=ON
# The Windows programs, cross-built with mingw-w64 and tested under Wine.
WINDOWS_BUILD ?= build-windows
WINDOWS_CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release -DQUARVEL_WERROR=ON

.PHONY: run test web windows deps configure build format clean

run: build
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

deps:
	./tools/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS); fi

build: configure
	cmake --build $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
