#!/usr/bin/env bash
# run.sh GAME DATA_DIR SCRIPT: plays SCRIPT headless and offline on an empty DATA_DIR. A
# stand-in for the desktop's link opener comes first in $PATH: the run fails if anything
# started it, since an --offline run must never open the system browser.
set -uo pipefail
game=$1 data=$2 script=$3
rm -rf "$data"
mkdir -p "$data/bin"
cat > "$data/bin/xdg-open" <<OPENER
#!/bin/sh
echo "\$@" >> "$data/browser-opened"
OPENER
chmod +x "$data/bin/xdg-open"
cd "$data"
PATH="$data/bin:$PATH" "$game" --headless --offline --seed 7 --data-dir "$data" --script "$script"
status=$?
if [ -e "$data/browser-opened" ]; then
  echo "run.sh: the system browser was started for: $(cat "$data/browser-opened")" >&2
  exit 5
fi
exit $status
