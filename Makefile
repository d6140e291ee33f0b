# The two commands of the README, and the steps they are made of.
#   make run    install what is missing, build, start the editor
#   make test   install what is missing, build, run every test, then again
#               with AddressSanitizer and UndefinedBehaviorSanitizer
#   make build  build without running anything
#   make bench  build and run the benchmarks
#   make web    build the editor as a web page; make serve serves it locally
#   make install [PREFIX=/usr/local] [DESTDIR=...]
#               build and install the programs, data, samples and desktop files
#   make deb    build the Debian package kob_<version>_<arch>.deb in $(DEB_BUILD)
#   make format lay out the tree's C++ as .clang-format says
#   make fuzz [FUZZ_SECONDS=600]
#               build the fuzz targets with clang and libFuzzer and run each
#               for FUZZ_SECONDS (60), all at once; what fails is kept in
#               $(FUZZ_BUILD)/fuzz/findings/

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
# Warnings are errors under CI.
WERROR     := $(if $(CI),ON,OFF)
CMAKE_ARGS ?=
PREFIX     ?= /usr/local
DEB_BUILD  ?= build-deb
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: run run-folder test build bench deps configure clean install deb format fuzz

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DKOB_WERROR=$(WERROR) $(CMAKE_ARGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The editor works in the folder it is started from (its object files and
# screenshots go there) and finds its artwork beside the executable. It
# runs in $(RUN_FOLDER), where File, Open lists the samples: copies of
# them, made once, so that what is saved there never changes samples/.
RUN_FOLDER ?= $(BUILD)/run
run: build run-folder
	cd $(RUN_FOLDER) && $(abspath $(BUILD))/bin/kob

run-folder:
	@mkdir -p $(RUN_FOLDER)
	@for sample in samples/*.KOB; do \
	  [ -e "$(RUN_FOLDER)/$${sample#samples/}" ] || cp "$$sample" $(RUN_FOLDER)/; \
	done

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DKOB_WERROR=$(WERROR) -DKOB_SANITIZE=ON -DKOB_BENCH=OFF $(CMAKE_ARGS) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

format: deps
	scripts/format.sh

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

install: deps
	cmake -S . -B $(BUILD) -DKOB_WERROR=$(WERROR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_ARGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD)

# A build of its own, for /usr, without the benchmarks, hardened as Debian
# builds its programs.
DEB_FLAGS := -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
	-DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now"
deb: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DKOB_BENCH=OFF $(DEB_FLAGS) $(CMAKE_ARGS) >/dev/null
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB
	@ls $(DEB_BUILD)/kob_*.deb

# A build of its own with clang: libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; kobtool comes along to make the seeds.
FUZZ_TARGETS := fuzz_journal_reader fuzz_object_codec fuzz_mesh_import
fuzz:
	@scripts/install-deps.sh fuzz
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DKOB_FUZZ=ON -DKOB_SDL=OFF -DKOB_BENCH=OFF $(CMAKE_ARGS) >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS) kobtool
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) $(DEB_BUILD) $(FUZZ_BUILD)

include web/web.mk
