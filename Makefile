# make play: set up, build and start the game.  make check: the quick loop (unit
# and screen tests).  make test: set up, build and run every test.
# make repetir: each test of GRUPOS (e2e telas) VEZES (20) times in a row, with the counts.
# make deb: the Debian package in $(BUILD)/deb/.  make reprotest: Debian's reprotest on the tree.
# make debian-ci: source package, lintian, sbuild in a clean chroot, autopkgtest.
# make windows [DEPS=DIR]: the Windows zip and installer in $(BUILD)/windows/.
# make windows-test: the Windows build's tests on Wine (after make windows).
# make windows-repetir: each Wine test VEZES (20) times in a row, with the counts.
# make windows-mutantes: make mutantes for the Windows build, on Wine (after make windows).
# make web [DEPS=DIR]: the web build's zip in $(BUILD)/web/.  make web-play: serves it here.
# make web-test: the web build's tests in Chromium (after make web).
# make web-mutantes: make mutantes for the web build, in Chromium (after make web).
BUILD ?= build
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PLAY_PKGS := cmake make g++ pkgconf liballegro5-dev liballegro-image5-dev \
  liballegro-ttf5-dev liballegro-audio5-dev liballegro-acodec5-dev \
  liballegro-dialog5-dev libx11-dev
TEST_PKGS := $(PLAY_PKGS) libgtest-dev xvfb xauth xdotool imagemagick x11-apps \
  faketime pulseaudio pulseaudio-utils sox fonts-liberation valgrind desktop-file-utils appstream \
  libbenchmark-dev clang-format git x11-utils x11-xserver-utils python3 openbox wmctrl
ASSET_PKGS := librsvg2-bin imagemagick sox optipng python3 fonts-liberation2
# Building and checking the .deb (installed without their recommendations).
DEB_PKGS := $(PLAY_PKGS) libgtest-dev debhelper dpkg-dev
PACOTE_PKGS := $(DEB_PKGS) lintian devscripts diffoscope-minimal faketime mandoc groff-base \
  man-db locales fonts-liberation2 liballegro-dialog5.2
REPROTEST_PKGS := $(DEB_PKGS) reprotest diffoscope-minimal faketime
# What Debian's buildd and CI run; unshare mode needs uidmap and subordinate ids;
# gpg, which mmdebstrap recommends, lets it name the archive key in the chroot's sources.
DEBIAN_CI_PKGS := $(DEB_PKGS) sbuild mmdebstrap autopkgtest uidmap lintian gpg

.PHONY: play check test bench mutantes repetir build build-test deps-play deps-test deps-debian-ci \
  assets deb debian-ci debian-ci-falhas reprotest windows-test windows-repetir \
  windows-testes windows-mutantes web web-play web-test web-testes web-mutantes clean

# Other apt runs may hold the dpkg lock: wait for it.
APT_GET := apt-get -o DPkg::Lock::Timeout=600
define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null \
	  | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) $(APT_GET) update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) $(APT_GET) install -y -qq $(2) $$missing; \
	fi
endef

deps-play:
	$(call install_missing,$(PLAY_PKGS))

deps-test:
	$(call install_missing,$(TEST_PKGS))
	$(call install_missing,$(PACOTE_PKGS),--no-install-recommends)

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

# The quick loop: builds what changed and runs the unit and screen tests. A tree
# already configured for the tests is only built (CMake configures again by
# itself when a CMakeLists changed); anything else is set up as make test does.
check:
	@grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt || $(MAKE) --no-print-directory build-test
	cmake --build $(BUILD) -j2
	cd $(BUILD) && ctest -L 'unidade|telas' --output-on-failure --no-tests=error

bench: build-test
	bash bench/correr.sh $(BUILD)

# A flaky test shows here: each test of the groups, VEZES times in a row.
GRUPOS ?= e2e telas
VEZES ?= 20
repetir: build-test
	bash tests/repetir.sh $(BUILD) $(VEZES) $(GRUPOS)

# Plants each fault of tests/mutantes/tabela.tsv in turn, in a private copy of
# the tree with a build of its own under $(BUILD)/mutantes, and runs the suite
# on it; long, so not part of make test.
mutantes: deps-test
	nice -n 10 bash tests/mutantes/correr.sh $(BUILD)

assets:
	$(call install_missing,$(ASSET_PKGS))
	bash arte/gerar.sh

deb:
	$(call install_missing,$(DEB_PKGS),--no-install-recommends)
	bash packaging/construir-deb.sh . $(BUILD)/deb

# The chroot tarball is kept in $(BUILD)/chroot/ and made again when missing.
deps-debian-ci:
	$(call install_missing,$(DEBIAN_CI_PKGS),--no-install-recommends)
	$(SUDO) bash packaging/subids.sh $$(id -un)

debian-ci: deps-debian-ci
	bash packaging/debian-ci.sh . $(BUILD)/deb $(BUILD)/chroot

# After make debian-ci: autopkgtest on two broken packages, which must fail.
debian-ci-falhas: deps-debian-ci
	bash packaging/falhas-plantadas.sh $(BUILD)/deb $(BUILD)/chroot

# Long (two whole builds), so not part of make test.
reprotest:
	$(call install_missing,$(REPROTEST_PKGS),--no-install-recommends)
	bash packaging/copiar-arvore.sh . $(BUILD)/reprotest/snackit
	cd $(BUILD)/reprotest && reprotest --vary=-user_group,-fileordering \
	  --store-dir=saida snackit

# The Windows build cross-compiles FreeType and Allegro from the two tarballs
# in DEPS (docs/windows.md), checked against packaging/windows/SHA256SUMS.
DEPS ?= $(BUILD)/windows/tarballs
WINDOWS_PKGS := cmake make pkg-config git python3 dpkg-dev \
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis
.PHONY: windows
windows:
	$(call install_missing,$(WINDOWS_PKGS),--no-install-recommends)
	bash packaging/windows/construir.sh . "$(DEPS)" $(BUILD)/windows

# The Windows build's tests, on Wine: a CTest project of their own, on what
# make windows left in $(BUILD)/windows (made first when it is not there).
WINDOWS_TEST_PKGS := cmake make python3 python3-pefile wine wine64 xvfb xauth xdotool \
  x11-utils x11-apps imagemagick pulseaudio pulseaudio-utils sox fonts-liberation
windows-test: windows-testes
	cd $(BUILD)/windows/testes && ctest --output-on-failure --no-tests=error

# As make repetir, for the Wine tests: each one VEZES times in a row.
windows-repetir: windows-testes
	bash tests/repetir.sh $(BUILD)/windows/testes $(VEZES) windows

# The planted faults of tests/mutantes/windows.tsv, each caught by a Wine test.
windows-mutantes: windows-testes
	SISTEMA=windows DEPS=$(abspath $(DEPS)) nice -n 10 bash tests/mutantes/correr.sh $(BUILD)

windows-testes:
	$(call install_missing,$(WINDOWS_TEST_PKGS),--no-install-recommends)
	$(if $(wildcard $(BUILD)/windows/snackit-*-windows-x64-setup.exe),,$(MAKE) windows)
	cmake -S tests/windows -B $(BUILD)/windows/testes -DSNACKIT_WINDOWS=$(abspath $(BUILD)/windows) \
	  -DSNACKIT_DEPS=$(abspath $(DEPS)) >/dev/null

# The web build compiles the six libraries of DEPS for WebAssembly once
# (docs/web.md), checked against packaging/web/SHA256SUMS, then the game.
WEB_PKGS := cmake make pkg-config git python3 dpkg-dev patch emscripten nodejs
web:
	$(call install_missing,$(WEB_PKGS),--no-install-recommends)
	bash packaging/web/construir.sh . "$(DEPS)" $(BUILD)/web

# Any free port when PORTA is not given.
PORTA ?= 0
web-play:
	$(if $(wildcard $(BUILD)/web/pasta/index.html),,$(MAKE) web)
	/usr/bin/python3 packaging/web/servir.py $(BUILD)/web/pasta $(PORTA)

# The web build's tests in Debian's Chromium: a CTest project of their own, on
# what make web left in $(BUILD)/web (made first when it is not there).
WEB_TEST_PKGS := cmake make python3 chromium chromium-driver python3-selenium xvfb xauth \
  xdotool x11-utils imagemagick pulseaudio pulseaudio-utils sox fonts-liberation unzip
web-test: web-testes
	cd $(BUILD)/web/testes && ctest --output-on-failure --no-tests=error

# The planted faults of tests/mutantes/web.tsv, each caught by a Chromium test.
web-mutantes: web-testes
	SISTEMA=web DEPS=$(abspath $(DEPS)) nice -n 10 bash tests/mutantes/correr.sh $(BUILD)

web-testes:
	$(call install_missing,$(WEB_TEST_PKGS),--no-install-recommends)
	$(if $(wildcard $(BUILD)/web/snackit-*-web.zip),,$(MAKE) web)
	cmake -S tests/web -B $(BUILD)/web/testes -DSNACKIT_WEB=$(abspath $(BUILD)/web) \
	  -DSNACKIT_DEPS=$(abspath $(DEPS)) >/dev/null

clean:
	rm -rf $(BUILD)
