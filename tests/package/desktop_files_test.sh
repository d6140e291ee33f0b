#!/usr/bin/env bash
# desktop_files_test.sh SOURCE_DIR KOBTOOL
#
# The files that make the editor a desktop program are valid and do what
# they say: the desktop entry validates, the MIME type compiles into a
# database that knows the name pattern and the file's first bytes, the
# thumbnailer's command makes a square PNG of the asked size, and the
# bash completion offers kobtool's verbs and options.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
kobtool=$2
packaging=$source_dir/packaging
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$packaging/kob.desktop" || fail "desktop entry"

# What a desktop runs for the entry, with a stand-in kob that tells where
# it was started and with what: a file is opened by its name from its own
# folder (the editor takes names of its current folder), and with no file
# the editor starts bare. The Exec value is unescaped as a desktop string
# (\\ to \), then split as its quoting rules say, which for this line are
# the shell's double quotes.
mkdir -p "$work/bin" "$work/My Objects"
printf '#!/bin/sh\necho "$PWD|$*"\n' >"$work/bin/kob"
chmod +x "$work/bin/kob"
exec_line=$(sed -n 's/^Exec=//p' "$packaging/kob.desktop")
exec_line=${exec_line//\\\\/\\}
for file in "$work/My Objects/CAR.KOB" ""; do
  if [[ -n $file ]]; then
    eval "set -- ${exec_line//%f/\"\$file\"}"
    expected="$work/My Objects|CAR.KOB"
  else
    eval "set -- ${exec_line//%f/}"
    expected="$PWD|"
  fi
  started=$(PATH=$work/bin:$PATH "$@") || fail "desktop entry command failed"
  [[ $started == "$expected" ]] || fail "desktop entry started kob as '$started', not '$expected'"
done

xmllint --noout "$packaging/kob.xml" || fail "MIME type is not well-formed XML"
mkdir -p "$work/mime/packages"
cp "$packaging/kob.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database: $(cat "$work/mime.log")"
grep -qx '[0-9]*:model/x-kob:\*\.kob' "$work/mime/globs2" || fail "no *.kob pattern"
grep -q 'model/x-kob' "$work/mime/types" || fail "type not in the database"
# The compiled magic holds the five header bytes after the type's line.
grep -a -A2 'model/x-kob' "$work/mime/magic" | grep -aq $'KOB\x02' || fail "no KOB magic"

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

completion=/usr/share/bash-completion/bash_completion
if [[ -f $completion ]]; then
  offered=$(bash -c '
    source "$1"; source "$2"
    complete_line() { COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}; _kobtool; echo "${COMPREPLY[*]}"; }
    complete_line kobtool re
    complete_line kobtool render --tu
    complete_line kobtool render x.KOB --axis ""
    complete_line kobtool render x.KOB --format g
    complete_line kobtool e
    complete_line kobtool export x.KOB --format g
  ' _ "$completion" "$packaging/kobtool.bash")
  [[ $offered == $'render replay recover\n--turntable\nx y z\ngif\nexport\ngltf glb' ]] ||
    fail "completion offered: $offered"
fi
echo "desktop entry, MIME type, thumbnailer and completion are valid"
