#!/usr/bin/env bash
# run.sh GAME DATA_DIR SCRIPT: plays SCRIPT headless on an empty DATA_DIR.
set -euo pipefail
game=$1 data=$2 script=$3
rm -rf "$data"
mkdir -p "$data"
cd "$data"
exec "$game" --headless --offline --seed 7 --data-dir "$data" --script "$script"
