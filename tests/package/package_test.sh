#!/usr/bin/env bash
# package_test.sh BUILD_DIR SOURCE_DIR
#
# Packs the build as the Debian package, unpacks it into a temporary root
# with dpkg -x and runs what it installed from there: every sample loads,
# the installed kobtool draws with the installed palette, and the installed
# editor starts with the installed artwork and opens an installed sample as
# the build's own tool draws it. lintian must find no errors.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pack" >/dev/null)
deb=$(ls "$work"/pack/kob_*.deb)
version=$(sed -n 's/^project(kob VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[[ $(basename "$deb") == kob_${version}_$(dpkg --print-architecture).deb ]] || fail "named $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng16 libgif libassimp libmeshoptimizer libstdc++6; do
  [[ $depends == *$library* ]] || fail "Depends lacks $library: $depends"
done
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"

root=$work/root
dpkg -x "$deb" "$root"
bin=$root/usr/bin
share=$root/usr/share
for path in bin/kob bin/kobtool share/kob/kob20b.gfx share/kob/kob20b.pal \
  share/applications/kob.desktop share/mime/packages/kob.xml \
  share/thumbnailers/kob.thumbnailer share/man/man1/kob.1.gz share/man/man1/kobtool.1.gz \
  share/bash-completion/completions/kobtool share/bash-completion/completions/kob \
  share/doc/kob/copyright; do
  [[ -f $root/usr/$path ]] || fail "not installed: $path"
done
for size in 16 32 48 64 128 256; do
  [[ -f $share/icons/hicolor/${size}x${size}/apps/kob.png ]] || fail "no ${size}px icon"
  cmp -s "$share/icons/hicolor/${size}x${size}/apps/kob.png" \
    "$share/icons/hicolor/${size}x${size}/mimetypes/model-x-kob.png" ||
    fail "no ${size}px icon of the object files' type"
done
zgrep -q "kob $version" "$share/man/man1/kob.1.gz" || fail "kob.1 without the version"

samples=("$share"/kob/samples/*.KOB)
((${#samples[@]} >= 8)) || fail "only ${#samples[@]} samples"
for sample in "${samples[@]}"; do
  "$bin/kobtool" info "$sample" >/dev/null || fail "installed kobtool refuses $sample"
done

# The installed kobtool finds the installed palette: its picture equals the
# one of the build's kobtool, which has the palette beside it.
"$bin/kobtool" render "$share/kob/samples/CAR.KOB" --out "$work/installed.png"
"$build/bin/kobtool" render "$share/kob/samples/CAR.KOB" --out "$work/built.png"
cmp -s "$work/installed.png" "$work/built.png" || fail "installed kobtool draws other colours"

# The installed editor, from a folder with nothing but a sample in it.
mkdir "$work/desk"
cp "$share/kob/samples/CAR.KOB" "$work/desk/"
"$bin/kobtool" replay "$source_dir/tests/package/open_sample.tape" --dir "$work/desk" \
  >"$work/console.txt" || fail "the installed editor ended with $?: $(cat "$work/console.txt")"
shot=$work/desk/opened.raw
[[ $(stat -c %s "$shot") == 64768 ]] || fail "no screenshot of the opened sample"
tail -c 768 "$shot" | cmp -s - "$share/kob/kob20b.pal" || fail "the editor's DAC is not the palette"
"$build/bin/kobtool" render "$work/desk/CAR.KOB" --out "$work/car.raw"
for ((row = 0; row < 176; ++row)); do
  tail -c +$(((12 + row) * 320 + 1)) "$shot" | head -c 280
done | cmp -s - "$work/car.raw" || fail "the editor's view of CAR.KOB differs from kobtool's"

# kob --version: the one version of the project.
if grep -q -- '--version' "$bin/kob"; then
  [[ $("$bin/kob" --version) == *"$version"* ]] || fail "kob --version: $("$bin/kob" --version)"
else
  echo "note: this kob has no --version yet; not checked"
fi

if command -v lintian >/dev/null; then
  errors=$(lintian --tag-display-limit 0 "$deb" 2>/dev/null | grep '^E:' || true)
  [[ -z $errors ]] || fail "lintian: $errors"
fi
echo "package $(basename "$deb") installs and runs"
