#!/usr/bin/env bash
# keytool.sh KEYTOOL WORK_DIR: the key tool on the shipped table reads the code's keys from the
# sources (a key the code hands on, a toast's, is used, never "unused"), and a table without
# that row fails naming the code that asks for it.
set -uo pipefail
tool=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "keytool.sh: $*" >&2; exit 1; }

"$tool" --keys > "$work/keys.txt" 2> "$work/log.txt" || fail "the shipped table fails: $(tail -3 "$work/keys.txt")"
grep -q $'^Come Again Tomorrow\tcode: game/home/DailyReward.cpp' "$work/keys.txt" || fail "no code use of 'Come Again Tomorrow'"
grep -q "unused (note): 'Come Again Tomorrow'" "$work/keys.txt" && fail "'Come Again Tomorrow' reported unused"

table=$(dirname "$0")/../../assets/translations.csv
grep -v '^Come Again Tomorrow,' "$table" > "$work/cut.csv"
"$tool" --table "$work/cut.csv" --quiet > "$work/cut.txt" 2>> "$work/log.txt"
[ $? -eq 1 ] || fail "a table without the row did not fail"
grep -q "missing: 'Come Again Tomorrow' (used by code: game/home/DailyReward.cpp" "$work/cut.txt" ||
  fail "the missing row is not named: $(cat "$work/cut.txt")"

"$tool" --sources "$work/none" > /dev/null 2> "$work/none.txt"
[ $? -eq 2 ] || fail "no source tree is not a usage error"
grep -q "no game sources under" "$work/none.txt" || fail "no word on the missing sources"
echo "keytool.sh: 3 passed, 0 failed"
