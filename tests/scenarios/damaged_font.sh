#!/usr/bin/env bash
# damaged_font.sh GAME WORK_DIR: a font file damaged after the font cache was made (cut short,
# or random bytes in place). The game names the font once and draws its texts with the next
# font that has them, never blank. Each run lists only its own font folder (a fontconfig file of
# its own): a folder with no font at all draws the blank screen the damage must not give.
source "$(dirname "$(realpath "$0")")/cases.sh" "$@"

noto=/usr/share/fonts/truetype/noto
sans=$noto/NotoSans-Regular.ttf serif=$noto/NotoSerif-Regular.ttf
[[ -f $sans && -f $serif ]] || { echo "damaged_font: $sans and $serif are needed"; exit 1; }

# fonts NAME FILE…: a font folder with these files, and the fontconfig file that lists it.
fonts() {
  local name=$1
  shift
  mkdir -p "$work/$name/fonts"
  [[ $# -gt 0 ]] && cp "$@" "$work/$name/fonts/"
  printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
    "$work/$name/fonts" "$work/$name/cache" > "$work/$name/fonts.conf"
}
# shot PICTURE FONTS: a headless run of the home screen with the fonts of FONTS (the first run
# on them makes their cache), drawn to PICTURE.png.
shot() {
  FONTCONFIG_FILE=$work/$2/fonts.conf timeout 120 "$game" --headless --offline --seed 7 \
    --data-dir "$work/$1-data" --size 270x480 --seconds 1 --screenshot "$work/$1.png" \
    > "$1.log" 2>&1
  rc=$?
  ((rc == 0)) || fail "$1: exit $rc"
}

fonts blank
shot blank blank
shot blank-again blank
cmp -s blank.png blank-again.png || fail "two runs without fonts drew different pictures"

# cut: the second half of the file is gone; rot: every byte overwritten in place.
damage_cut() { truncate -s $(($(stat -c %s "$1") / 2)) "$1"; }
damage_rot() { head -c "$(stat -c %s "$1")" /dev/zero | tr '\0' '\132' | dd of="$1" conv=notrunc status=none; }
for name in cut rot; do
  fonts "$name" "$sans" "$serif"
  shot "$name-good" "$name"
  cmp -s blank.png "$name-good.png" && fail "$name: the good fonts drew no text"
  file=$work/$name/fonts/$(basename "$sans")
  "damage_$name" "$file"
  shot "$name" "$name"
  cmp -s blank.png "$name.png" && fail "$name: the texts are blank"
  n=$(grep -c "text: font 'Noto Sans' ($file, face 0) cannot be used" "$name.log")
  ((n == 1)) || fail "$name: the damaged font named $n times"
done

finish_cases damaged_font
