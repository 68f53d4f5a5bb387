#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it from there as a
# user would: the installed quillet-print prints, the window program answers
# --version without a display, and everything the menu entry names is there.
set -euo pipefail
build=$1 source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$prefix"

# The programs run from the prefix, not from the build folder.
# The example sets are installed, and the installed program prints them.
for set in grade1-kanji grade2-writing grade3-kanji grade5-kanji; do
  cmp "$source/examples/$set.dat" "share/quillet/examples/$set.dat"
done
env -u DISPLAY -u WAYLAND_DISPLAY bin/quillet-print --answers print -o "$prefix/w.pdf" share/quillet/examples/grade3-kanji.dat >/dev/null
test "$(pdfinfo "$prefix/w.pdf" | awk '/^Pages:/ {print $2}')" = 1
test -s "$prefix/w-2.pdf"
# (Whole outputs are captured before they are searched: with pipefail, a
# grep -q that stops reading early could fail the pipeline.)
version=$(env -u DISPLAY -u WAYLAND_DISPLAY bin/quillet --version)
grep -qx "quillet [0-9.]*" <<<"$version"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY bin/quillet --help)
grep -q "^使い方: quillet" <<<"$help"
# The two programs tell the same version.
test "$(bin/quillet --version | cut -d' ' -f2)" = "$(bin/quillet-print --version | cut -d' ' -f2)"

# quillet-set checks a set from the prefix (the grade table is its own).
if bin/quillet-set check --grade 2 "$source/examples/grade3-kanji.dat" >"$prefix/check.txt"; then exit 1; fi
grep -q "「駅」は 3 年" "$prefix/check.txt"

# The server from the prefix: its page and its API on a folder of sets, and
# its refusal to listen beyond this machine without a password.
if bin/quillet-serve --listen 0.0.0.0:8470 2>"$prefix/refused.txt"; then exit 1; fi
grep -q -- "--password-file" "$prefix/refused.txt"
bin/quillet-serve --listen 127.0.0.1:0 --sets share/quillet/examples >"$prefix/serve.txt" &
server=$!
for _ in $(seq 100); do grep -q "で待ち受けています" "$prefix/serve.txt" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's|^http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$prefix/serve.txt")
sets=$(curl -s "http://127.0.0.1:$port/api/sets")
kill "$server"
grep -q '"grade3-kanji.dat"' <<<"$sets"

# The help file where the help viewer looks for it (../share/quillet).
test -s share/quillet/quillet.chm

# The menu entry starts a program that is installed and shows an icon that is.
desktop=share/applications/quillet.desktop
desktop-file-validate "$desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
test -x "bin/$exec_name"
test -s "share/icons/hicolor/scalable/apps/$icon_name.svg"
appstreamcli validate --no-net share/metainfo/*.metainfo.xml >/dev/null

# Manual pages that man can read, with the options of --help in them.
page=$(zcat share/man/man1/quillet-print.1.gz)
grep -qF -- '\-\-each' <<<"$page"
page=$(zcat share/man/man1/quillet-set.1.gz)
grep -qF -- '\-\-grade' <<<"$page"
page=$(zcat share/man/man1/quillet-serve.1.gz)
grep -qF -- '\-\-add\-password' <<<"$page"
page=$(zcat share/man/man1/quillet.1.gz)
grep -qF -- '\-\-version' <<<"$page"

# The only file name claimed is the working copy's; no *.dat, no *.txt.
mkdir -p mime/packages
cp share/mime/packages/quillet.xml mime/packages/
update-mime-database mime
claimed=$(grep quillet mime/globs2 | cut -d: -f3 | sort -u)
test "$claimed" = quil.da1
echo "installed and ran from $prefix"
