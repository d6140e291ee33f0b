#!/usr/bin/env bash
# kobtool import beside gltfpack (the same meshoptimizer underneath) on one
# generated OBJ of about a million triangles, both simplifying it to 1000:
# wall time and peak memory (resident set) of each process, from
# /usr/bin/time -v, and kobtool's share of gltfpack's. The aim: at most 1.3
# times gltfpack's wall time and 1.5 times its peak memory. Without
# gltfpack (scripts/install-deps.sh installs it) only kobtool's figures
# are shown. Other programs on the machine disturb the times: run it a few
# times.
#
# usage: bench/import_vs_gltfpack.sh [BUILD_DIR [RINGS]]
#   BUILD_DIR  a build with kobtool in bin/ (default: build)
#   RINGS      the sphere's rings and segments each; 2 x RINGS x (RINGS - 1)
#              triangles (default: 708, 1001112 triangles)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
rings=${2:-708}
kobtool="$build/bin/kobtool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time is not installed: it measures the peak memory" >&2
  exit 1
fi
gltfpack=$(command -v gltfpack || true)
[ -n "$gltfpack" ] || echo "gltfpack is not installed (scripts/install-deps.sh installs it): kobtool's figures only"

# A finely divided unit sphere, its poles closed by triangle fans.
mesh="$work/sphere.obj"
awk -v n="$rings" 'BEGIN {
  pi = atan2(0, -1)
  for (i = 0; i <= n; ++i) for (j = 0; j < n; ++j) {
    t = pi * i / n; p = 2 * pi * j / n
    printf "v %.6f %.6f %.6f\n", sin(t) * cos(p), sin(t) * sin(p), cos(t)
  }
  for (i = 0; i < n; ++i) for (j = 0; j < n; ++j) {
    a = i * n + j + 1; b = i * n + (j + 1) % n + 1; c = a + n; d = b + n
    if (i > 0) printf "f %d %d %d\n", a, c, b
    if (i + 1 < n) printf "f %d %d %d\n", b, c, d
  }
}' >"$mesh"
triangles=$(grep -c '^f ' "$mesh")
ratio=$(awk -v t="$triangles" 'BEGIN { printf "%.6f", 1000 / t }')

# "SECONDS KIB" of one run of the command, its output dropped.
measure() {
  /usr/bin/time -v "$@" >/dev/null 2>"$work/time.txt" || {
    cat "$work/time.txt" >&2
    exit 1
  }
  awk '/Elapsed \(wall clock\)/ { n = split($NF, part, ":"); s = 0
         for (k = 1; k <= n; ++k) s = s * 60 + part[k] }
       /Maximum resident set size/ { kib = $NF }
       END { printf "%.2f %d\n", s, kib }' "$work/time.txt"
}

echo "Importing a sphere of $triangles triangles (OBJ, $(($(stat -c %s "$mesh") / 1048576)) MiB) down to 1000"
printf '%-30s %10s %14s\n' "" "wall (s)" "peak RSS (MiB)"
read -r kob_s kob_kib < <(measure "$kobtool" import "$mesh" "$work/sphere.kob")
printf '%-30s %10s %14d\n' "kobtool import" "$kob_s" $((kob_kib / 1024))
[ -n "$gltfpack" ] || exit 0
read -r pack_s pack_kib < <(measure "$gltfpack" -i "$mesh" -o "$work/sphere.glb" -si "$ratio")
printf '%-30s %10s %14d\n' "gltfpack -si $ratio" "$pack_s" $((pack_kib / 1024))
awk -v a="$kob_s" -v b="$pack_s" -v c="$kob_kib" -v d="$pack_kib" 'BEGIN {
  printf "%-30s %10.2f %14.2f   (aim: 1.30 and 1.50)\n", "kobtool / gltfpack", a / b, c / d }'
