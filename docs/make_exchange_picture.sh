#!/usr/bin/env bash
# Makes docs/exchange.png for the README: a trefoil knot this script
# generates as an OBJ (a tube of 64 x 7 quads in three bands of colour,
# each face shaded by a light from the upper left into its material),
# imported, exported to glTF binary, imported back and rendered, all by
# kobtool.
#   docs/make_exchange_picture.sh [BUILD]    (BUILD defaults to build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kobtool=${1:-$here/../build}/bin/kobtool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v out="$work" -v along=64 -v around=7 -v levels=6 '
function knot(t, p) {  # the trefoil, +y up, front toward +z
  p[1] = sin(t) + 2 * sin(2 * t); p[2] = cos(t) - 2 * cos(2 * t); p[3] = -sin(3 * t)
}
BEGIN {
  pi = atan2(0, -1)
  split("0.85 0.25 0.2|0.95 0.7 0.15|0.2 0.5 0.9", hues, "|")
  print "mtllib knot.mtl" > (out "/knot.obj")
  for (h = 1; h <= 3; h++) {
    split(hues[h], rgb, " ")
    for (l = 0; l < levels; l++) {
      shade = 0.3 + 0.7 * l / (levels - 1)
      printf "newmtl band%d_%d\nKd %.3f %.3f %.3f\n", h, l, rgb[1] * shade, rgb[2] * shade, rgb[3] * shade > (out "/knot.mtl")
    }
  }
  # A ring of the tube around each point of the curve, in the frame of
  # its tangent and the curve point seen from the centre.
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
      for (k = 1; k <= 3; k++) {
        v[i, j, k] = c[k] + 0.55 * (cos(a) * s[k] + sin(a) * u[k])
      }
      printf "v %.5f %.5f %.5f\n", v[i, j, 1], v[i, j, 2], v[i, j, 3] > (out "/knot.obj")
    }
  }
  light[1] = -0.5; light[2] = 0.6; light[3] = 0.62
  for (i = 0; i < along; i++) {
    for (j = 0; j < around; j++) {
      i2 = (i + 1) % along; j2 = (j + 1) % around
      # The quad faces outward with its corners counter-clockwise.
      q[1] = i * around + j; q[2] = i2 * around + j; q[3] = i2 * around + j2; q[4] = i * around + j2
      for (k = 1; k <= 3; k++) {
        e1[k] = v[i2, j, k] - v[i, j, k]; e2[k] = v[i, j2, k] - v[i, j, k]
      }
      nx = e1[2] * e2[3] - e1[3] * e2[2]; ny = e1[3] * e2[1] - e1[1] * e2[3]; nz = e1[1] * e2[2] - e1[2] * e2[1]
      nl = sqrt(nx^2 + ny^2 + nz^2)
      lit = (nx * light[1] + ny * light[2] + nz * light[3]) / nl
      level = int((lit < 0 ? 0 : lit) * (levels - 1) + 0.5)
      printf "usemtl band%d_%d\nf %d %d %d %d\n", int(3 * i / along) + 1, level, q[1] + 1, q[2] + 1, q[3] + 1, q[4] + 1 > (out "/knot.obj")
    }
  }
}' </dev/null
"$kobtool" import "$work/knot.obj" "$work/knot.kob"
"$kobtool" export "$work/knot.kob" "$work/knot.glb"
"$kobtool" import "$work/knot.glb" "$work/back.kob"
"$kobtool" render "$work/back.kob" --out "$here/exchange.png" --angles 970,40,0 --dots off --scale 2
