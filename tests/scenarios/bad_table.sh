#!/usr/bin/env bash
# bad_table.sh GAME WORK_DIR: a translation table of 200,000 bad rows (every cell empty) starts
# the game with a dozen lines of log about it, not one per cell: the first ten faults named
# with the file and line, then one line for the rest. Its good row still translates.
source "$(dirname "$(realpath "$0")")/cases.sh" "$@"

overlay=$work/overlay
mkdir -p "$overlay"
heading=Key,English,Arabic,Chinese_Traditional,Czech,French,German,Hungarian,Indonesian,Italian
heading+=,Japanese,Korean,Malay,Polish,Portuguese,Romanian,Russian,Spanish,Thai,Turkish
heading+=,Vietnamese,Chinese_Simplified,Hindi
{
  echo "$heading"
  echo "Not Enough Coins,Not Enough Coins,,,,Pas assez de pièces"
  seq 200000 | sed 's/.*/Row &,,,,,,,,,,,,,,,,,,,,,,/'
} > "$overlay/translations.csv"
printf '%s\n' 'waituntil scene GamePlay 30' 'language French' 'coins deduct 100000' 'wait 0.5' \
  'expect text:Toast "Pas assez de pièces"' 'quit' > bad.script
"$game" --headless --offline --data-dir "$work/data" --assets-overlay "$overlay" \
  --script bad.script > bad.log 2>&1
rc=$?
((rc == 0)) || fail "exit $rc"
table=$overlay/translations.csv
named=$(grep -c "$table line [0-9]*: Missing translation" bad.log)
((named == 10)) || fail "$named faults named, expected 10"
# 20 empty cells on the good row (English and French are filled) + 22 on each bad row, less the ten named.
grep -qF "$table: and $((20 + 22 * 200000 - 10)) more warnings like these, from line 2 to line 200002" \
  bad.log || fail "no summary line"
lines=$(grep -c "$table" bad.log)
((lines <= 12)) || fail "$lines lines of log name the table"

if ((failures > 0)); then
  grep -v '^\[info\]' bad.log | tail -20
  exit 1
fi
echo "bad table: all cases passed"
