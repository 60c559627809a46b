# Thin wrapper over CMake presets; the real build lives in CMakeLists.txt.
JOBS ?= $(shell nproc)

.PHONY: play test bench assets levels brushes tsan fuzz fuzz-smoke clean bootstrap web test-web serve-web measure-web

bootstrap:
	@./scripts/bootstrap

play: bootstrap
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target inkpass assets
	./scripts/play build/release/src/platform/host/inkpass

test: bootstrap
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The programs whose tests cross threads (the SDK seams, the picture decoder, the ads), under
# ThreadSanitizer; tests/tsan.supp says what it is told to pass over, and why.
TSAN_PROGRAMS = test_platform_sdk test_platform_resources test_ads
tsan: bootstrap
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS) --target $(TSAN_PROGRAMS)
	ctest --preset tsan -j $(JOBS) -L tsan

# The loaders under libFuzzer (clang), FUZZ_SECONDS a target from the committed seeds;
# FUZZ_SEED fixes the mutations (empty: a new random seed every run).
FUZZ_SECONDS ?= 120
FUZZ_SEED ?=
fuzz:
	@./scripts/bootstrap scripts/deps-fuzz.txt
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzzers
	./scripts/fuzz $(FUZZ_SECONDS) build/fuzz $(FUZZ_SEED)

# A few seconds a target: what CI runs after the tests. Its seed is fixed, so CI retraces
# the same mutations and goes red for a change, not for a lucky draw; new finds come from
# the long random runs of `make fuzz`.
fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=5 FUZZ_SEED=1

bench: bootstrap
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	./scripts/bench build/release

assets: bootstrap
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target assets

levels: bootstrap
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target levels

# docs/brushes.png: the nine brushes' lines side by side (Scenes/Brushes, screenshotted headless).
brushes: bootstrap
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target inkpass assets
	build/release/src/platform/host/inkpass --headless --window 720x960 --frames 3 \
		--scene Scenes/Brushes --data-dir "$$(mktemp -d)" --screenshot docs/brushes.png

# The browser build (build/web) and its tests in headless Chromium; their packages are in a
# list of their own, so `make test` never waits for them.
web: bootstrap
	@./scripts/bootstrap scripts/web/deps.txt
	JOBS=$(JOBS) ./scripts/web/build

test-web: web
	./scripts/web/test

# The browser figures of docs/perf.md: bytes before the first frame, throttled first frame.
measure-web: web
	./scripts/web/measure

# The page on http://127.0.0.1:$(PORT)/ as it is meant to be served (types, gzip/brotli copies).
PORT ?= 8000
HOST ?= 127.0.0.1
serve-web: web
	./scripts/web/serve.py --port $(PORT) --host $(HOST)

clean:
	rm -rf build
