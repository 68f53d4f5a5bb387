#!/usr/bin/env bash
# The load figures of quillet-serve, run by hand (not in CI): one-page PDFs
# from POST /api/sheets with 1, 10 and 50 clients (wrk), then a soak, with the
# server's resident memory before and after it.
#   bench/serve/load.sh [BUILD_FOLDER]     DURATION=20s SOAK=600s by default
# Prints one RESULT line per run, the load average and the memory. The
# machine's other work changes the figures: read the load average with them.
set -euo pipefail
build=${1:-build}
duration=${DURATION:-20s}
soak=${SOAK:-600s}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

cp "$here"/../../examples/*.dat "$work/"
"$build/serve/quillet-serve" --listen 127.0.0.1:0 --sets "$work" >"$work/serve.txt" &
server=$!
for _ in $(seq 100); do grep -q "で待ち受けています" "$work/serve.txt" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's|^http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/serve.txt")
url=http://127.0.0.1:$port

session=$(curl -s -D "$work/headers" "$url/api/session")
export QUILLET_COOKIE=$(sed -n 's/^Set-Cookie: \([^;]*\).*/\1/p' "$work/headers" | tr -d '\r')
export QUILLET_TOKEN=$(sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p' <<<"$session")
curl -s -H "Cookie: $QUILLET_COOKIE" "$url/api/sets/grade3-kanji.dat" |
  sed 's/.*"lines":\(\[[^]]*\]\).*/{"lines":\1,"template":3,"paper":"A4"}/' >"$work/body.json"
export QUILLET_BODY=$work/body.json
status=$(curl -s -o "$work/one.pdf" -w '%{http_code}' -H "Cookie: $QUILLET_COOKIE" -H "X-Quillet-Token: $QUILLET_TOKEN" \
  -H 'Content-Type: application/json' --data-binary @"$work/body.json" "$url/api/sheets")
[ "$status" = 200 ] || { echo "POST /api/sheets answered $status"; exit 1; }
echo "one-page PDF: $(wc -c <"$work/one.pdf") bytes, $(pdfinfo "$work/one.pdf" | awk '/^Pages:/ {print $2}') page"

rss() { awk '/^VmRSS:/ {print $2 " kB"}' "/proc/$server/status"; }
for clients in 1 10 50; do
  threads=$((clients < 2 ? 1 : 2))
  echo "clients=$clients load=$(cut -d' ' -f1-3 /proc/loadavg)"
  wrk -t"$threads" -c"$clients" -d"$duration" -s "$here/sheets.lua" "$url" | grep RESULT
done
echo "memory before the soak: $(rss)"
echo "soak of $soak with 10 clients, load=$(cut -d' ' -f1-3 /proc/loadavg)"
wrk -t2 -c10 -d"$soak" -s "$here/sheets.lua" "$url" | grep RESULT
echo "memory after the soak: $(rss), load=$(cut -d' ' -f1-3 /proc/loadavg)"
