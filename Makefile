# make play: set up, build and start the game.  make test: set up, build and run every test.
BUILD ?= build
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PLAY_PKGS := cmake make g++ pkg-config liballegro5-dev liballegro-image5-dev \
  liballegro-ttf5-dev liballegro-audio5-dev liballegro-acodec5-dev \
  liballegro-dialog5-dev libx11-dev
TEST_PKGS := $(PLAY_PKGS) libgtest-dev xvfb xauth xdotool imagemagick x11-apps \
  faketime pulseaudio pulseaudio-utils sox fonts-liberation valgrind desktop-file-utils appstream \
  libbenchmark-dev clang-format git x11-utils x11-xserver-utils python3
ASSET_PKGS := librsvg2-bin imagemagick sox optipng python3 fonts-liberation

.PHONY: play test bench build build-test deps-play deps-test assets clean

define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null \
	  | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

deps-play:
	$(call install_missing,$(PLAY_PKGS))

deps-test:
	$(call install_missing,$(TEST_PKGS))

build: deps-play
	cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j2

play: build
	./$(BUILD)/snackit

# Asks for the tests, so that a missing tool is a configure error, never a
# group of tests that silently goes away.
build-test: deps-test
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON >/dev/null
	cmake --build $(BUILD) -j2

test: build-test
	cd $(BUILD) && ctest --output-on-failure --no-tests=error

bench: build-test
	bash bench/correr.sh $(BUILD)

assets:
	$(call install_missing,$(ASSET_PKGS))
	bash arte/gerar.sh

clean:
	rm -rf $(BUILD)
