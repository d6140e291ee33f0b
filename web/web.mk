# The editor as a web page, built with Debian's emscripten (included by the
# Makefile).
#   make web    build $(WEB_BUILD)/: kob.html, kob.js, kob.wasm, kob.data,
#               the page's scripts, its manifest, icons and service worker;
#               prints what each file weighs
#   make serve  build it and serve it on http://127.0.0.1:8000/ as any
#               static web host would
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
WEB_PAGE    := $(wildcard web/*.html web/*.css web/*.js web/*.webmanifest)
# The application icon at the sizes a web app manifest asks for.
WEB_ICON_SIZES := 192 512
WEB_ICONS   := $(WEB_ICON_SIZES:%=$(WEB_BUILD)/kob-%.png)
WEB_SAMPLES := $(wildcard samples/*.KOB samples/*.kob)
WEB_DATA    := $(BUILD)/bin/kob20b.gfx $(BUILD)/bin/kob20b.pal

# The native build's warnings; clang's -Wconversion also counts sign
# changes, which GCC's leaves out. The page is built for size: every byte
# of kob.wasm is fetched by every visitor.
WEB_CXXFLAGS := -std=c++20 -Oz -flto -Wall -Wextra -Wshadow -Wmissing-declarations -Wconversion \
  -Wno-sign-conversion -ffp-contract=off -fno-fast-math \
  $(if $(CI),-Werror) -Isrc -DKOB_VERSION='"$(KOB_VERSION)"'
# The editor's blocking loops sleep through the page's web_page_sleep, which needs
# ASYNCIFY; its saved call stacks need more room than the default. No
# sleep is reached through a function pointer, so ASYNCIFY instruments
# only the direct callers of a sleep, which keeps kob.wasm at half the size.
# Link-time optimisation drops what the browser machine never calls (the
# session journals' folder, kob's working-folder choice and the user's KOB
# folder, with the std::filesystem and stream locales they would bring).
# The page hands the runtime only what it names here.
WEB_LDFLAGS := -Oz -flto -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT -sASYNCIFY_STACK_SIZE=65536 \
  -sASYNCIFY_IMPORTS=web_page_sleep \
  -sENVIRONMENT=web -sMALLOC=emmalloc -sDYNAMIC_EXECUTION=0 -sWASM_BIGINT \
  -sINCOMING_MODULE_JS_API=canvas,preRun,onRuntimeInitialized,print,printErr,onAbort,instantiateWasm,setStatus \
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency -lidbfs.js \
  $(foreach f,$(WEB_DATA),--preload-file $(f)@/data/$(notdir $(f))) \
  $(foreach f,$(WEB_SAMPLES),--preload-file $(f)@/samples/$(notdir $(f)))

.PHONY: web web-page web-sizes serve

# The artwork, palette and icon come from the native build's generators.
web: configure
	cmake --build $(BUILD) --target kob_assets kob_icon_maker -j $(JOBS)
	$(MAKE) web-page
	@$(MAKE) -s web-sizes

web-page: $(WEB_BUILD)/kob.js $(WEB_PAGE:web/%=$(WEB_BUILD)/%) $(WEB_ICONS)

# What a visitor fetches: each file raw and gzipped at level 9.
WEB_LOADED := kob.html kob.css $(notdir $(wildcard web/*.js)) kob.js kob.wasm kob.data \
  kob.webmanifest $(notdir $(WEB_ICONS))
web-sizes:
	@cd $(WEB_BUILD) && total=0; ztotal=0; for f in $(WEB_LOADED); do \
	  raw=$$(wc -c < $$f); z=$$(gzip -9c $$f | wc -c); \
	  total=$$((total + raw)); ztotal=$$((ztotal + z)); \
	  printf '%-18s %8d bytes %8d gzipped\n' $$f $$raw $$z; done; \
	printf '%-18s %8d bytes %8d gzipped\n' 'the page' $$total $$ztotal

# The icon maker draws every size into a folder of its own.
$(WEB_ICONS) &: assets/app_icon.txt assets/palette.txt
	@mkdir -p $(WEB_BUILD)/icons
	$(BUILD)/assets/kob_icon_maker assets $(WEB_BUILD)/icons $(WEB_ICON_SIZES)
	for size in $(WEB_ICON_SIZES); do cp $(WEB_BUILD)/icons/kob-$$size.png $(WEB_BUILD)/; done

# Objects depend on this file too: its flags make them.
$(WEB_BUILD)/obj/%.o: %.cpp web/web.mk
	@mkdir -p $(dir $@)
	$(EMCC) $(WEB_CXXFLAGS) -MMD -MP -c $< -o $@

$(WEB_BUILD)/kob.js: $(WEB_OBJECTS) $(WEB_DATA) $(WEB_SAMPLES)
	$(EMCC) $(WEB_LDFLAGS) $(WEB_OBJECTS) -o $@

# The page's scripts go out without their comments and spaces, through
# emscripten's own minifier.
WEB_MINIFY ?= node /usr/share/emscripten/tools/acorn-optimizer.js
$(WEB_BUILD)/kob_%.js: web/kob_%.js
	@mkdir -p $(dir $@)
	$(WEB_MINIFY) $< minifyWhitespace > $@.tmp && mv $@.tmp $@

# The style sheet without its comments and indentation.
$(WEB_BUILD)/kob.css: web/kob.css
	@mkdir -p $(dir $@)
	sed -e '/^\/\*/,/\*\/$$/d' -e 's/^ *//' $< > $@

$(WEB_BUILD)/%: web/%
	@mkdir -p $(dir $@)
	cp $< $@

# Plain files over HTTP, as a static host serves them (a browser refuses to
# run the page from a file:// address).
serve: web
	@echo "The editor: http://127.0.0.1:8000/kob.html"
	cd $(WEB_BUILD) && python3 -m http.server 8000 --bind 127.0.0.1

-include $(WEB_OBJECTS:.o=.d)
