# The two commands a newcomer needs:
#   make run   install what is missing, build the release game and open its window (without a
#              display the autoplay guard plays a level headless)
#   make test  install what is missing, build with AddressSanitizer + UBSan and run every test

PACKAGES := cmake ninja-build g++ make libgtest-dev libgmock-dev libbenchmark-dev \
            nlohmann-json3-dev libsqlite3-dev libbullet-dev libglm-dev libcli11-dev \
            libcpp-httplib-dev librecast-dev libsdl2-dev libsdl2-ttf-dev libepoxy-dev \
            libstb-dev libimgui-dev fonts-dejavu-core libgl1-mesa-dri xvfb xauth pkg-config \
            espeak-ng

.PHONY: help run test bench clean setup screenshots check-env
.DEFAULT_GOAL := run

## help         these lines: the targets, one line each (`make` alone is `make run`)
help:
	@sed -n 's/^## //p' $(firstword $(MAKEFILE_LIST))

## run          build the release game and open its window (headless autoplay without a display)

run: setup
	cmake --preset release
	cmake --build --preset release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./build/release/app/checkpoint run; \
	else echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): the bot plays a level headless instead."; \
	  ./build/release/app/checkpoint run --headless --autoplay --clients 10; fi

## test         build with AddressSanitizer + UBSan and run every test
test: setup
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize -j $$(nproc)

## bench        build the release game and run the benchmarks (speed and memory)
bench: setup
	cmake --preset release
	cmake --build --preset release
	./build/release/bench/checkpoint_bench

## check-env    build the release game and check this machine: data directory, display, OpenGL 3.3,
##              sound, font, speech (`checkpoint doctor`); fails only for what a headless run needs
check-env: setup
	cmake --preset release
	cmake --build --preset release
	./build/release/app/checkpoint doctor

## clean        remove build/ (every preset's build and the screenshots)
clean:
	rm -rf build


## setup        install the Debian packages the build needs (as root), or say what to run
setup:
	@missing=""; \
	for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	  else \
	    echo "Some packages are missing. Install them with:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

# The gallery a change to the game's look is judged by (tools/gallery/shots.txt lists it).
## screenshots  write every scene at 1280x720 and 720x1280 into build/screenshots/ (or
##              $SCREENSHOT_DIR)
screenshots: setup
	cmake --preset release
	cmake --build --preset release
	tools/screenshots.sh
