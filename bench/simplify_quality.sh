#!/bin/sh
# How close kobtool import's 1000 triangles stay to the original surface,
# beside Blender's Decimate (collapse) at the same count when Blender is
# installed: mean symmetric surface distance over the bounding box's
# diagonal, on generated meshes of 50000 to 125000 triangles.
#
#   bench/simplify_quality.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
kobtool=$build/bin/kobtool
distance=$build/bin/bench_surface_distance
triangles=1000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$distance" make "$work"
if command -v blender >/dev/null 2>&1; then
  blender=yes
else
  blender=no
  echo "Blender is not installed: KOB's errors only (apt-get install blender to compare)"
fi

printf '%-8s %10s %6s %10s %6s %6s\n' mesh kob tris blender tris ratio
for mesh in "$work"/*.obj; do
  name=$(basename "$mesh" .obj)
  case $name in *_kob | *_blender) continue ;; esac
  "$kobtool" import "$mesh" "$work/$name.kob" --scale 1 --max-triangles $triangles >/dev/null
  "$kobtool" export "$work/$name.kob" "$work/${name}_kob.obj" >/dev/null
  set -- $("$distance" "$mesh" "$work/${name}_kob.obj")
  kob=$1 kob_triangles=$2
  if [ $blender = yes ]; then
    blender -b -P "$here/blender_decimate.py" -- "$mesh" "$work/${name}_blender.obj" \
      $triangles >/dev/null 2>&1
    set -- $("$distance" "$mesh" "$work/${name}_blender.obj")
    ratio=$(awk -v k="$kob" -v b="$1" 'BEGIN { printf "%.2f", k / b }')
    printf '%-8s %10s %6s %10s %6s %6s\n' "$name" "$kob" "$kob_triangles" "$1" "$2" "$ratio"
  else
    printf '%-8s %10s %6s\n' "$name" "$kob" "$kob_triangles"
  fi
done
