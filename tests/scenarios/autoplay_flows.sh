#!/usr/bin/env bash
# autoplay_flows.sh GAME DATA_DIR: the bot's ends. `--autoplay 1` from a fresh data folder stores
# its win before the run ends (level 2, 160 coins); with house adverts on (`--ads always`, ads
# started at once) the bot closes each advert as a player does and `--autoplay 10` ends with
# its summary line.
set -uo pipefail
game=$1 data=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "autoplay_flows: $*" >&2; exit 1; }

rm -rf "$data" && mkdir -p "$data/one" "$data/ads"
"$game" --headless --offline --data-dir "$data/one" --autoplay 1 > "$data/one.log" 2>&1 || fail "--autoplay 1 exited $?"
grep -q '^autoplay: 1 levels, 1 won, 0 lost' "$data/one.log" || fail "--autoplay 1 printed no summary"
printf 'expect level 2\nexpect coins 160\nquit\n' > "$data/stored.script"
"$game" --headless --offline --data-dir "$data/one" --script "$data/stored.script" > "$data/stored.log" 2>&1 ||
  { cat "$data/stored.log" >&2; fail "the win of --autoplay 1 was not stored"; }

"$game" --headless --offline --seed 7 --data-dir "$data/ads" --ads always --assets-overlay "$here/overlay-ads-now" \
  --autoplay 10 > "$data/ads.log" 2>&1 || fail "--autoplay 10 --ads always exited $?"
grep -q 'showing a house interstitial advert' "$data/ads.log" || fail "no advert showed: the run proves nothing"
grep -qE '^autoplay: 10 levels, 10 won, 0 lost, [0-9]+ s simulated$' "$data/ads.log" ||
  { tail -5 "$data/ads.log" >&2; fail "--autoplay 10 --ads always ended without its summary line"; }
if grep -E '^\[error\]' "$data/ads.log"; then fail "errors in the advert run"; fi
echo "autoplay_flows: the win is stored, adverts are closed"
