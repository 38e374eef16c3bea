#!/usr/bin/env bash
# autoplay_no_boosters.sh GAME DATA_DIR: on a level 1 whose first seven coils hold no three of a colour
# (overlay-deck-fills), the deck fills whatever the player does. The plain bot revives with its
# coins; `--autoplay-no-boosters` uses no booster and no revive: it declines the offer, records
# the try as lost and tries again. `--autoplay-no-boosters` alone is
# warned of and starts no bot.
set -uo pipefail
game=$1 data=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "autoplay_no_boosters: $*" >&2; exit 1; }
rm -rf "$data" && mkdir -p "$data/plain" "$data/none"
overlay=(--assets-overlay "$here/overlay-deck-fills")

"$game" --headless --offline --data-dir "$data/plain" "${overlay[@]}" --autoplay 1 --seconds 120 > "$data/plain.log" 2>&1
grep -qE '^autoplay: level 1 lost, [0-9]+ taps, [0-9]+ boosters, [1-9][0-9]* revives' "$data/plain.log" ||
  { tail -5 "$data/plain.log" >&2; fail "the plain bot did not revive on the full deck"; }

"$game" --headless --offline --data-dir "$data/none" "${overlay[@]}" --autoplay 1 --autoplay-no-boosters \
  --seconds 120 > "$data/none.log" 2>&1
losses=$(grep -cE '^autoplay: level 1 lost, 7 taps, 0 boosters, 0 revives' "$data/none.log")
[ "$losses" -ge 2 ] || { tail -5 "$data/none.log" >&2; fail "expected tries lost at seven taps with no booster or revive"; }
if grep -E '^autoplay: level 1 (won|lost), .* ([1-9][0-9]* boosters|[1-9][0-9]* revives)' "$data/none.log"; then
  fail "--autoplay-no-boosters used a booster or a revive"
fi
printf 'expect level 1\nexpect coins 150\nquit\n' > "$data/stored.script"
"$game" --headless --offline --data-dir "$data/none" --script "$data/stored.script" > "$data/stored.log" 2>&1 ||
  { cat "$data/stored.log" >&2; fail "the no-booster tries spent coins or moved the level"; }

"$game" --headless --offline --data-dir "$data/none" --autoplay-no-boosters --seconds 1 > "$data/alone.log" 2>&1
grep -q -- '^\[warning\] --autoplay-no-boosters: needs --autoplay' "$data/alone.log" ||
  fail "no warning for --autoplay-no-boosters without --autoplay"
if grep -q '^autoplay:' "$data/alone.log"; then fail "--autoplay-no-boosters alone started the bot"; fi
echo "autoplay_no_boosters: $losses tries lost on the full deck, no booster, no revive"
