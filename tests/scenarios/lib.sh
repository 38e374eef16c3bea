# Sourced by the scenario scripts that drive the game as a process: `scenario_begin GAME WORK`
# sets $game (an absolute path) and $work (emptied, and the current folder); `fail` counts a
# failure with its reason in $failures.
set -uo pipefail
scenario_begin() {
  game=$(realpath "$1") work=$2
  rm -rf "$work"
  mkdir -p "$work"
  cd "$work" || exit 1
  failures=0
}
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
