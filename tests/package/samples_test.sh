#!/usr/bin/env bash
# samples_test.sh SAMPLE_MAKER PALETTE_SOURCE SAMPLES_DIR
#
# The committed sample objects are exactly what the sample maker makes
# from today's sources; after changing them, docs/gallery.sh makes both
# again.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" "$2" "$work"
diff -r "$work" "$3" || {
  echo "FAIL: samples/ is not what the sample maker makes; run docs/gallery.sh" >&2
  exit 1
}
