# Thin wrapper over CMake presets; the real build lives in CMakeLists.txt.
JOBS ?= $(shell nproc)

.PHONY: play test bench assets levels tsan clean bootstrap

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

tsan: bootstrap
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS) -L tsan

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

clean:
	rm -rf build
