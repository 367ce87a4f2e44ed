# The two commands of the README: `make run` and `make test`; and `make install`,
# `make package`; `make test-debian13` and `make test-debian-unstable`, the tests again in a
# fresh chroot of another Debian release; `make windows-build` and `make test-windows`, the
# game for 64-bit Windows and its tests under wine; `make windows-installer` and
# `make test-windows-installer`, the two commands of the README's Windows section.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

# Every program of the sanitizer build stops at its first error, and leaks
# count; the suppressions file names each leak that is not the game's.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0

.PHONY: all deps configure build run test test-sanitize soak bench fuzz format format-check clean \
	install package test-debian13 test-debian-unstable windows-build test-windows \
	windows-installer test-windows-installer

all: build

deps:
	./scripts/install-deps

# CMAKE_FLAGS reach the configuration: "-DTURFWRATH_E2E_TESTS=OFF -DTURFWRATH_PACKAGE_TESTS=OFF",
# say, for the tests that need neither an X server nor the packaging tools.
CMAKE_FLAGS ?=
configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/turfwrath

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole suite again, built with -DTURFWRATH_SANITIZE=ON in its own folder.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DTURFWRATH_SANITIZE=ON
	$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# `make test` again in a fresh Debian 13 (trixie) or Debian unstable (sid) chroot, made with
# debootstrap from the archive this machine's apt uses, on a clean clone of the commit checked
# out (uncommitted changes are left out). Needs root, or sudo. What the script does, where it
# keeps the chroot's base and how to clear it: scripts/test-in-debian.
test-debian13:
	./scripts/test-in-debian trixie make test JOBS=$(JOBS)
test-debian-unstable:
	./scripts/test-in-debian sid make test JOBS=$(JOBS)

# The game for 64-bit Windows in $(WINDOWS_DIR): turfwrath.exe with its pictures, DLLs and Qt
# plugins beside it, built with mingw-w64 against Qt and GoogleTest built for Windows from
# Debian's sources (scripts/build-qt-windows, cached in /var/cache/turfwrath/qt-windows: a few
# minutes the first time). test-windows runs its tests under wine, on Qt's offscreen platform
# (docs/packaging.md, docs/testing.md).
WINDOWS_DIR ?= build-windows
windows-build:
	./scripts/install-deps --windows
	./scripts/build-qt-windows -j $(JOBS)
	cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/windows-toolchain.cmake
	cmake --build $(WINDOWS_DIR) -j $(JOBS)

test-windows: windows-build
	cd $(WINDOWS_DIR) && ctest --output-on-failure -j $(JOBS)

# The Windows installer and a zip of the same files, from the Windows build:
# $(WINDOWS_DIR)/turfwrath-VERSION-windows-x64-setup.exe and turfwrath-VERSION-windows-x64.zip
# (scripts/build-windows-installer, packaging/windows/turfwrath.nsi). test-windows-installer
# runs test-windows, then the end-to-end tests of the installer and the installed game under
# wine (tests/windows_installer), a project built for this machine in
# $(WINDOWS_DIR)/installer-tests.
windows-installer: windows-build
	./scripts/build-windows-installer $(WINDOWS_DIR)

test-windows-installer: test-windows windows-installer
	cmake -S tests/windows_installer -B $(WINDOWS_DIR)/installer-tests \
		-DTURFWRATH_WINDOWS_BUILD=$(abspath $(WINDOWS_DIR))
	cmake --build $(WINDOWS_DIR)/installer-tests -j $(JOBS)
	cd $(WINDOWS_DIR)/installer-tests && ctest --output-on-failure -j $(JOBS)

# The random games of the logic tests, GAMES of them under each tick delivery
# (make test plays 2000); SEED picks the first game's seed.
GAMES ?= 20000
SEED ?= 1
soak: configure
	cmake --build $(BUILD_DIR) --target turfwrath_logic_tests -j $(JOBS)
	TURFWRATH_GAMES=$(GAMES) TURFWRATH_SEED=$(SEED) \
		./$(BUILD_DIR)/tests/turfwrath_logic_tests --gtest_filter='*RandomPlay*'

# The game, its pictures, icons, launcher, metainfo, manual page, the player's README and the
# licence under $(DESTDIR)$(PREFIX).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# The Debian package $(BUILD_DIR)/turfwrath_VERSION-1_ARCH.deb, from a build tree of its own.
package: deps
	./scripts/build-package $(BUILD_DIR)

# The benchmarks in one process (pictures, handlers beside their raw reads, timers), then the
# start-up: the game and a bare Qt window as whole processes, PAIRS pairs of each.
PAIRS ?= 40
bench: build
	./$(BUILD_DIR)/turfwrath_bench --benchmark_counters_tabular=true
	./$(BUILD_DIR)/turfwrath_startup_bench ./$(BUILD_DIR)/turfwrath_until_first_frame \
		./$(BUILD_DIR)/turfwrath_bare_window --pairs $(PAIRS)

# The picture decoders under libFuzzer with ASan and UBSan, built with clang in
# a folder of its own; SECONDS of fuzzing. Findings land in build-fuzz/findings.
FUZZ_DIR ?= build-fuzz
SECONDS ?= 60
fuzz:
	./scripts/install-deps --fuzz
	cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	rm -rf $(FUZZ_DIR)/seeds && ./$(FUZZ_DIR)/picture_seed_corpus $(FUZZ_DIR)/seeds
	mkdir -p $(FUZZ_DIR)/corpus $(FUZZ_DIR)/findings
	ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer ./$(FUZZ_DIR)/picture_decoder_fuzzer \
		-max_total_time=$(SECONDS) -max_len=16384 -artifact_prefix=$(FUZZ_DIR)/findings/ \
		-dict=fuzz/picture.dict $(FUZZ_DIR)/corpus $(FUZZ_DIR)/seeds

# Every C++ file in git, formatted by .clang-format; format-check changes nothing and fails on
# any file that is not. The formatting is Debian 12's clang-format 14's; the files are written so
# that Debian 13's clang-format 19 agrees, and where it does not, the check says so.
CXX_FILES = $(shell git ls-files '*.cpp' '*.h')
CLANG_FORMAT_VERSION = $$(clang-format --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
format: deps
	@clang-format -i $(CXX_FILES)
format-check: deps
	@if clang-format --dry-run --Werror $(CXX_FILES); then \
		echo "format-check: every C++ file is formatted (clang-format $(CLANG_FORMAT_VERSION))"; \
	else \
		version=$(CLANG_FORMAT_VERSION); \
		echo "format-check: clang-format $$version would format the lines above otherwise" >&2; \
		if [ "$$version" != 14 ]; then \
			echo "format-check: the formatting is clang-format 14's (Debian 12), and $$version formats some lines differently: check them with version 14 before changing them" >&2; \
		fi; \
		exit 1; \
	fi

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WINDOWS_DIR)
