#!/usr/bin/env bash
# Draws the pictures of the help pages: every template and every extra page,
# printed from the bundled examples at a low resolution and turned as the
# sheets are read. Run after building quillet-print; the PNGs are kept in
# help/images so that building the help needs no printing.
#   help/render-images.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
print="$build/cli/quillet-print"
examples="$here/../examples"
out="$here/images"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Low grades read kana, middle grades partly kana, the rest kanji.
example_for_template() {
  case "$1" in
    2|3) echo "$examples/grade1-kanji.dat" ;;
    4|5) echo "$examples/grade3-kanji.dat" ;;
    *) echo "$examples/grade5-kanji.dat" ;;
  esac
}

# picture NAME PDF PAGE: page PAGE of PDF as images/NAME.png
picture() {
  pdftoppm -r 30 -png -f "$3" -l "$3" -singlefile "$2" "$work/page"
  convert "$work/page.png" -rotate 90 -strip "$out/$1.png"
}

for t in 0 1 2 3 4 5 6 7 8; do
  "$print" --template "$t" --paper B5 -o "$work/t.pdf" "$(example_for_template "$t")" >/dev/null
  picture "template$t" "$work/t.pdf" 1
done

# Template 0 prints its answers as a second document.
"$print" --template 0 --paper B5 --answers print -o "$work/a.pdf" "$(example_for_template 0)" >/dev/null
picture answers0 "$work/a-2.pdf" 1
"$print" --template 6 --paper B5 --answers print -o "$work/a.pdf" "$(example_for_template 6)" >/dev/null
picture answers6 "$work/a.pdf" 2

# Each extra page in the layout of each grade band (templates 2, 4 and 6).
# The reading test and the reading/writing sheet from the writing set (the
# kanji printed, the reading asked), and the reading test turned round into a
# writing test from the band's reading set.
writing_set="$examples/grade2-writing.dat"
for band in low:2 mid:4 std:6; do
  name="${band%%:*}" t="${band##*:}"
  data="$(example_for_template "$t")"
  "$print" --template "$t" --paper B5 --practice-squares -o "$work/x.pdf" "$data" >/dev/null
  picture "squares-$name" "$work/x.pdf" 2
  "$print" --template "$t" --paper B5 --answers reading-test -o "$work/x.pdf" "$writing_set" >/dev/null
  picture "reading-$name" "$work/x.pdf" 2
  "$print" --template "$t" --paper B5 --answers reading-test -o "$work/x.pdf" "$data" >/dev/null
  picture "writing-$name" "$work/x.pdf" 2
  "$print" --template "$t" --paper B5 --answers read-write -o "$work/x.pdf" "$writing_set" >/dev/null
  picture "readwrite-$name" "$work/x.pdf" 2
done
# The reading/writing sheet of a reading set shows the side-lined words.
"$print" --template 6 --paper B5 --answers read-write -o "$work/x.pdf" "$examples/grade3-kanji.dat" >/dev/null
picture readwrite-readingset "$work/x.pdf" 2

# The answer key filled into the worksheet, with numbered boxes.
"$print" --template 3 --paper B5 --answers print --filled-answers --box-numbers \
  -o "$work/x.pdf" "$writing_set" >/dev/null
picture answers-filled "$work/x.pdf" 2

# The practice squares with both options: guide crosses and models to trace,
# from the writing test among the examples.
"$print" --template 2 --paper B5 --practice-squares --guide-lines --models \
  -o "$work/x.pdf" "$examples/grade2-writing.dat" >/dev/null
picture squares-aids "$work/x.pdf" 2
echo "pictures written to $out"
