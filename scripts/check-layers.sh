#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer.
#
# The editor's folders form one downward graph, lowest first:
#   platform <- gfx <- view3d <- ui <- tools <- files <- app
# (files sits above tools because Open ends as the reset-zoom button does).
# Beside them: exchange (mesh formats) may use platform, gfx and view3d,
# never ui, tools, files or app, and is used by kobtool alone; the machines
# under platform/ (sdl, headless, web) are used by nothing but their own
# executables, and the shared half of platform/ reaches a machine only
# through backend.h.
#
# Usage: check-layers.sh [ROOT]   (ROOT: the source tree, default: this repo)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# rank LAYER: the layer's height; a file may include its own layer or lower.
rank() {
  case $1 in
    platform) echo 0 ;; gfx) echo 1 ;; view3d) echo 2 ;; ui) echo 3 ;;
    tools) echo 4 ;; files) echo 5 ;; app) echo 6 ;;
    exchange) echo 2 ;;  # beside view3d: its own folder and what lies below
    *) echo -1 ;;
  esac
}

machines="sdl headless web"
failures=0
report() {
  echo "$1: includes \"$2\" ($3)"
  failures=$((failures + 1))
}

while IFS= read -r file; do
  relative=${file#"$root"/src/}
  layer=${relative%%/*}
  # The machine folder, when the file is one machine's own.
  machine=""
  case $relative in platform/*/*) machine=${relative#platform/}; machine=${machine%%/*} ;; esac
  while IFS= read -r header; do
    target=${header%%/*}
    [ "$target" = "$header" ] && continue  # a header beside the file
    target_rank=$(rank "$target")
    [ "$target_rank" -lt 0 ] && continue   # not one of the editor's folders
    if [ "$target" = exchange ] && [ "$layer" != exchange ]; then
      report "src/$relative" "$header" "mesh exchange is kobtool's alone"
    elif [ "$target_rank" -gt "$(rank "$layer")" ]; then
      report "src/$relative" "$header" "$target is above $layer"
    elif [ "$target" = platform ]; then
      # platform/MACHINE/...: only that machine's own files may look inside.
      sub=${header#platform/}; sub=${sub%%/*}
      for m in $machines; do
        if [ "$sub" = "$m" ] && [ "$machine" != "$m" ]; then
          report "src/$relative" "$header" "only the $m machine's own files include it"
        fi
      done
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$failures" -gt 0 ]; then
  echo "$failures upward include(s)"
  exit 1
fi
echo "layers: no upward includes"
