#!/usr/bin/env bash
# quick_weave_kill.sh GAME WORK_DIR: Quick Weave's records are written the moment a run ends, so
# a process killed with SIGKILL right after keeps the bests, the streak and the reward paid.
source "$(dirname "$(realpath "$0")")/cases.sh" "$@"

# A scripted run to its result, its state written down, then far longer than any wait.
{
  printf 'clock 2027-01-04 10:00:00\nlevel 12\nstore lastAnimationLevel 12\n'
  printf 'waituntil scene Home 10\nwaituntil active:LoadingOverlay false 8\n'
  printf 'press MiniGameButton\nwaituntil scene GamePlay 4\nwait 1.5\n'
  for _ in $(seq 14); do printf 'tapopen\nwait 0.4\n'; done
  printf 'waituntil active:QuickWeaveResult true 100\nwait 1\ndump ended.json\nlog ready\nwait 100000\n'
} > run.script
# field NAME: the number the run's dump holds for NAME.
field() { grep -o "\"$1\": *[0-9]*" ended.json | grep -o '[0-9]*$'; }

"$game" --headless --offline --seed 7 --data-dir data --script run.script > run.log 2>&1 &
pid=$!
ready=0
for _ in $(seq 2400); do
  grep -q "script: ready" run.log && { ready=1; break; }
  sleep 0.05
done
((ready)) || fail "the run never reached its result"
kill -9 "$pid"; { wait "$pid"; } 2>/dev/null
best=$(field quickWeaveBestEver) coins=$(field coins)
[[ -n $best && $best -gt 0 && $coins -gt 150 ]] || fail "the run paid nothing (best '$best', coins '$coins')"
printf 'clock 2027-01-04 12:00:00\nexpect quickWeaveBestEver %s\nexpect quickWeaveBestToday %s\nexpect quickWeaveStreak 1\nexpect coins %s\nquit\n' \
  "$best" "$best" "$coins" > kept.script
"$game" --headless --offline --seed 7 --data-dir data --script kept.script > kept.log 2>&1 ||
  fail "the records did not survive the kill (exit $?)"
finish_cases quick_weave_kill
