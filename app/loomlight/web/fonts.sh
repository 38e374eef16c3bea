#!/usr/bin/env bash
# fonts.sh OUT LATER TRANSLATIONS_CSV NAMES_FILE: the page's fonts with their list, fonts.json,
# in OUT: Noto Sans (Latin, Greek, Cyrillic, Vietnamese) there, the other scripts' faces in
# LATER (the page's later package puts them beside the first, in /fonts).
# Every face is cut to the characters the game can show: its translations and the language
# names, printable ASCII, Latin-1 and Latin Extended-A, general punctuation, the scripts' digits. Each CJK face
# keeps only its own language's column (and the names), so four faces cost about one.
set -euo pipefail
[[ $# -eq 4 ]] || { echo "usage: fonts.sh OUT LATER TRANSLATIONS_CSV NAMES_FILE" >&2; exit 2; }
out=$1 later=$2 csv=$3 names=$4
noto=/usr/share/fonts/truetype/noto
cjk=/usr/share/fonts/opentype/noto
for f in "$csv" "$names"; do [[ -r $f ]] || { echo "fonts.sh: cannot read $f" >&2; exit 1; }; done
command -v hb-subset >/dev/null || { echo "fonts.sh: hb-subset missing; run scripts/setup" >&2; exit 1; }
rm -rf "$out" "$later" && mkdir -p "$out" "$later"

# The characters: all.txt for the script fonts, <column>.txt for each CJK face.
python3 - "$out" "$csv" "$names" <<'PY'
import csv, sys
out, csv_path, names_path = sys.argv[1:]
# Numbers are formatted in each language's own digits (Arabic-Indic, Persian, Devanagari, Thai).
digits = list(range(0x660, 0x66E)) + list(range(0x6F0, 0x6FA)) + list(range(0x966, 0x970)) + list(range(0xE50, 0xE5A))
base = {chr(c) for c in list(range(0x20, 0x7F)) + list(range(0xA0, 0x180)) + list(range(0x2000, 0x2070)) + digits}
names = set(open(names_path, encoding="utf-8").read())
rows = list(csv.DictReader(open(csv_path, encoding="utf-8", newline="")))
if not rows:
    sys.exit(f"fonts.sh: {csv_path} has no rows")
cols = {c: set("".join(r.get(c) or "" for r in rows)) for c in rows[0]}
def write(name, chars):
    open(f"{out}/.{name}.txt", "w", encoding="utf-8").write("".join(sorted(c for c in chars if c.isprintable())))
write("all", base | names | set().union(*cols.values()))
for col in ("Japanese", "Korean", "Chinese_Simplified", "Chinese_Traditional"):
    if col not in cols:
        sys.exit(f"fonts.sh: {csv_path} has no {col} column")
    write(col, base | names | cols[col])
PY

entries=()
add() { entries+=("{\"file\": \"$1\", \"families\": [\"$2\"], \"weight\": $3}"); }
subset() {  # source face-index chars-name output (in OUT for Noto Sans, else in LATER)
  [[ -r $1 ]] || { echo "fonts.sh: $1 missing; run scripts/setup" >&2; exit 1; }
  local dir=$later
  [[ $4 == NotoSans-* ]] && dir=$out
  hb-subset --face-index="$2" --text-file="$out/.$3.txt" --output-file="$dir/$4" "$1"
}
for script in "" Arabic Devanagari Thai; do
  for style in Regular:400 Bold:700; do
    file=NotoSans${script}-${style%:*}.ttf
    subset "$noto/$file" 0 all "$file"
    add "$file" "Noto Sans${script:+ $script}" "${style#*:}"
  done
done
# Face indices in the collection: JP 0, KR 1, SC 2, TC 3.
for v in JP:0:Japanese KR:1:Korean SC:2:Chinese_Simplified TC:3:Chinese_Traditional; do
  IFS=: read -r tag index column <<< "$v"
  for style in Regular:400 Bold:700; do
    file=NotoSansCJK${tag}-${style%:*}.otf
    subset "$cjk/NotoSansCJK-${style%:*}.ttc" "$index" "$column" "$file"
    add "$file" "Noto Sans CJK $tag" "${style#*:}"
  done
done
rm -f "$out"/.*.txt
{ echo '{"faces": ['; (IFS=$'\n'; echo "${entries[*]}" | sed '$!s/$/,/'); echo ']}'; } > "$out/fonts.json"
