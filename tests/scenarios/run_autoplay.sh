#!/usr/bin/env bash
# run_autoplay.sh GAME DATA_DIR LEVELS: the bot plays LEVELS levels headless from a fresh data
# folder; passes when every one is won and the log holds no error and no warning but the
# offline network notice.
set -euo pipefail
game=$1 data=$2 levels=$3
rm -rf "$data"
mkdir -p "$data"
cd "$data"
log=$("$game" --headless --offline --data-dir "$data" --autoplay "$levels" 2>&1)
echo "$log" | grep '^autoplay:'
problems=$(echo "$log" | grep -E '^\[(error|warning)\]' | grep -v 'RegionDetector: the geolocation request failed (offline' || true)
if [ -n "$problems" ]; then
  echo "unexpected log lines:"
  echo "$problems"
  exit 1
fi
echo "$log" | grep -qE "^autoplay: $levels levels, $levels won, [0-9]+ lost, [0-9]+ s simulated$"
