#!/usr/bin/env bash
# exit_codes.sh GAME WORK_DIR: a run that cannot do what it was asked says so in its exit code
# and its log, and never runs on for ever instead. A script's screenshot that cannot be written
# ends the run with 3 (as --screenshot does); a --seconds no run can reach (nan, inf, below 0)
# is refused with 2 before the run starts; a script wait of that kind fails its line (4).
# Every run is bounded by `timeout`, so a run that would hang fails the case instead.
source "$(dirname "$(realpath "$0")")/cases.sh" "$@"

# play NAME EXPECTED_EXIT [options…]: a headless offline run on its own data folder.
play() {
  local name=$1 expected=$2
  shift 2
  timeout 120 "$game" --headless --offline --data-dir "$work/$name" "$@" > "$name.log" 2>&1
  rc=$?
  ((rc == 124)) && fail "$name: still running after 120 s"
  ((rc == expected)) || fail "$name: exit $rc, expected $expected"
}
# said NAME TEXT: the run's log holds TEXT.
said() { grep -qF -- "$2" "$1.log" || fail "$1: the log does not say '$2'"; }

printf 'frames 2\nscreenshot no-such-folder/shot.png\nlog after the screenshot\nframes 2\n' \
  > shot.script
play shot 3 --script shot.script
said shot "shot.script:2: cannot write the screenshot no-such-folder/shot.png"
grep -q "after the screenshot" shot.log && fail "shot: the script went on after the failed screenshot"

printf 'frames 2\nscreenshot shot.png\n' > shot-ok.script
play shot-ok 0 --script shot-ok.script
[[ -s shot.png ]] || fail "shot-ok: no shot.png"

for seconds in nan inf -5 abc; do
  play "seconds$seconds" 2 --seconds "$seconds"
  said "seconds$seconds" "--seconds: expected a number of seconds, 0 or more: $seconds"
done
play seconds-ok 0 --seconds 0.5

printf 'wait nan\nlog after the wait\n' > wait.script
play wait 4 --script wait.script
said wait "wait.script:1: wait: expected a number, 0 or more: nan"

finish_cases exit_codes
