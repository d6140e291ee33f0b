# The editor as a web page, built with Debian's emscripten (included by the
# Makefile).
#   make web    build $(WEB_BUILD)/: kob.html, kob.js, kob.wasm, kob.data
#   make serve  build it and serve it on http://127.0.0.1:8000/
#
# The page runs the editor's own code on the browser machine
# (src/platform/web); the artwork, palette and sample objects are packed
# into kob.data and appear in the page's file system.

WEB_BUILD ?= build-web
EMCC      ?= emcc
# Debian's emscripten needs Debian's node modules, which the machine's own
# node may not look for.
export NODE_PATH := /usr/share/nodejs

KOB_VERSION := $(shell awk '/^project/ && $$2 == "VERSION" { print $$3 }' CMakeLists.txt)

# make web-page builds the page alone, from the artwork a build of $(BUILD)
# already made (the page's tests use it).

# Every portable source (the list CMake's kob_core reads too) and the
# browser machine; the PNG writer serves only the other machines'
# screenshots.
PORTABLE_GLOBS := $(shell grep -v '^\#' src/portable_sources.txt)
WEB_SOURCES := $(filter-out src/platform/png_image.cpp, \
  $(wildcard $(PORTABLE_GLOBS) src/platform/web/*.cpp))
WEB_OBJECTS := $(WEB_SOURCES:%.cpp=$(WEB_BUILD)/obj/%.o)
WEB_PAGE    := $(wildcard web/*.html web/*.css web/*.js)
WEB_SAMPLES := $(wildcard samples/*.KOB samples/*.kob)
WEB_DATA    := $(BUILD)/bin/kob20b.gfx $(BUILD)/bin/kob20b.pal

# The native build's warnings; clang's -Wconversion also counts sign
# changes, which GCC's leaves out.
WEB_CXXFLAGS := -std=c++20 -O2 -Wall -Wextra -Wshadow -Wmissing-declarations -Wconversion \
  -Wno-sign-conversion -ffp-contract=off -fno-fast-math \
  $(if $(CI),-Werror) -Isrc -DKOB_VERSION='"$(KOB_VERSION)"'
# The editor's blocking loops sleep through emscripten_sleep, which needs
# ASYNCIFY; its saved call stacks need more room than the default.
WEB_LDFLAGS := -O2 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web \
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency -lidbfs.js \
  $(foreach f,$(WEB_DATA),--preload-file $(f)@/data/$(notdir $(f))) \
  $(foreach f,$(WEB_SAMPLES),--preload-file $(f)@/samples/$(notdir $(f)))

.PHONY: web web-page serve

# The artwork and palette come from the native build's generator.
web: configure
	cmake --build $(BUILD) --target kob_assets -j $(JOBS)
	$(MAKE) web-page

web-page: $(WEB_BUILD)/kob.js $(WEB_PAGE:web/%=$(WEB_BUILD)/%)

$(WEB_BUILD)/obj/%.o: %.cpp
	@mkdir -p $(dir $@)
	$(EMCC) $(WEB_CXXFLAGS) -MMD -MP -c $< -o $@

$(WEB_BUILD)/kob.js: $(WEB_OBJECTS) $(WEB_DATA) $(WEB_SAMPLES)
	$(EMCC) $(WEB_LDFLAGS) $(WEB_OBJECTS) -o $@

$(WEB_BUILD)/%: web/%
	@mkdir -p $(dir $@)
	cp $< $@

serve: web
	@echo "The editor: http://127.0.0.1:8000/kob.html"
	cd $(WEB_BUILD) && python3 -m http.server 8000 --bind 127.0.0.1

-include $(WEB_OBJECTS:.o=.d)
