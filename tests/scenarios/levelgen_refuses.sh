#!/usr/bin/env bash
# levelgen_refuses.sh LEVELGEN SOURCE WORK_DIR: numbers no level can be made from, on the
# command line and in a level source, are refused by name with a non-zero exit and no file
# written, instead of a level "winnable on -2147483648% of draws".
source_file=$(realpath "$2")
source "$(dirname "$(realpath "$0")")/cases.sh" "$1" "$3"

# Options | the message's start after "levelgen: "
cases=(
  "--closed nan|--closed nan: closed takes a share from 0 to 1, not 'nan'"
  "--closed inf|--closed inf: closed takes a share from 0 to 1, not 'inf'"
  "--closed 1e30|--closed 1e30: closed takes a share from 0 to 1, not '1e30'"
  "--closed 1e999|--closed 1e999: closed takes a share from 0 to 1, not '1e999'"
  "--target nan|--target nan: target takes a casual win rate from 0 to 1"
  "--target -inf|--target -inf: target takes"
  "--locked 2147483647|--locked 2147483647: locked takes a count from 0 to 400"
  "--walls 1e30|--walls 1e30: walls takes a count"
  "--empty 2147483647|--empty 2147483647: empty takes a count"
  "--grid 5x1e999|--grid 5x1e999: '5x1e999' is not a grid size"
  "--closed 0.5,nan|--closed: 2 values for 1 stage"
  "--seed 1e30|--seed 1e30: a seed is a whole number from 0 to 18446744073709551615"
  "--seed -1|--seed -1: a seed is a whole number"
  "--slices 1e30|--slices 1e30: slices takes row counts of 1 or more, not '1e30'"
  "--slices 16.5,16|--slices 16.5,16: slices takes row counts of 1 or more, not '16.5'"
)
for c in "${cases[@]}"; do
  read -r -a options <<< "${c%%|*}"
  said=${c#*|}
  rm -f out.json
  "$game" "$source_file" -o out.json "${options[@]}" > run.log 2>&1
  rc=$?
  ((rc != 0)) || fail "${options[*]}: exit 0"
  grep -qF -- "levelgen: $said" run.log || fail "${options[*]}: said '$(head -1 run.log)'"
  [[ ! -e out.json ]] || fail "${options[*]}: a level was written"
done

# A source's settings: named with the file and line.
for setting in "candidates: 2147483647|candidates takes a count from 1 to 1000" \
               "min-share: nan|min-share takes a share from 0 to 1, not 'nan'" \
               "min-share: 1e999|min-share takes a share from 0 to 1, not '1e999'"; do
  { echo "${setting%%|*}"; cat "$source_file"; } > bad.txt
  rm -f out.json
  "$game" bad.txt -o out.json > run.log 2>&1
  rc=$?
  ((rc != 0)) || fail "$setting: exit 0"
  grep -qF -- "bad.txt:1: ${setting#*|}" run.log || fail "$setting: said '$(head -1 run.log)'"
  [[ ! -e out.json ]] || fail "$setting: a level was written"
done

((failures == 0)) || exit 1
echo "levelgen refuses: all cases passed"
