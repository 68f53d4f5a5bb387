#!/usr/bin/env bash
# Builds the Debian package with cpack, installs it into a scratch root with
# dpkg -x and checks what is there: the file list, the control fields
# (dependencies found by dpkg-shlibdeps, the stroke-order font, the school
# fonts recommended), that the installed quillet-print prints an installed
# example set, and lintian without errors.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/quillet_*.deb)
root=$out/root
dpkg -x "$deb" "$root"

# Directories left out; the regular files and links, sorted.
(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$out/files"
cat >"$out/expected" <<'LIST'
usr/bin/quillet
usr/bin/quillet-print
usr/bin/quillet-serve
usr/bin/quillet-set
usr/lib/systemd/system/quillet-serve.service
usr/share/applications/quillet.desktop
usr/share/doc/quillet/changelog.gz
usr/share/doc/quillet/copyright
usr/share/icons/hicolor/scalable/apps/quillet.svg
usr/share/man/man1/quillet-print.1.gz
usr/share/man/man1/quillet-serve.1.gz
usr/share/man/man1/quillet-set.1.gz
usr/share/man/man1/quillet.1.gz
usr/share/metainfo/io.github.quillet.quillet.metainfo.xml
usr/share/mime/packages/quillet.xml
usr/share/quillet/examples/grade1-kanji.dat
usr/share/quillet/examples/grade2-writing.dat
usr/share/quillet/examples/grade3-kanji.dat
usr/share/quillet/examples/grade5-kanji.dat
usr/share/quillet/quillet.chm
usr/share/quillet/wordbank/deny.txt
usr/share/quillet/wordbank/grade1.tsv
usr/share/quillet/wordbank/grade2.tsv
usr/share/quillet/wordbank/grade3.tsv
usr/share/quillet/wordbank/grade4.tsv
usr/share/quillet/wordbank/grade5.tsv
usr/share/quillet/wordbank/grade6.tsv
usr/share/quillet/wordbank/mecab-exceptions.tsv
usr/share/quillet/wordbank/okurigana-exceptions.tsv
LIST
diff -u "$out/expected" "$out/files"

# The control fields: the libraries as dpkg-shlibdeps found them, the fonts
# the sheets and the models need, and the school fonts as recommendations.
dpkg -I "$deb" control >/dev/null
depends=$(dpkg -f "$deb" Depends)
for needed in libqt6core6 libqt6widgets6 libcups2 libchm1 libharfbuzz0b libmecab2 libc6 fonts-ipafont-gothic \
              fonts-kanjistrokeorders; do
  grep -qw -- "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
recommends=$(dpkg -f "$deb" Recommends)
for wanted in fonts-klee fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho fonts-ipaexfont-gothic \
              fonts-ipaexfont-mincho kanjidic-xml mecab-ipadic-utf8 edict; do
  grep -qw -- "$wanted" <<<"$recommends" || { echo "Recommends lacks $wanted: $recommends"; exit 1; }
done
[ "$(dpkg -f "$deb" Package)" = quillet ] || { echo "wrong package name"; exit 1; }

# The examples as installed are sets the installed program prints.
"$root/usr/bin/quillet-print" --answers print -o "$out/example.pdf" \
  "$root/usr/share/quillet/examples/grade3-kanji.dat" >/dev/null
test "$(head -c 5 "$out/example.pdf")" = "%PDF-"
# Where they are is said in both programs' help and the manual page. (Whole
# outputs are captured before they are searched, as grep -q may stop early.)
for text in "$("$root/usr/bin/quillet-print" --help)" \
            "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/quillet" --help)" \
            "$(zcat "$root/usr/share/man/man1/quillet-print.1.gz")"; do
  grep -qF /usr/share/quillet/examples <<<"$text" || { echo "no word of the examples in: $text"; exit 1; }
done

recommends=$(dpkg-deb -f "$deb" Recommends)
for wanted in kanjidic-xml mecab-ipadic-utf8 edict; do
  grep -q "$wanted" <<<"$recommends" || { echo "Recommends lacks $wanted: $recommends"; exit 1; }
done

lintian --fail-on error --tag-display-limit 0 "$deb"
echo "package $deb: files, control fields, examples and lintian checked"
