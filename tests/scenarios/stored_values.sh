#!/usr/bin/env bash
# stored_values.sh GAME WORK_DIR: a store edited by hand or damaged (fractions, texts and
# numbers where the game keeps other kinds, negative coins and stocks) starts a game that
# shows the repaired values, says each repair once and writes it back.
source "$(dirname "$(realpath "$0")")/cases.sh" "$@"

# check NAME ROWS SCRIPT SAID... : stores ROWS (SQL values) in a fresh data folder, plays
# SCRIPT, and wants every SAID text exactly once in the log.
check() {
  local name=$1 rows=$2 script=$3
  shift 3
  local data=$work/$name
  mkdir -p "$data"
  sqlite3 "$data/store.db" "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
    INSERT INTO kv VALUES $rows;"
  printf '%s\n' "$script" > "$name.script"
  "$game" --headless --offline --data-dir "$data" --script "$name.script" > "$name.log" 2>&1
  local rc=$?
  ((rc == 0)) || fail "$name: exit $rc"
  for said in "$@"; do
    local n
    n=$(grep -cF -- "$said" "$name.log")
    ((n == 1)) || fail "$name: '$said' said $n times"
  done
}

# stored NAME KEY TYPE VALUE: what the store holds for KEY after the run.
stored() {
  local got
  got=$(sqlite3 "$work/$1/store.db" "SELECT typeof(value) || ' ' || value FROM kv WHERE key = '$2'")
  [[ $got == "$3 $4" ]] || fail "$1: $2 holds '$got', expected '$3 $4'"
}

# Fractions: the level and the language read their defaults, the negative balance reads 0, and
# an add counts from 0 instead of paying off the debt.
check fractions "('Level', 2.5), ('currentLanguage', 4.5), ('coin', -40)" "$(printf '%s\n' \
  'waituntil scene GamePlay 8' 'waituntil active:LoadingOverlay false 4' 'wait 1' \
  'expect level 1' 'expect language English' 'expect stage 0' 'expect coins 0' \
  'coins add 100' 'expect coins 100' 'wait 3' 'expect coinLabel 100' 'quit')" \
  "stored Level (neither a whole number nor a text) is not a whole number; repaired to 1" \
  "stored language (neither a whole number nor a text) is not a known language; repaired to English" \
  "stored coin -40 is below 0; repaired to 0"
stored fractions Level integer 1
stored fractions currentLanguage text English
stored fractions coin integer 100

# A level written as text keeps its number; a language stored as a number reads English; the
# negative booster stocks show as 0 on the booster bar of level 12.
check texts "('Level', '12'), ('currentLanguage', 4), ('UndoCount', -3), ('ExtraSpaceCount', -1),
  ('PerkUnlocked0', 1), ('PerkUnlocked1', 1)" \
  "$(printf '%s\n' \
  'waituntil scene Home 8' 'waituntil active:LoadingOverlay false 4' 'expect level 12' \
  'expect language English' 'press PlayButton' 'waituntil scene GamePlay 4' 'wait 1.5' \
  'expect text:Booster0 0' 'expect text:Booster1 0' 'quit')" \
  "stored Level '12' is text, not an integer; repaired to 12" \
  "stored language 4 is not a known language; repaired to English" \
  "stored UndoCount -3 is below 0; repaired to 0" \
  "stored ExtraSpaceCount -1 is below 0; repaired to 0"
stored texts Level integer 12
stored texts currentLanguage text English
stored texts UndoCount integer 0
stored texts ExtraSpaceCount integer 0

if ((failures > 0)); then
  for f in *.log; do echo "== $f"; grep -v '^\[info\]' "$f" | tail -8; done
  exit 1
fi
echo "stored values: all cases passed"
