#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build (make fuzz) for the same
# number of seconds, all at once, each from seeds made of small files of
# the tree: the sample objects, journals of a few scenario tapes, and the
# sample objects exported in the mesh formats the import target reads.
# Each target's corpus grows in BUILD/fuzz/corpus/<target>/ from run to
# run; an input that fails lands in BUILD/fuzz/findings/<target>/. Once the
# fault is fixed it goes into tests/fuzz/regressions/<target>/, which
# every test run replays.
#
# Usage: fuzz.sh BUILD SECONDS. Fails when any target found something not
# kept yet.
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work=$build/fuzz
kobtool=$build/bin/kobtool
targets="journal_reader object_codec mesh_import"

mkdir -p "$work/seeds" "$work/scratch"
for target in $targets; do
  mkdir -p "$work/seeds/$target" "$work/corpus/$target" "$work/findings/$target"
done

# Object files: the samples as they are.
cp "$root"/samples/*.KOB "$work/seeds/object_codec/"

# Journals: a few tapes replayed with their run journalled.
for tape in info_counts files_save_new_open dos_return; do
  rm -rf "$work/scratch/$tape" && mkdir -p "$work/scratch/$tape"
  rm -f "$work/seeds/journal_reader/$tape.journal"
  "$kobtool" replay "$root/tests/tapes/$tape.tape" --dir "$work/scratch/$tape" \
    --journal "$work/seeds/journal_reader/$tape.journal" >/dev/null || true
done

# Meshes: the import target takes a byte choosing the format (its index in
# mesh_import_fuzz.cpp's table), then the file.
seed_mesh() {  # index name file
  { printf "\\x$(printf %02x "$1")"; cat "$3"; } >"$work/seeds/mesh_import/$2"
}
index=0
for format in obj ply stl glb gltf dae x3d off 3ds fbx assbin x; do
  for sample in CRYSTAL HOUSE; do
    exported=$work/scratch/$sample.$format
    if "$kobtool" export "$root/samples/$sample.KOB" "$exported" >/dev/null 2>&1; then
      seed_mesh "$index" "$sample.$format" "$exported"
    fi
  done
  index=$((index + 1))
done
printf 'OFF\n4 2 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 1 2\n4 0 1 3 2\n' >"$work/scratch/quad.off"
seed_mesh 7 quad.off "$work/scratch/quad.off"

# Undefined behaviour stops a run as a crash does. assimp leaks on many of
# its error paths, so leaks are not looked for in the import target.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in $targets; do
  leaks=1
  [ "$target" = mesh_import ] && leaks=0
  (cd "$work/scratch" &&
    "$build/bin/fuzz_$target" "$work/corpus/$target" "$work/seeds/$target" \
      -max_total_time="$seconds" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
      -timeout=5 -rss_limit_mb=2048 -max_len=65536 -detect_leaks=$leaks \
      -artifact_prefix="$work/findings/$target/" >"$work/$target.log" 2>&1) &
done
wait

# What failed and is not kept yet (a kept input has the same name).
found=0
for target in $targets; do
  count=0
  for input in "$work/findings/$target"/*; do
    [ -s "$input" ] || continue  # the fork mode's empty leftovers
    name=$(basename "$input")
    [ -e "$root/tests/fuzz/regressions/$target/$name" ] && continue
    [ -e "$root/tests/fuzz/regressions/mesh_reader/$name" ] && continue
    count=$((count + 1))
  done
  found=$((found + count))
  echo "== $target: $count new inputs failed (in $work/findings/$target)"
  grep -E '^#[0-9]+: cov' "$work/$target.log" | tail -1 || tail -3 "$work/$target.log"
done
[ "$found" -eq 0 ]
