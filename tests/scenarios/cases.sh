# Sourced by the scenario scripts that run the game as a process (NAME.sh GAME WORK_DIR):
# sets $game and $work, starts in an emptied $work, counts failed cases (fail TEXT), and
# finish_cases NAME prints the tail of every log and the verdict.
set -uo pipefail
game=$(realpath "$1") work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish_cases() {
  if ((failures > 0)); then
    for f in *.log; do echo "== $f"; tail -5 "$f"; done
    exit 1
  fi
  echo "$1: all cases passed"
}
