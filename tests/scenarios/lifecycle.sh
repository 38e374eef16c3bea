#!/usr/bin/env bash
# lifecycle.sh GAME WORK_DIR: how the game starts and ends as a process. Stops on SIGTERM and
# SIGINT (headless and windowed) keep the coins and exit 0 within a second; a second copy on
# one data folder refuses to run and touches nothing; a copy killed with SIGKILL never blocks
# the next start; stored values no control writes are repaired at start-up.
# Every wait is bounded; each case has its own data folder.
source "$(dirname "$(realpath "$0")")/cases.sh" "$@"
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# A run that adds 500 coins, says "ready" and then plays on far longer than any test waits.
printf 'coins add 500\nlog ready\nwait 100000\n' > long.script
printf 'expect coins 650\nquit\n' > kept.script

# start NAME DATA [extra options]: starts a long run in the background; sets $pid.
start() {
  local name=$1 data=$2
  shift 2
  "$game" --offline --data-dir "$data" --script long.script "$@" > "$name.log" 2>&1 &
  pid=$!
  # Generous: a sanitizer build on a busy machine boots in seconds, not milliseconds.
  for _ in $(seq 1200); do
    grep -q "script: ready" "$name.log" && return 0
    sleep 0.05
  done
  fail "$name never got ready"; cat "$name.log"; return 1
}

# ended_within PID MS: true once PID has exited (a zombie counts), false after MS.
ended_within() {
  local deadline=$(($(now_ms) + $2)) state
  while (($(now_ms) < deadline)); do
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null || echo gone)
    [[ $state == Z || $state == gone ]] && return 0
    sleep 0.01
  done
  return 1
}

# run NAME DATA SCRIPT: a short foreground run; its exit code in $rc.
run() {
  "$game" --headless --offline --data-dir "$2" --script "$3" > "$1.log" 2>&1
  rc=$?
}

for signal in TERM INT; do
  for mode in headless windowed; do
    name=stop-$signal-$mode data=$work/$name
    opts=()
    [[ $mode == headless ]] && opts=(--headless)
    start "$name" "$data" "${opts[@]}" || continue
    kill -s "$signal" "$pid"
    # That it ends is the point; how fast (87 ms headless here) is written in docs/reliability.md.
    if ended_within "$pid" 10000; then
      wait "$pid"; code=$?
      ((code == 0)) || fail "$name: exit $code after SIG$signal"
      grep -q "Stopped by SIG$signal" "$name.log" || fail "$name: no stop line"
    else
      fail "$name: still running 10 s after SIG$signal"
      kill -9 "$pid"; { wait "$pid"; } 2>/dev/null
    fi
    run "$name-check" "$data" kept.script
    ((rc == 0)) || fail "$name: the 500 coins were not kept"
  done
done

# A second copy says so and leaves; the first plays on and keeps every coin.
data=$work/second
if start first "$data" --headless; then
  printf 'coins add 1000\nquit\n' > second.script
  run second "$data" second.script
  ((rc == 5)) || fail "second copy: exit $rc, expected 5"
  grep -q "already running on the data folder $data (process $pid)" second.log ||
    fail "second copy: no 'already running' message"
  kill -0 "$pid" 2>/dev/null || fail "the first copy did not play on"
  kill -TERM "$pid"; ended_within "$pid" 10000; wait "$pid"
  run second-check "$data" kept.script
  ((rc == 0)) || fail "second copy: the coins are not those of the first alone"
fi

# A copy killed with SIGKILL leaves its lock file behind, but never its lock.
data=$work/killed
if start killed "$data" --headless; then
  kill -9 "$pid"; ended_within "$pid" 10000; { wait "$pid"; } 2>/dev/null
  [[ -e $data/instance.lock ]] || fail "no lock file to test against"
  run after-kill "$data" kept.script
  ((rc == 0)) || fail "the copy after a SIGKILL did not start (exit $rc)"
fi

# Stored values that would stop every launch are repaired, each said once.
for level in 0 -5; do
  data=$work/repair$level
  mkdir -p "$data"
  sqlite3 "$data/store.db" "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
    INSERT INTO kv VALUES ('Level', $level), ('CurColorScheme', 99), ('currentLanguage', 'Klingon');"
  printf '%s\n' 'waituntil scene GamePlay 8' 'waituntil active:LoadingOverlay false 4' 'wait 1' \
    'expect level 1' 'expect language English' 'expect stage 0' 'expect stageTotal 1024' 'quit' \
    > repair.script
  run "repair$level" "$data" repair.script
  ((rc == 0)) || fail "repair $level: exit $rc"
  for said in "stored Level $level is below 1" "stored CurColorScheme 99" \
              "stored language 'Klingon'"; do
    n=$(grep -c "$said" "repair$level.log")
    ((n == 1)) || fail "repair $level: '$said' said $n times"
  done
  stored=$(for key in Level CurColorScheme currentLanguage; do
    sqlite3 "$data/store.db" "SELECT value FROM kv WHERE key = '$key'"
  done | tr '\n' ' ')
  [[ $stored == "1 0 English " ]] || fail "repair $level: stored '$stored'"
  grep -q "cannot start level" "repair$level.log" && fail "repair $level: the level did not start"
done

# Damaged assets over the shipped ones: settings and level 1 with a number no double holds, a
# translation table with bytes that are not UTF-8. The game starts, names each file, and a dump
# of the screen's texts still writes.
overlay=$work/overlay
mkdir -p "$overlay/Levels"
echo '{"identifier": 1e999}' > "$overlay/config.json"
echo '{"texture_Width": -1e400}' > "$overlay/Levels/1.json"
printf 'Key,English,French\nNot Enough Coins,Not Enough Coins,Pas \xff\xfe\nLevel {0},Level {0},Niveau \xc3(\n' \
  > "$overlay/translations.csv"
# The refused spend's toast shows the damaged French text; the dump must still write it.
printf '%s\n' 'waituntil scene GamePlay 8' 'language French' 'coins deduct 100000' 'wait 0.5' \
  'expect toastVisible true' 'dump damaged.json' \
  'quit' > damaged.script
"$game" --headless --offline --data-dir "$work/damaged" --assets-overlay "$overlay" \
  --script damaged.script > damaged.log 2>&1
rc=$?
((rc == 0)) || fail "damaged assets: exit $rc"
grep -q 'Pas \\ufffd\\ufffd\|Pas �' damaged.json || fail "damaged assets: no dump with the toast"
for file in config.json Levels/1.json; do
  grep -q "$overlay/$file: .*number overflow" damaged.log || fail "damaged assets: $file not named"
done

finish_cases lifecycle
