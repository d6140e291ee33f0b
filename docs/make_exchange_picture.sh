#!/usr/bin/env bash
# Makes docs/exchange.png for the README: an object this script writes
# (a gem of eight coloured faces and a loose dot above it), exported to glTF
# binary, imported back and rendered, all by kobtool.
#   docs/make_exchange_picture.sh [BUILD]    (BUILD defaults to build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kobtool=${1:-$here/../build}/bin/kobtool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Little-endian 32-bit integers, as the object file stores them.
int32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x$(printf %02x $(($1 >> 16 & 255)))\\x$(printf %02x $(($1 >> 24 & 255)))"; }
vertex() { int32 $(($1 * 65536)); int32 $(($2 * 65536)); int32 $(($3 * 65536)); }
triangle() { int32 "$1"; int32 "$2"; int32 "$3"; printf "\\x$(printf %02x "$4")"; }

{
  printf 'KOB\x02\x00'
  int32 7
  vertex 0 0 260; vertex 0 0 -200; vertex 150 0 0; vertex -150 0 0; vertex 0 150 0
  vertex 0 -150 0; vertex 0 0 330
  int32 8
  # Top faces, counter-clockwise seen from outside, then the bottom ones.
  triangle 0 2 4 42; triangle 0 4 3 74; triangle 0 3 5 106; triangle 0 5 2 170
  triangle 1 4 2 40; triangle 1 3 4 72; triangle 1 5 3 104; triangle 1 2 5 168
} >"$work/gem.kob"

"$kobtool" export "$work/gem.kob" "$work/gem.glb"
"$kobtool" import "$work/gem.glb" "$work/back.kob"
"$kobtool" render "$work/back.kob" --out "$here/exchange.png" --angles 900,60,0 --scale 2
