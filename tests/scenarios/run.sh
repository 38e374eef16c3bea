#!/usr/bin/env bash
# run.sh GAME DATA_DIR SCRIPT: plays SCRIPT headless and offline on an empty DATA_DIR. A line of
# the script that starts with "#! " adds command-line options (e.g. "#! --ads always"); "@here@"
# in them stands for the scripts' folder. A line "#? FILE TEXT" is checked after the game has
# exited: FILE in the data folder must contain TEXT (what a run leaves behind, e.g. analytics).
# A stand-in for the desktop's link opener comes first in $PATH: the run fails if anything
# started it, since an --offline run must never open the system browser.
set -uo pipefail
game=$1 data=$2 script=$3
extra=()
while read -r line; do
  line=${line#\#! }
  read -r -a words <<< "${line//@here@/$(cd "$(dirname "$script")" && pwd)}"
  extra+=("${words[@]}")
done < <(grep '^#! ' "$script" || true)
rm -rf "$data"
mkdir -p "$data/bin"
cat > "$data/bin/xdg-open" <<OPENER
#!/bin/sh
echo "\$@" >> "$data/browser-opened"
OPENER
chmod +x "$data/bin/xdg-open"
cd "$data"
PATH="$data/bin:$PATH" "$game" --headless --offline --seed 7 --data-dir "$data" "${extra[@]}" --script "$script"
status=$?
if [ -e "$data/browser-opened" ]; then
  echo "run.sh: the system browser was started for: $(cat "$data/browser-opened")" >&2
  exit 5
fi
[ $status -eq 0 ] || exit $status
while read -r file text; do
  if ! grep -qF -- "$text" "$data/$file" 2>/dev/null; then
    echo "after the run: $file holds no \"$text\"" >&2
    status=1
  fi
done < <(sed -n 's/^#? //p' "$script")
exit $status
