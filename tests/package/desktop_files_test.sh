#!/usr/bin/env bash
# desktop_files_test.sh SOURCE_DIR KOBTOOL PACKAGING_BUILD_DIR
#
# The files that make the editor a desktop program are valid and do what
# they say: the desktop entry validates and hands kob the file's path
# without a terminal, the MIME type compiles into a database that knows
# the name pattern, the file's first bytes and its icon, the thumbnailer's
# command makes a square PNG of the asked size, and the bash completions
# offer kob's options and object files and kobtool's verbs, options and
# every export format that kobtool export --help lists.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
kobtool=$2
generated=$(cd "$3" && pwd)
packaging=$source_dir/packaging
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$packaging/kob.desktop" || fail "desktop entry"

# What a desktop runs for the entry, with a stand-in kob that tells where
# it was started and with what: a file is handed over as its path, and
# with no file the editor starts bare. The Exec value is unescaped as a
# desktop string (\\ to \), then split as its quoting rules say.
mkdir -p "$work/bin" "$work/My Objects"
printf '#!/bin/sh\necho "$PWD|$*"\n' >"$work/bin/kob"
chmod +x "$work/bin/kob"
exec_line=$(sed -n 's/^Exec=//p' "$packaging/kob.desktop")
exec_line=${exec_line//\\\\/\\}
[[ $exec_line == "kob %f" ]] || fail "desktop entry runs $exec_line"
grep -qx 'Terminal=false' "$packaging/kob.desktop" || fail "desktop entry asks for a terminal"
for file in "$work/My Objects/CAR.KOB" ""; do
  if [[ -n $file ]]; then
    eval "set -- ${exec_line//%f/\"\$file\"}"
  else
    eval "set -- ${exec_line//%f/}"
  fi
  started=$(PATH=$work/bin:$PATH "$@") || fail "desktop entry command failed"
  [[ $started == "$PWD|$file" ]] || fail "desktop entry started kob as '$started', not '$PWD|$file'"
done

xmllint --noout "$packaging/kob.xml" || fail "MIME type is not well-formed XML"
mkdir -p "$work/mime/packages"
cp "$packaging/kob.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database: $(cat "$work/mime.log")"
grep -qx '[0-9]*:model/x-kob:\*\.kob' "$work/mime/globs2" || fail "no *.kob pattern"
grep -q 'model/x-kob' "$work/mime/types" || fail "type not in the database"
# The compiled magic holds the five header bytes after the type's line.
grep -a -A2 'model/x-kob' "$work/mime/magic" | grep -aq $'KOB\x02' || fail "no KOB magic"
grep -qx 'model/x-kob:model-x-kob' "$work/mime/icons" || fail "the type names no icon"

thumbnail_command=$(sed -n 's/^Exec=//p' "$packaging/kob.thumbnailer")
[[ $thumbnail_command == kobtool\ * ]] || fail "thumbnailer runs $thumbnail_command"
grep -q '^MimeType=model/x-kob;$' "$packaging/kob.thumbnailer" || fail "thumbnailer type"
for size in 128 256; do
  command=${thumbnail_command/#kobtool/$kobtool}
  command=${command//%i/$source_dir/samples/HOUSE.KOB}
  command=${command//%o/$work/thumbnail}
  command=${command//%s/$size}
  eval "$command" || fail "thumbnailer command: $command"
  [[ $(file -b "$work/thumbnail") == "PNG image data, $size x $size,"* ]] ||
    fail "thumbnail at $size: $(file -b "$work/thumbnail")"
done

grep -q GIF <("$kobtool" --help) || fail "kobtool --help leaves out GIF"

completion=/usr/share/bash-completion/bash_completion
[[ -f $completion ]] || fail "bash-completion is not installed"
formats=$("$kobtool" export --help | sed -n '/^Writable formats/,/^$/s/^  \([a-z0-9]*\)  *\.[a-z0-9]*  .*/\1/p')
(($(wc -w <<<"$formats") >= 11)) || fail "kobtool export --help lists only: $formats"
mkdir -p "$work/objects/SUB"
touch "$work/objects/"{A.KOB,b.kob,C.TXT,D.obj}
offered=$(cd "$work/objects" && bash -c '
  source "$1"; source "$2"; source "$3"
  complete_line() { COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}; COMPREPLY=()
    "_${COMP_WORDS[0]}"; printf "%s\n" "${COMPREPLY[*]}"; }
  # File names come in the folder'"'"'s order.
  complete_sorted() { complete_line "$@" | tr " " "\n" | LC_ALL=C sort | xargs; }
  complete_line kobtool re
  complete_line kobtool render --tu
  complete_line kobtool render x.KOB --axis ""
  complete_line kobtool render x.KOB --format g
  complete_line kobtool e
  complete_line kobtool export x.KOB --format g
  complete_line kobtool export x.KOB --format ""
  complete_sorted kobtool export x.KOB ""
  complete_line kob --
  complete_sorted kob ""
  complete_sorted kob --record ""
' _ "$completion" "$generated/kobtool.bash" "$packaging/kob.bash")
expected="render replay recover
--turntable
x y z
gif
export
gltf glb
$(echo $formats)
D.obj SUB
--journal --record --no-journal --help --version
A.KOB SUB b.kob
A.KOB C.TXT D.obj SUB b.kob"
[[ $offered == "$expected" ]] || fail "completion offered:
$offered
not:
$expected"
echo "desktop entry, MIME type, thumbnailer and completions are valid"
