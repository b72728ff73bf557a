# The two set-up commands: `make run` and `make test`. Each installs what is
# missing, configures and builds.
BUILD ?= build
BENCH_BUILD ?= build-bench

.PHONY: deps build test run bench clean

deps:
	@tools/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2

run: build
	$(BUILD)/ui/quenlo examples/station-log.txt

# Speed and memory against the yardstick, in a release build of its own.
bench: deps
	bench/compare.py --build $(BENCH_BUILD)

clean:
	rm -rf $(BUILD)
