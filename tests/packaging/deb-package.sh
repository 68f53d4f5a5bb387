#!/usr/bin/env bash
# Builds the Debian package with cpack and checks what is in it: the file
# list, dependencies found by dpkg-shlibdeps, and lintian without errors.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/quillet_*.deb)

# Directories left out; the regular files and links, sorted.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort >"$out/files"
cat >"$out/expected" <<'LIST'
usr/bin/quillet
usr/bin/quillet-print
usr/bin/quillet-set
usr/share/applications/quillet.desktop
usr/share/doc/quillet/changelog.gz
usr/share/doc/quillet/copyright
usr/share/icons/hicolor/scalable/apps/quillet.svg
usr/share/man/man1/quillet-print.1.gz
usr/share/man/man1/quillet-set.1.gz
usr/share/man/man1/quillet.1.gz
usr/share/metainfo/io.github.quillet.quillet.metainfo.xml
usr/share/mime/packages/quillet.xml
usr/share/quillet/quillet.chm
LIST
diff -u "$out/expected" "$out/files"

# The libraries the programs link, as dpkg-shlibdeps found them.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6widgets6 libcups2 libchm1 libharfbuzz0b libmecab2 libc6 fonts-ipafont-gothic; do
  grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done

recommends=$(dpkg-deb -f "$deb" Recommends)
for wanted in kanjidic-xml mecab-ipadic-utf8 edict; do
  grep -q "$wanted" <<<"$recommends" || { echo "Recommends lacks $wanted: $recommends"; exit 1; }
done

lintian --fail-on error --tag-display-limit 0 "$deb"
echo "package $deb: files, dependencies and lintian checked"
