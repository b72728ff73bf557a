# The two set-up commands: `make run` and `make test`. Each installs what is
# missing, configures and builds.
BUILD ?= build
BENCH_BUILD ?= build-bench
SANITIZE_BUILD ?= build-sanitize

.PHONY: deps build test test-sanitized run package bench clean

deps:
	@tools/install-deps

# Line tables (-g1, -gline-tables-only) are enough for a backtrace and build
# about a third faster than full debug information.
build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" > /dev/null
	@cmake --build $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2
	@$(MAKE) --no-print-directory test-sanitized

# The engine's tests again, and half a minute of each fuzz target, under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a clang build of their own.
test-sanitized: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DQUENLO_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" > /dev/null
	@cmake --build $(SANITIZE_BUILD)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j2

run: build
	$(BUILD)/ui/quenlo --layout examples/station-log.toml examples/station-log.txt

# The Debian package, in the project folder, for `sudo apt install ./quenlo_*.deb`.
package: build
	@rm -f quenlo_*.deb $(BUILD)/quenlo_*.deb
	@cd $(BUILD) && cpack -G DEB > /dev/null
	@mv $(BUILD)/quenlo_*.deb .
	@echo "Built $$(ls quenlo_*.deb); install it with: sudo apt install ./$$(ls quenlo_*.deb)"

# Speed and memory against the yardstick, in a release build of its own.
bench: deps
	bench/compare.py --build $(BENCH_BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD) quenlo_*.deb
