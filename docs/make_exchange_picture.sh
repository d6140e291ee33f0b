#!/usr/bin/env bash
# Makes docs/exchange.png for the README: a bumpy trefoil knot this script
# generates as an OBJ of bare geometry (a tube of 192 x 16 quads, no
# colours, no materials), imported with kobtool's defaults (fitted,
# simplified to 1000 triangles, lit by the import's light), exported to
# glTF binary, imported back and rendered, all by kobtool.
#   docs/make_exchange_picture.sh [BUILD]    (BUILD defaults to build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kobtool=${1:-$here/../build}/bin/kobtool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v out="$work/knot.obj" -v along=192 -v around=16 '
function knot(t, p) {  # the trefoil, +y up, front toward +z
  p[1] = sin(t) + 2 * sin(2 * t); p[2] = cos(t) - 2 * cos(2 * t); p[3] = -sin(3 * t)
}
BEGIN {
  pi = atan2(0, -1)
  # A ring of the tube around each point of the curve, in the frame of
  # its tangent and the curve point seen from the centre, its radius
  # swelling in knobs along the tube and around it.
  for (i = 0; i < along; i++) {
    t = 2 * pi * i / along
    knot(t, c); knot(t + 0.001, d)
    for (k = 1; k <= 3; k++) tg[k] = d[k] - c[k]
    n1 = sqrt(tg[1]^2 + tg[2]^2 + tg[3]^2); for (k = 1; k <= 3; k++) tg[k] /= n1
    # side = tangent x z, up = side x tangent
    s[1] = tg[2]; s[2] = -tg[1]; s[3] = 0
    n1 = sqrt(s[1]^2 + s[2]^2); s[1] /= n1; s[2] /= n1
    u[1] = s[2] * tg[3] - s[3] * tg[2]; u[2] = s[3] * tg[1] - s[1] * tg[3]; u[3] = s[1] * tg[2] - s[2] * tg[1]
    for (j = 0; j < around; j++) {
      a = 2 * pi * j / around
      r = 0.5 * (1 + 0.18 * sin(24 * t) * cos(3 * a))
      for (k = 1; k <= 3; k++) v[k] = c[k] + r * (cos(a) * s[k] + sin(a) * u[k])
      printf "v %.5f %.5f %.5f\n", v[1], v[2], v[3] > out
    }
  }
  for (i = 0; i < along; i++) {
    for (j = 0; j < around; j++) {
      i2 = (i + 1) % along; j2 = (j + 1) % around
      # The quad faces outward with its corners counter-clockwise.
      printf "f %d %d %d %d\n", i * around + j + 1, i2 * around + j + 1, i2 * around + j2 + 1, i * around + j2 + 1 > out
    }
  }
}' </dev/null
"$kobtool" import "$work/knot.obj" "$work/knot.kob"
"$kobtool" export "$work/knot.kob" "$work/knot.glb"
"$kobtool" import "$work/knot.glb" "$work/back.kob"
"$kobtool" render "$work/back.kob" --out "$here/exchange.png" --angles 970,40,0 --dots off --scale 2
