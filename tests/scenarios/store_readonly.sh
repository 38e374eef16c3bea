#!/usr/bin/env bash
# store_readonly.sh GAME WORK_DIR: a data folder that cannot be written. The game shows the
# progress stored there, says why nothing can be saved (the store's state and reason, in the
# dump and the log), keeps this run's changes for the run, and leaves the file as it was.
# A folder that cannot even be made gives a fresh store that says so. Root writes through any
# permission bit, so a root run plays the game as "nobody" (setpriv) where the folder is locked.
source "$(dirname "$(realpath "$0")")/cases.sh" "$@"

# play NAME DATA SCRIPT [as-nobody]: a short headless offline run; its exit code in $rc.
play() {
  local as=()
  [[ ${4:-} == as-nobody && $(id -u) == 0 ]] &&
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  timeout 120 "${as[@]}" "$game" --headless --offline --data-dir "$2" --script "$3" > "$1.log" 2>&1
  rc=$?
}
# The folders up to the data folder let "nobody" through.
chmod 755 "$work"
# A root run in a tree "nobody" cannot reach (a clone under /root) cannot lock a folder for the
# game: those cases are skipped, said so, and the run reports a skip (77) to ctest.
skipped=0
mkdir -p "$work/probe"
chmod 777 "$work/probe"
printf '%s\n' 'expect storeState writable' 'quit' > probe.script
play probe "$work/probe" probe.script as-nobody
if ((rc != 0)); then
  echo "store_readonly: SKIP the locked-folder cases: the game cannot run as nobody here (exit $rc)"
  skipped=1
fi

data=$work/locked
if ((skipped == 0)); then
  printf '%s\n' 'coins add 500' 'expect coins 650' 'expect storeState writable' 'quit' > earn.script
  play earn "$data" earn.script
  ((rc == 0)) || fail "earn: exit $rc"

  # lock MODE_OF_FILES MODE_OF_FOLDERS: the data folder and everything in it.
  lock() { find "$data" -type f -exec chmod "$1" {} +; find "$data" -type d -exec chmod "$2" {} +; }
  lock 444 555
  printf '%s\n' 'waituntil scene GamePlay 8' 'expect coins 650' 'expect storeState read-only' \
    "expect storeReason \"the folder $data is read-only\"" 'expect active:SaveNotice true' \
    "expect text:Lead \"Progress cannot be saved\"" "expect text:Reason \"the folder $data is read-only\"" \
    'coins add 100' 'expect coins 750' 'quit' > locked.script
  play locked "$data" locked.script as-nobody
  ((rc == 0)) || fail "locked: exit $rc"
  grep -q "Store: $data/store.db is read, but nothing can be saved to it: the folder $data is read-only" \
    locked.log || fail "locked: no line naming the folder"
  grep -q "1 change(s) of this run are lost" locked.log || fail "locked: the lost change is not said"

  lock 644 755
  printf '%s\n' 'expect coins 650' 'expect storeState writable' 'expect active:SaveNotice false' 'quit' > after.script
  play after "$data" after.script
  ((rc == 0)) || fail "after: the stored coins changed or the store is not writable again (exit $rc)"
fi

touch "$work/a-file"
printf '%s\n' 'expect coins 150' 'expect storeState memory-only' 'quit' > nofolder.script
play nofolder "$work/a-file/data" nofolder.script
((rc == 0)) || fail "nofolder: exit $rc"

finish_cases store_readonly
((skipped == 0)) || exit 77
