#!/usr/bin/env bash
# How big kobtool's turntable GIFs are beside what gifsicle -O3 makes of
# the very same files: each sample object turned once in N frames, the
# GIF written by kobtool render, then rewritten by gifsicle -O3. The aim:
# kobtool's file at most 5 % bigger than gifsicle's on every sample; a
# sample over it is marked. Without gifsicle (scripts/install-deps.sh
# installs it) only kobtool's sizes are shown.
#
# usage: bench/gif_vs_gifsicle.sh [BUILD_DIR [FRAMES]]
#   BUILD_DIR  a build with kobtool in bin/ (default: build)
#   FRAMES     frames to the turn (default: 128)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
frames=${2:-128}
kobtool="$build/bin/kobtool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

gifsicle=$(command -v gifsicle || true)
if [ -z "$gifsicle" ]; then
  echo "gifsicle is not installed (scripts/install-deps.sh installs it):" \
    "kobtool's sizes only"
fi

echo "Turntable GIFs of $frames frames, bytes"
printf '%-14s %10s %12s %8s\n' sample kobtool "gifsicle -O3" ratio
over=0
for sample in "$here"/../samples/*.KOB; do
  name=$(basename "$sample" .KOB)
  gif="$work/$name.gif"
  "$kobtool" render "$sample" --out "$gif" --turntable "$frames"
  ours=$(stat -c %s "$gif")
  if [ -z "$gifsicle" ]; then
    printf '%-14s %10d %12s %8s\n' "$name" "$ours" - -
    continue
  fi
  "$gifsicle" -O3 "$gif" -o "$work/$name.O3.gif"
  theirs=$(stat -c %s "$work/$name.O3.gif")
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
  mark=""
  if awk -v r="$ratio" 'BEGIN { exit !(r > 1.05) }'; then
    mark="  over 1.05"
    over=$((over + 1))
  fi
  printf '%-14s %10d %12d %8s%s\n' "$name" "$ours" "$theirs" "$ratio" "$mark"
done
[ -n "$gifsicle" ] && echo "samples over 5 % bigger than gifsicle -O3: $over"
exit 0
