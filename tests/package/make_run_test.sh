#!/usr/bin/env bash
# make_run_test.sh SOURCE_DIR BUILD_DIR
#
# make run starts the editor in a folder of copies of the samples, where
# File, Open lists them, never in the repository's samples/ themselves;
# copies already there (the user's changes) are left as they are.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

run_folder=$work/run
command=$(make -s -n -C "$source_dir" run BUILD="$build" RUN_FOLDER="$run_folder" | tail -n1)
[[ $command == "cd $run_folder && $build/bin/kob" ]] || fail "make run runs: $command"
[[ $(make -s -n -C "$source_dir" run BUILD=build | tail -n1) == "cd build/run && $source_dir/build/bin/kob" ]] ||
  fail "make run does not run in build/run by default"

make -s -C "$source_dir" run-folder RUN_FOLDER="$run_folder"
for sample in "$source_dir"/samples/*.KOB; do
  cmp -s "$sample" "$run_folder/$(basename "$sample")" || fail "no copy of $(basename "$sample")"
done
echo "changed" >"$run_folder/CAR.KOB"
make -s -C "$source_dir" run-folder RUN_FOLDER="$run_folder"
[[ $(cat "$run_folder/CAR.KOB") == changed ]] || fail "a copy was made again over the user's"

# File, Open in that folder lists names: the list's first row holds text
# in the names' colour (10).
printf '%s\n' 'wait 3s' 'to 10 5' 'click' 'to 10 25' 'click' 'wait 5' \
  "screenshot $work/open.raw" 'to 180 86' 'click' 'to 10 5' 'click' 'to 10 50' 'click' \
  >"$work/open.tape"
"$build/bin/kobtool" replay "$work/open.tape" --dir "$run_folder" >/dev/null ||
  fail "the editor did not run in the folder"
first_row=$(for ((row = 59; row < 67; ++row)); do
  dd if="$work/open.raw" bs=1 skip=$((row * 320 + 70)) count=64 status=none
done | od -An -tu1 -v | tr -s ' ' '\n')
grep -qx 10 <<<"$first_row" || fail "File, Open lists nothing"
echo "make run works in a copy of the samples"
