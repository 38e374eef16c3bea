#!/usr/bin/env bash
# run.sh GAME DATA_DIR SCRIPT: plays SCRIPT headless on an empty DATA_DIR. A line of the
# script that starts with "#! " adds command-line options (e.g. "#! --ads always"); "@here@"
# in them stands for the scripts' folder. A line "#? FILE TEXT" is checked after the game has
# exited: FILE in the data folder must contain TEXT (what a run leaves behind, e.g. analytics).
set -euo pipefail
game=$1 data=$2 script=$3
extra=()
while read -r line; do
  line=${line#\#! }
  read -r -a words <<< "${line//@here@/$(cd "$(dirname "$script")" && pwd)}"
  extra+=("${words[@]}")
done < <(grep '^#! ' "$script" || true)
rm -rf "$data"
mkdir -p "$data"
cd "$data"
"$game" --headless --offline --seed 7 --data-dir "$data" "${extra[@]}" --script "$script"
status=0
while read -r file text; do
  if ! grep -qF -- "$text" "$data/$file" 2>/dev/null; then
    echo "after the run: $file holds no \"$text\"" >&2
    status=1
  fi
done < <(sed -n 's/^#? //p' "$script")
exit $status
