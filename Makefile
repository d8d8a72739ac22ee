# The two commands a newcomer needs: `make run` and `make test`.
# Each installs the missing Debian packages, configures, builds, then runs.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_WERROR=ON

.PHONY: run test web deps configure build format clean

run: build
	QUARVEL_BUILD=$(BUILD) ./tools/run.sh

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2

# The web page alone: build/web/quarvel.html, one file to open from disk or put on any web server.
web: configure
	cmake --build $(BUILD) --target quarvel_web

deps:
	./tools/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS); fi

build: configure
	cmake --build $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
