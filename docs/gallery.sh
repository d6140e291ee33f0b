#!/usr/bin/env bash
# docs/gallery.sh [--check] [BUILD_DIR]
#
# Makes the sample objects in samples/ with the sample maker, and for each
# the README gallery's pictures in docs/gallery/ with kobtool: a still PNG
# from the front right and a little above, and a GIF turning it once round
# at the pace of the editor's rotation buttons. With --check nothing is
# written; it fails when a committed picture differs from what the tool
# makes today. BUILD_DIR (default build) holds a configured build.
set -euo pipefail
check=false
if [[ ${1:-} == --check ]]; then
  check=true
  shift
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
kobtool=$build/bin/kobtool
maker=$build/assets/kob_sample_maker

# The still's view is the thumbnail's; the turn is the editor's y rotation
# button at speed 4 (8 steps a frame at 35 frames a second) from the Front
# view.
still=(--angles 949,933,42 --dots off --scale 1)
turn=(--dots off --turntable 128 --fps 35)

if $check; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
else
  cmake --build "$build" --target kobtool kob_sample_maker >/dev/null
  out=$source_dir/docs/gallery
  mkdir -p "$out"
  "$maker" "$source_dir/assets/palette.txt" "$source_dir/samples"
fi

for sample in "$source_dir"/samples/*.KOB; do
  name=$(basename "$sample" .KOB | tr '[:upper:]' '[:lower:]')
  "$kobtool" render "$sample" --out "$out/$name.png" "${still[@]}"
  "$kobtool" render "$sample" --out "$out/$name.gif" "${turn[@]}"
done

if $check; then
  status=0
  for made in "$out"/*; do
    committed=$source_dir/docs/gallery/$(basename "$made")
    # PNGs by their pixels (the compressor may change), GIFs byte for byte.
    if [[ ! -f $committed ]]; then
      echo "FAIL: docs/gallery/$(basename "$made") is missing" >&2
      status=1
    elif [[ $made == *.png ]]; then
      if [[ $(identify -format '%#' "$made") != $(identify -format '%#' "$committed") ]]; then
        echo "FAIL: docs/gallery/$(basename "$made") is not what kobtool draws" >&2
        status=1
      fi
    elif ! cmp -s "$made" "$committed"; then
      echo "FAIL: docs/gallery/$(basename "$made") is not what kobtool draws" >&2
      status=1
    fi
  done
  ((status == 0)) || echo "run docs/gallery.sh to make them again" >&2
  exit $status
fi
